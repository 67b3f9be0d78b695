#pragma once

// The rule of にがてな漢字, the kanji a pupil keeps missing, and the questions that drill them.
//
// - Lately: the lately_days days that end today (today and the 29 days before it).
// - The kanji of an answer: each kanji (a CJK ideograph) of the answer, once. A miss or a right
//   answer counts for every kanji of the answer, since nothing tells which one was wrong.
// - A miss: an answer that earned nothing (a wrong reading, ×, or ○ after looking at the model).
// - A kanji is weak when it was missed lately and, since the day of its last miss, has been
//   answered right on fewer than two later days. Two days with a right answer after the last miss
//   are two in a row, since no miss came between them; they need not be neighbours in the
//   calendar, so a weekend does not keep a kanji on the list.
// - Order: most misses lately first, then the latest miss first, then by the kanji's code.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int lately_days = 30;
inline constexpr int weak_lesson_size = 10;

// The first day of "lately" when today is today.
QDate lately_since(const QDate &today);

// The kanji of an answer, each once, in their order.
QStringList kanji_of(const QString &answer);

// Answers of one learner with the same answer text and result: misses over several days (day is
// that of the latest), or right answers of one day.
struct AnswerTally {
    QString answer;
    QDate day;
    bool right = false;
    int count = 0;
    QDateTime latest; // the latest of these answers (misses)

    bool operator==(const AnswerTally &) const = default;
};

struct WeakKanji {
    QString kanji;
    int misses = 0;        // misses lately
    QDateTime last_missed; // the latest miss

    bool operator==(const WeakKanji &) const = default;
};

// The weak kanji of a learner by the rule above, from their tallies.
QList<WeakKanji> weak_kanji(const QList<AnswerTally> &tallies, const QDate &today);

// A question as the problem file held it, with its latest miss.
struct MissedQuestion {
    QString problem_file;
    QString sentence;
    QString answer;
    qint16 word_position = 0;
    qint16 word_length = 0;
    QDateTime last_missed;

    bool operator==(const MissedQuestion &) const = default;
};

// The questions of a lesson for the weak kanji: in the list's order, for each kanji the latest
// missed question holding it that is not taken yet, round after round, until limit questions are
// taken or none is left.
QList<MissedQuestion> questions_for(const QList<WeakKanji> &weak,
                                    const QList<MissedQuestion> &missed,
                                    int limit = weak_lesson_size);
