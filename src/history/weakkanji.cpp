#include "weakkanji.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

bool is_kanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F);
}

} // namespace

QDate lately_since(const QDate &today) {
    return today.addDays(-(lately_days - 1));
}

QStringList kanji_of(const QString &answer) {
    QStringList kanji;
    for (const char32_t c : answer.toUcs4()) {
        const QString text = QString::fromUcs4(&c, 1);
        if (is_kanji(c) && !kanji.contains(text))
            kanji.append(text);
    }
    return kanji;
}

QList<WeakKanji> weak_kanji(const QList<AnswerTally> &tallies, const QDate &today) {
    const QDate since = lately_since(today);
    QHash<QString, WeakKanji> missed;
    QHash<QString, QDate> last_miss_day;
    QHash<QString, QSet<QDate>> right_days;
    QHash<QString, QStringList> kanji_of_answer; // the same answers come day after day
    for (const AnswerTally &tally : tallies) {
        if (tally.day < since || tally.count <= 0)
            continue;
        auto found = kanji_of_answer.find(tally.answer);
        if (found == kanji_of_answer.end())
            found = kanji_of_answer.insert(tally.answer, kanji_of(tally.answer));
        for (const QString &kanji : std::as_const(*found)) {
            if (tally.right) {
                right_days[kanji].insert(tally.day);
                continue;
            }
            WeakKanji &entry = missed[kanji];
            entry.kanji = kanji;
            entry.misses += tally.count;
            if (!entry.last_missed.isValid() || tally.latest > entry.last_missed)
                entry.last_missed = tally.latest;
            if (tally.day > last_miss_day.value(kanji))
                last_miss_day[kanji] = tally.day;
        }
    }
    QList<WeakKanji> weak;
    for (const WeakKanji &entry : std::as_const(missed)) {
        const QDate last = last_miss_day.value(entry.kanji);
        const QSet<QDate> days = right_days.value(entry.kanji);
        const auto later =
            std::count_if(days.begin(), days.end(), [&](const QDate &day) { return day > last; });
        if (later < 2)
            weak.append(entry);
    }
    std::sort(weak.begin(), weak.end(), [](const WeakKanji &a, const WeakKanji &b) {
        if (a.misses != b.misses)
            return a.misses > b.misses;
        if (a.last_missed != b.last_missed)
            return a.last_missed > b.last_missed;
        return a.kanji < b.kanji;
    });
    return weak;
}

QList<MissedQuestion> questions_for(const QList<WeakKanji> &weak,
                                    const QList<MissedQuestion> &missed, int limit) {
    QList<MissedQuestion> latest_first = missed;
    std::stable_sort(latest_first.begin(), latest_first.end(),
                     [](const MissedQuestion &a, const MissedQuestion &b) {
                         return a.last_missed > b.last_missed;
                     });
    QList<bool> taken(latest_first.size(), false);
    QList<MissedQuestion> lesson;
    bool took_one = true;
    while (lesson.size() < limit && took_one) {
        took_one = false;
        for (const WeakKanji &entry : weak) {
            if (lesson.size() >= limit)
                break;
            for (qsizetype i = 0; i < latest_first.size(); ++i) {
                if (taken[i] || !kanji_of(latest_first[i].answer).contains(entry.kanji))
                    continue;
                taken[i] = true;
                lesson.append(latest_first[i]);
                took_one = true;
                break;
            }
        }
    }
    return lesson;
}
