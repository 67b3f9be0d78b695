#include "problemfile.h"

#include <QFileInfo>

bool load_problem_file(ProblemSet &problems, const QString &path, AnswerTable answers) {
    std::optional<TextRecordReader> reader = TextRecordReader::from_file(path);
    if (!reader)
        return false;

    // Read into a copy, so that a failure part way leaves the set as it was.
    ProblemSet loaded = problems;
    std::array<QString, 10> &answer_table =
        answers == AnswerTable::Kaki ? loaded.kotae_kaki : loaded.kotae_yomi;

    const std::optional<qint16> count = reader->read_integer();
    if (!count || *count > 9)
        return false;
    loaded.mondaisu = *count;
    for (int i = 0; i <= loaded.mondaisu; ++i) {
        const std::optional<QString> sentence = reader->read_text();
        const std::optional<QString> answer = reader->read_text();
        const std::optional<qint16> position = reader->read_integer();
        const std::optional<qint16> length = reader->read_integer();
        if (!sentence || !answer || !position || !length)
            return false;
        loaded.mondai_bun[i] = *sentence;
        answer_table[i] = *answer;
        loaded.kotae_ichi[i] = *position;
        loaded.kotae_mojisu[i] = *length;
    }
    problems = loaded;
    return true;
}

WriteResult store_problem_file(const ProblemSet &problems, const QString &path) {
    TextRecordWriter writer;
    writer.write({problems.mondaisu});
    for (int i = 0; i <= problems.mondaisu && i < 10; ++i) {
        writer.write({problems.mondai_bun[i], problems.kotae_kaki[i], problems.kotae_ichi[i],
                      problems.kotae_mojisu[i]});
    }
    return writer.save(path);
}

QString lesson_description(const QString &file_name, bool kaki_mode) {
    const QString name = QFileInfo(file_name).fileName();
    return (kaki_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) +
           name.chopped(qMin<qsizetype>(4, name.size()));
}
