/*
 * Turns a learner's answer tallies into the kanji they keep missing, and picks lesson questions
 * for those kanji. weak_kanji passes over the tallies twice. The first pass gathers each kanji
 * missed lately, with its misses and the day of its last miss. The second pass notes up to two
 * later days with a right answer, and a kanji that reaches two drops off. questions_for then takes
 * missed questions for the remaining kanji in the weak list's order. kanji_of, which splits an
 * answer into its distinct kanji, feeds both.
 */
#include "weakkanji.h"

#include <QHash>

#include <algorithm>

namespace {

// Code points of the CJK ideograph blocks, including the supplementary ones above 0xFFFF.
bool is_kanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F);
}

} // namespace

QDate lately_since(const QDate &today) {
    // Going back lately_days - 1 days keeps today inside the window, so exactly lately_days days
    // count: with 30, today and the 29 days before it.
    return today.addDays(-(lately_days - 1));
}

QStringList kanji_of(const QString &answer) {
    QStringList kanji;
    // Walking UCS-4 code points rather than QChars keeps a kanji above 0xFFFF, stored as a
    // surrogate pair, as one character.
    for (const char32_t c : answer.toUcs4()) {
        const QString text = QString::fromUcs4(&c, 1);
        // The linear contains check keeps each kanji once, in the order it first appears.
        if (is_kanji(c) && !kanji.contains(text))
            kanji.append(text);
    }
    return kanji;
}

QList<WeakKanji> weak_kanji(const QList<AnswerTally> &tallies, const QDate &today) {
    const QDate since = lately_since(today);
    QHash<QString, QStringList> kanji_of_answer; // the same answers come day after day
    // The returned reference points at the hash's own entry, so it must be used before another new
    // answer is inserted; each loop below uses it only while touching the missed table.
    const auto kanji_in = [&](const QString &answer) -> const QStringList & {
        auto found = kanji_of_answer.find(answer);
        if (found == kanji_of_answer.end())
            found = kanji_of_answer.insert(answer, kanji_of(answer));
        return *found;
    };
    // A tally counts only for the wanted result, inside the window, and with a positive count; a
    // count of 0 adds neither a miss nor a right day.
    const auto counts = [&](const AnswerTally &tally, bool right) {
        return tally.right == right && tally.day >= since && tally.count > 0;
    };

    // Every kanji missed lately, with its misses and the day of its last one.
    struct Candidate {
        WeakKanji weak;
        QDate last_miss_day;
        QDate right_days[2]; // right after the last miss: two are enough to drop off
        int right_day_count = 0;
    };
    QHash<QString, Candidate> missed;
    for (const AnswerTally &tally : tallies) {
        if (!counts(tally, false))
            continue;
        for (const QString &kanji : kanji_in(tally.answer)) {
            // operator[] creates an empty candidate the first time a kanji is missed; later misses
            // add to it.
            Candidate &candidate = missed[kanji];
            candidate.weak.kanji = kanji;
            candidate.weak.misses += tally.count;
            // The isValid check lets the first miss set the time; after that only a later one
            // replaces it.
            if (!candidate.weak.last_missed.isValid() || tally.latest > candidate.weak.last_missed)
                candidate.weak.last_missed = tally.latest;
            if (!candidate.last_miss_day.isValid() || tally.day > candidate.last_miss_day)
                candidate.last_miss_day = tally.day;
        }
    }
    // The days each of them was answered right after its last miss.
    for (const AnswerTally &tally : tallies) {
        if (!counts(tally, true))
            continue;
        for (const QString &kanji : kanji_in(tally.answer)) {
            const auto found = missed.find(kanji);
            // A right answer on or before the day of the last miss does not count. With a last
            // miss on day D and right answers on D and D+1, only D+1 counts, so the kanji stays
            // weak.
            if (found == missed.end() || tally.day <= found->last_miss_day)
                continue;
            Candidate &candidate = *found;
            // Stores the first right day, and a second only when it differs from the first; once
            // two are stored nothing more is written, so the two-entry array is never overrun.
            // Several right tallies of one day count as one day.
            if (candidate.right_day_count == 0 ||
                (candidate.right_day_count == 1 && candidate.right_days[0] != tally.day))
                candidate.right_days[candidate.right_day_count++] = tally.day;
        }
    }

    QList<WeakKanji> weak;
    for (const Candidate &candidate : std::as_const(missed)) {
        if (candidate.right_day_count < 2)
            weak.append(candidate.weak);
    }
    // The final comparison by kanji text makes the order total, so the hash's iteration order
    // never shows in the result.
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
    // The stable sort keeps questions with equal miss times in their given order.
    QList<MissedQuestion> latest_first = missed;
    std::stable_sort(latest_first.begin(), latest_first.end(),
                     [](const MissedQuestion &a, const MissedQuestion &b) {
                         return a.last_missed > b.last_missed;
                     });
    // One flag per question, so a question taken for one kanji is never taken again for another.
    QList<bool> taken(latest_first.size(), false);
    QList<MissedQuestion> lesson;
    bool took_one = true;
    // Weak kanji A and B, questions q1 and q2 holding A and q3 holding B, limit 10: the first
    // round takes q1 and q3, the second q2, and the third takes none, so took_one stays false and
    // the lesson ends with three.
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
