/*
 * Maps a learner, or the shared book, to a file name and checks that a learner's name gives one
 * plain file name. It also builds the record of a finished lesson and converts grade books to and
 * from the text record format. read_grade_book reads the whole file and passes the bytes to
 * parse_grade_book. save_grade_book goes through format_grade_book, which refuses a book longer
 * than max_saved_records before anything is saved. grid_columns turns a format string into the
 * table's headers and alignments.
 */
#include "gradebook.h"

#include "learnerlist.h"

#include <QFile>

namespace {

// The longest file name the file system takes, in bytes of its own encoding.
constexpr qsizetype max_file_name_bytes = 255;

// Each learner's book wraps the name: "Ann" gives "k6Ann.dat", and an empty name gives "k6.dat".
QString learner_file(const QString &name) {
    return QStringLiteral("k6") + name + QStringLiteral(".dat");
}

} // namespace

// The learner name is ignored when the shared book is chosen.
QString grade_file_name(bool personal_grade_book, const QString &learner_name) {
    return personal_grade_book ? learner_file(learner_name) : shared_book_file;
}

bool learner_file_name_fits(const QString &name) {
    // A single separator or control character anywhere in the name fails the check.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    // The length is measured on the full file name in the encoding QFile uses for file names, so
    // the six characters of "k6" and ".dat" count too and leave at most 249 bytes for the name.
    return QFile::encodeName(learner_file(name)).size() <= max_file_name_bytes &&
           !learner_book_is_the_list(name);
}

bool learner_book_is_the_list(const QString &name) {
    // Any case: the program keeps apart no two names that differ only in case.
    return learner_file(name).compare(learner_list_file, Qt::CaseInsensitive) == 0;
}

// The order matters: a year's index here is its option button's id in the grade book dialog.
QStringList school_years() {
    return {QStringLiteral("１年"), QStringLiteral("２年"), QStringLiteral("３年"),
            QStringLiteral("４年"), QStringLiteral("５年"), QStringLiteral("６年")};
}

// Seven right answers give "70点"; the date keeps only the two-digit year.
GradeRecord lesson_record(const QString &name, const QDate &today, const QString &year,
                          const QString &lesson, int right_answers) {
    return {name, today.toString(QStringLiteral("yy/MM/dd")), year, lesson,
            QString::number(right_answers * 10) + QStringLiteral("点")};
}

// A missing or unreadable file returns here with an empty book, so only bytes actually read reach
// the parser.
GradeBookRead read_grade_book(const QString &path) {
    const FileRead file = read_file_whole(path);
    switch (file.status) {
    case FileRead::Status::Missing:
        return {GradeBookRead::Status::Missing, {}};
    case FileRead::Status::Unreadable:
        return {GradeBookRead::Status::Unreadable, {}};
    case FileRead::Status::Read:
        break;
    }
    return parse_grade_book(file.bytes);
}

// The count must lie in 0..max_saved_records, so a file claiming 101 records is rejected even if
// all of them follow. Each record needs five texts in file order, and running out midway fails the
// whole book, so a short file never yields a partial book.
GradeBookRead parse_grade_book(const QByteArray &bytes) {
    const GradeBookRead unreadable{GradeBookRead::Status::Unreadable, {}};
    std::optional<TextRecordReader> reader = TextRecordReader::from_bytes(bytes);
    if (!reader)
        return unreadable;
    const std::optional<qint16> count = reader->read_integer();
    if (!count || *count < 0 || *count > max_saved_records)
        return unreadable;
    GradeBook book;
    for (int i = 0; i < *count; ++i) {
        GradeRecord record;
        for (QString *field :
             {&record.name, &record.date, &record.year, &record.lesson, &record.score}) {
            const std::optional<QString> text = reader->read_text();
            if (!text)
                return unreadable;
            *field = *text;
        }
        book.records.append(record);
    }
    return {GradeBookRead::Status::Read, book};
}

// Fields are written in the order parse_grade_book reads them. The 101st record a book may hold in
// memory makes this return nullopt.
std::optional<TextRecordWriter> format_grade_book(const GradeBook &book) {
    if (book.record_count() > max_saved_records)
        return std::nullopt;
    TextRecordWriter writer;
    writer.write({int(book.record_count())});
    for (const GradeRecord &record : book.records) {
        for (const QString &field :
             {record.name, record.date, record.year, record.lesson, record.score})
            writer.write({field});
    }
    return writer;
}

std::optional<WriteResult> save_grade_book(const QString &path, const GradeBook &book) {
    const std::optional<TextRecordWriter> writer = format_grade_book(book);
    if (!writer)
        return std::nullopt;
    return writer->save(path);
}

// The plain integer 0 parses back as an empty book.
WriteResult erase_grade_book(const QString &path) {
    TextRecordWriter writer;
    writer.write({0});
    return writer.save(path);
}

// Unlike erase_grade_book, the count is written in print style, which the parser's count also
// accepts.
WriteResult create_learner_book(const QString &path) {
    TextRecordWriter writer;
    writer.print_number(0);
    return writer.save(path);
}

// The format is split on "|". A leading "^", ">" or "<" is dropped from the header and sets the
// horizontal alignment; any other first character keeps the whole piece, aligned left. For
// example, "^学年|>点" gives a centred "学年" and a right-aligned "点". An empty format gives one column
// with an empty header.
QList<GridColumn> grid_columns(const QString &format) {
    QList<GridColumn> columns;
    for (const QString &piece : format.split(u'|')) {
        GridColumn column{piece, Qt::AlignLeft | Qt::AlignVCenter};
        if (!piece.isEmpty()) {
            const QChar mark = piece.front();
            const Qt::Alignment horizontal = mark == u'^'   ? Qt::AlignHCenter
                                             : mark == u'>' ? Qt::AlignRight
                                             : mark == u'<' ? Qt::AlignLeft
                                                            : Qt::Alignment();
            if (horizontal) {
                column.header = piece.mid(1);
                column.alignment = horizontal | Qt::AlignVCenter;
            }
        }
        columns.append(column);
    }
    return columns;
}
