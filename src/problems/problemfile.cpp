#include "problemfile.h"

#include <QFileInfo>

bool load_problem_file(ProblemSet &problems, const QString &path, AnswerTable answers) {
    const FileRead file = read_file_whole(path);
    return file.status == FileRead::Status::Read &&
           parse_problem_file(problems, file.bytes, answers);
}

bool parse_problem_file(ProblemSet &problems, const QByteArray &bytes, AnswerTable answers) {
    std::optional<TextRecordReader> reader = TextRecordReader::from_bytes(bytes);
    if (!reader)
        return false;

    // Read into a copy, so that a failure part way leaves the set as it was.
    ProblemSet loaded = problems;
    std::array<QString, 10> &answer_table =
        answers == AnswerTable::Writing ? loaded.answers_for_writing : loaded.answers_for_reading;

    const std::optional<qint16> count = reader->read_integer();
    // A count outside the table would send every later index out of it.
    if (!count || *count < 0 || *count > 9)
        return false;
    loaded.last_index = *count;
    for (int i = 0; i <= loaded.last_index; ++i) {
        const std::optional<QString> sentence = reader->read_text();
        const std::optional<QString> answer = reader->read_text();
        const std::optional<qint16> position = reader->read_integer();
        const std::optional<qint16> length = reader->read_integer();
        if (!sentence || !answer || !position || !length)
            return false;
        loaded.sentences[i] = *sentence;
        answer_table[i] = *answer;
        loaded.word_positions[i] = *position;
        loaded.word_lengths[i] = *length;
    }
    problems = loaded;
    return true;
}

TextRecordWriter format_problem_file(const ProblemSet &problems) {
    TextRecordWriter writer;
    writer.write({problems.last_index});
    for (int i = 0; i <= problems.last_index && i < 10; ++i) {
        writer.write({problems.sentences[i], problems.answers_for_writing[i],
                      problems.word_positions[i], problems.word_lengths[i]});
    }
    return writer;
}

WriteResult store_problem_file(const ProblemSet &problems, const QString &path) {
    return format_problem_file(problems).save(path);
}

// The name as close as a quoted text in code page 932 can hold it: a double quote, which would
// end the text, as its full-width twin, and each character code page 932 lacks as "？".
static QString storable_name(const QString &name) {
    const QString storable = cp932::to_storable(name);
    QString result;
    for (qsizetype i = 0; i < storable.size(); ++i) {
        const qsizetype length =
            storable.at(i).isHighSurrogate() && i + 1 < storable.size() ? 2 : 1;
        const QString character = storable.mid(i, length);
        i += length - 1;
        if (character == QStringLiteral("\""))
            result += u'＂';
        else if (!cp932::first_unstorable(character).isEmpty())
            result += u'？';
        else
            result += character;
    }
    return result;
}

QString describe_lesson(const QString &file_name, bool writing_mode) {
    const QString name = QFileInfo(file_name).fileName();
    return (writing_mode ? QStringLiteral("かく,") : QStringLiteral("よむ,")) +
           storable_name(name.chopped(qMin<qsizetype>(4, name.size())));
}
