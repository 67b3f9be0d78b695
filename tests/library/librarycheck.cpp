/*
 * Checks the starter library's problem files against the dictionary. set_faults first checks the
 * file's encoding and its CR LF layout, then reads it with the program's own loader. It turns each
 * of the ten records into a LibraryQuestion and collects that question's faults. question_faults
 * checks lengths, the marked word, the answer's grades and the grades of kanji elsewhere in the
 * sentence, and ends with reading_fits, which matches the word against dictionary readings widened
 * with the sound changes from first_forms and second_forms. Each fault is a line of text, prefixed
 * with the file name by set_faults.
 */
#include "librarycheck.h"

#include "problems/problemfile.h"
#include "shell/textrecord.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Characters, not UTF-16 units, so that a character outside the basic plane counts once.
qsizetype characters(const QString &text) {
    // toUcs4 merges surrogate pairs, so 𠮟 counts 1 where QString::size would give 2.
    return text.toUcs4().size();
}

bool is_hiragana(char32_t c) {
    // Covers ぁ to ゖ only, so the repeat marks ゝ ゞ and the long mark ー make a word fail the
    // hiragana check.
    return c >= 0x3041 && c <= 0x3096;
}

bool is_kanji(char32_t c) {
    return QChar::script(c) == QChar::Script_Han;
}

QString character(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// The two strings run in parallel: a kana's index in plain_kana gives its voiced form in
// voiced_kana, as in か at 0 to が.
const QString plain_kana = QStringLiteral("かきくけこさしすせそたちつてとはひふへほ");
const QString voiced_kana = QStringLiteral("がぎぐげござじずぜぞだぢづでどばびぶべぼ");
// The same index pairing maps は to ぱ, ふ to ぷ, and so on.
const QString h_row = QStringLiteral("はひふへほ");
const QString p_row = QStringLiteral("ぱぴぷぺぽ");
const QString geminating = QStringLiteral("つちくき");

// The first part of a two-kanji word as it may sound before the second.
QStringList first_forms(const QString &reading) {
    QStringList forms{reading};
    // The length test stops a one-kana reading from becoming a bare っ; がく gives がく and がっ.
    if (reading.size() > 1 && geminating.contains(reading.back()))
        forms.append(reading.chopped(1) + QStringLiteral("っ"));
    return forms;
}

// The second part as it may sound after first.
QStringList second_forms(const QString &first, const QString &reading) {
    QStringList forms{reading};
    const QString rest = reading.mid(1);
    // For たわら, た is found in plain_kana, so だわら is added as well.
    if (const qsizetype at = plain_kana.indexOf(reading.front()); at >= 0)
        forms.append(voiced_kana[at] + rest);
    // The p form is added only after ん or っ: ふく after まん gives ぷく, but after くう it does not.
    if (const qsizetype at = h_row.indexOf(reading.front());
        at >= 0 && (first.endsWith(QStringLiteral("ん")) || first.endsWith(QStringLiteral("っ"))))
        forms.append(p_row[at] + rest);
    return forms;
}

} // namespace

QString question_word(const LibraryQuestion &question) {
    const QList<uint> sentence = question.sentence.toUcs4();
    // position counts from 1, so "いがいたい" (5 characters) at position 5 with length 2 needs
    // character 6 and gives empty, as does position 0.
    if (question.position < 1 || question.length < 1 ||
        question.position + question.length - 1 > sentence.size())
        return {};
    const QList<uint> word = sentence.mid(question.position - 1, question.length);
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(word.constData()), word.size());
}

// A single kanji must match a reading exactly, so わすれ fails for 忘. For two kanji, a form of the
// first reading must be a prefix of the word and the whole remainder must be a form of the second
// reading: 学校 tries がっ, then こう. てつっこう fails because neither てつ nor てっ leaves a remainder that is
// a reading.
bool reading_fits(const Kanjidic &kanjidic, const QString &answer, const QString &word) {
    const QList<uint> kanji = answer.toUcs4();
    const auto readings = [&](qsizetype i) { return kanjidic.readings(character(kanji[i])); };
    if (kanji.size() == 1)
        return readings(0).contains(word);
    if (kanji.size() != 2)
        return false;
    for (const QString &first_reading : readings(0))
        for (const QString &first : first_forms(first_reading))
            if (word.startsWith(first))
                for (const QString &second_reading : readings(1))
                    if (second_forms(first, second_reading).contains(word.mid(first.size())))
                        return true;
    return false;
}

QStringList question_faults(const Kanjidic &kanjidic, const LibraryQuestion &question) {
    QStringList faults;
    // Counted in characters, then compared with longest_sentence, which is 10.
    const qsizetype sentence_length = characters(question.sentence);
    if (sentence_length > longest_sentence)
        faults << QStringLiteral("the sentence has %1 characters, at most %2 fit")
                      .arg(sentence_length)
                      .arg(longest_sentence);
    const qsizetype answer_length = characters(question.answer);
    if (answer_length < 1 || answer_length > 2)
        faults << QStringLiteral("the answer has %1 characters, not 1 or 2").arg(answer_length);

    const QString word = question_word(question);
    if (word.isEmpty()) {
        faults << QStringLiteral("position %1 and length %2 do not mark a word of the sentence")
                      .arg(question.position)
                      .arg(question.length);
        // The checks below need the word, so this stops here.
        return faults;
    }
    const QList<uint> word_chars = word.toUcs4();
    if (!std::all_of(word_chars.begin(), word_chars.end(), is_hiragana))
        faults << QStringLiteral("the word %1 is not all hiragana").arg(word);

    // school_kanji stays true only if every answer kanji has grade 1 to 6, and sixth_year becomes
    // true if any has grade 6. The missing-sixth-year fault is given only when no grade fault was,
    // so 我慢 reports 慢's grade 8 and nothing more.
    bool school_kanji = true;
    bool sixth_year = false;
    for (const uint c : question.answer.toUcs4()) {
        const QString kanji = character(c);
        const int grade = kanjidic.grade(kanji);
        if (grade < 1 || grade > 6) {
            faults << QStringLiteral("%1 in the answer is not a kanji of grades 1 to 6 (grade %2)")
                          .arg(kanji)
                          .arg(grade);
            school_kanji = false;
        }
        sixth_year = sixth_year || grade == 6;
    }
    if (school_kanji && !sixth_year)
        faults << QStringLiteral("the answer %1 holds no kanji of the sixth year")
                      .arg(question.answer);

    // The rest of the sentence must be readable before the year's kanji are learnt.
    const QList<uint> sentence = question.sentence.toUcs4();
    for (qsizetype i = 0; i < sentence.size(); ++i) {
        // i counts from 0 and position from 1, so the word covers indices position-1 to
        // position+length-2; its characters are exempt because they are kana.
        if (i >= question.position - 1 && i < question.position - 1 + question.length)
            continue;
        const QString c = character(sentence[i]);
        const int grade = kanjidic.grade(c);
        // Only Han characters are graded; kana and punctuation pass whatever their grade.
        if (is_kanji(sentence[i]) && (grade < 1 || grade > 5))
            faults << QStringLiteral(
                          "%1 in the sentence is not a kanji of grades 1 to 5 (grade %2)")
                          .arg(c)
                          .arg(grade);
    }

    // The guard keeps a three-kanji or non-school answer to its earlier fault. The message lists
    // each kanji's known readings so a mismatch can be traced.
    if (school_kanji && answer_length <= 2 && !reading_fits(kanjidic, question.answer, word)) {
        QStringList known;
        for (const uint c : question.answer.toUcs4()) {
            const QString kanji = character(c);
            known << kanji + QLatin1Char(':') + kanjidic.readings(kanji).join(QLatin1Char(' '));
        }
        faults << QStringLiteral("the word %1 is not a reading of %2 (%3)")
                      .arg(word, question.answer, known.join(QStringLiteral("; ")));
    }
    return faults;
}

QStringList set_faults(const Kanjidic &kanjidic, const QString &path,
                       QList<LibraryQuestion> *questions) {
    // Faults name only the file, not its folder.
    const QString name = QFileInfo(path).fileName();
    const auto fault = [&](const QString &text) { return name + QStringLiteral(": ") + text; };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {fault(QStringLiteral("cannot be opened"))};
    const std::optional<QString> text = cp932::decode(file.readAll());
    if (!text)
        return {fault(QStringLiteral("is not code page 932"))};

    QStringList faults;
    // The count line and ten records, each ended by CR LF, and nothing after them.
    const QStringList lines = text->split(QStringLiteral("\r\n"));
    const bool bare_ends = std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'));
    });
    // This fault does not stop the check, so the loader still runs and its faults are reported
    // too.
    if (bare_ends || lines.size() != 12 || !lines.back().isEmpty())
        faults << fault(QStringLiteral("is not a count line and ten records ended by CR LF"));

    ProblemSet set;
    // Returns early because the set's lists cannot be used once the loader fails.
    if (!load_problem_file(set, path, AnswerTable::Writing))
        return faults << fault(QStringLiteral("the problem file reader cannot read it"));
    // The count line holds the last index, so ten records read as 9; a count line of 8 stops here.
    if (set.last_index != 9)
        return faults << fault(QStringLiteral("the count is %1, not 9").arg(set.last_index));

    for (int i = 0; i < 10; ++i) {
        const LibraryQuestion question{set.sentences[i], set.answers_for_writing[i],
                                       set.word_positions[i], set.word_lengths[i]};
        // Each question is handed out before it is checked, so the caller gets all ten even when
        // some have faults.
        if (questions)
            questions->append(question);
        for (const QString &text : question_faults(kanjidic, question))
            faults << fault(
                QStringLiteral("question %1 (%2): %3").arg(i + 1).arg(question.sentence, text));
    }
    return faults;
}
