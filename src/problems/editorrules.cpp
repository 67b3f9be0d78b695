/*
 * The problem editor's rules, acting on the four parallel tables of a ProblemSet: reading a number
 * field, storing one entry, shifting entries on delete, emptying the set, the labels, and the
 * check before saving. Every write first checks its index with in_problem_table. last_index is
 * only read here, except in clear_problems, which resets it.
 */
#include "editorrules.h"

#include "shell/textrecord.h"

qint16 field_number(const QString &text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    int sign = 1;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        sign = text[at] == u'-' ? -1 : 1;
        ++at;
    }
    // Full-width digits count too: a teacher typing with the input method on gets them.
    int number = 0;
    // qMin caps the value after each digit, so the int never overflows and the cast to qint16
    // keeps it: "99999" gives 32767, " -5" gives -5, "3a" gives 3 and "" gives 0.
    for (; at < text.size() && text[at].isDigit(); ++at)
        number = qMin(number * 10 + text[at].digitValue(), 32767);
    return static_cast<qint16>(sign * number);
}

bool in_problem_table(int i) {
    // The bound comes from the type of the sentences array, so it follows the table's length.
    return i >= 0 && i < int(std::tuple_size_v<decltype(ProblemSet::sentences)>);
}

void keep_fields(ProblemSet &problems, int i, const QString &sentence, const QString &answer,
                 const QString &position, const QString &length) {
    if (!in_problem_table(i))
        return;
    problems.sentences[i] = sentence;
    problems.answers_for_writing[i] = answer;
    problems.word_positions[i] = field_number(position);
    problems.word_lengths[i] = field_number(length);
}

bool delete_problem(ProblemSet &problems, int index) {
    const int last = problems.last_index;
    // A count from outside (a file, a caller's slip) must never move the write out of the tables.
    if (!in_problem_table(last) || index < 0 || index > last)
        return false;
    // With last_index 4 and index 1, entries 2 to 4 move to 1 to 3 and entry 4 is emptied; index
    // equal to last_index moves nothing and only empties that entry.
    for (int i = index; i < last; ++i) {
        problems.sentences[i] = problems.sentences[i + 1];
        problems.answers_for_writing[i] = problems.answers_for_writing[i + 1];
        problems.word_positions[i] = problems.word_positions[i + 1];
        problems.word_lengths[i] = problems.word_lengths[i + 1];
    }
    problems.sentences[last].clear();
    problems.answers_for_writing[last].clear();
    problems.word_positions[last] = 0;
    problems.word_lengths[last] = 0;
    return true;
}

void clear_problems(ProblemSet &problems) {
    problems.last_index = 0;
    problems.sentences.fill(QString());
    problems.answers_for_writing.fill(QString());
    problems.word_positions.fill(0);
    problems.word_lengths.fill(0);
}

QString problem_label(int i) {
    // Indexes count from 0 and labels from 1.
    return QStringLiteral("第 %1 問").arg(i + 1);
}

QString count_label(int last_index) {
    return QStringLiteral("全部で %1 問です。").arg(last_index + 1);
}

// 12 as "１２", the way the messages write numbers.
static QString full_width(int number) {
    QString digits = QString::number(number);
    for (QChar &digit : digits)
        digit = QChar(digit.unicode() - u'0' + u'０');
    return digits;
}

// The first character of text that a problem file cannot keep, or an empty string.
static QString unsavable_character(const QString &text) {
    // A double quote is reported ahead of any character that code page 932 cannot hold.
    if (text.contains(u'"'))
        return QStringLiteral("\"");
    return cp932::first_unstorable(text);
}

QString save_refusal(const ProblemSet &problems) {
    // The bound of 10 keeps a last_index beyond the tables from reading past them. Problems are
    // checked first to last, the sentence before the answer, so the first fault found is the one
    // reported, e.g. "３問目の答え…" for the third answer.
    for (int i = 0; i <= problems.last_index && i < 10; ++i) {
        const std::pair<QString, QString> fields[] = {
            {QStringLiteral("問題文"), problems.sentences[i]},
            {QStringLiteral("答え"), problems.answers_for_writing[i]},
        };
        for (const auto &[field, text] : fields) {
            const QString character = unsavable_character(text);
            if (!character.isEmpty())
                return QStringLiteral("%1問目の%2に使えない文字「%3」があります。")
                    .arg(full_width(i + 1), field, character);
        }
    }
    return {};
}
