#pragma once

// The grade book's rules: which file holds a book, how a book is read and written, the record of
// a finished lesson and the limit of 100 saved records. No widgets here; the grade book screen
// and the learner screen call these.

#include "shell/textrecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One finished lesson, five texts in the order of the file and of the table's columns 1 to 5.
struct GradeRecord {
    QString name;   // 名前, may be empty
    QString date;   // 学習した日, "yy/MM/dd"
    QString year;   // 学年, "１年" .. "６年"
    QString lesson; // 学習した内容, the lesson description
    QString score;  // 得点, digits followed by "点"

    bool operator==(const GradeRecord &) const = default;
};

// The records of one book, oldest first. In memory a book can hold one record more than its file.
struct GradeBook {
    QList<GradeRecord> records;

    qint16 record_count() const { return qint16(records.size()); }
    bool operator==(const GradeBook &) const = default;
};

inline constexpr int max_saved_records = 100;

// The shared book.
inline const QString shared_book_file = QStringLiteral("kanji26.dat");

// The book's file name: the learner's own book "k6" + name + ".dat" when a learner is chosen,
// otherwise the shared book.
QString grade_file_name(bool personal_grade_book, const QString &learner_name);

// True when "k6" + name + ".dat" is one plain file name of the program folder: no path separator,
// no control character, not longer than the file system allows, and not the learner list's own
// file.
bool learner_file_name_fits(const QString &name);

// True when "k6" + name + ".dat" names the learner list "k6siyou.dat", in any letter case: a book
// there would overwrite the list.
bool learner_book_is_the_list(const QString &name);

// The school years as the option buttons and the records name them.
QStringList school_years();

// The record of a lesson just finished: the date as "yy/MM/dd", the score right_answers x 10 with
// "点".
GradeRecord lesson_record(const QString &name, const QDate &today, const QString &year,
                          const QString &lesson, int right_answers);

struct GradeBookRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Read;
    GradeBook book; // empty unless Read
};

// A book from the bytes of its file: the count (plain or in print style), then five texts a
// record. Bad bytes, a bad count or a short file make the book unreadable.
GradeBookRead parse_grade_book(const QByteArray &bytes);
// Reads a book. A missing file is an empty book; a file that cannot be read (read_file_whole) or
// does not parse is unreadable.
GradeBookRead read_grade_book(const QString &path);

// The whole book as its file holds it; nullopt when it holds more records than the file may take.
std::optional<TextRecordWriter> format_grade_book(const GradeBook &book);
// Writes the whole book; nullopt when it holds more records than the file may take, and then
// nothing is written and the file keeps what it held.
std::optional<WriteResult> save_grade_book(const QString &path, const GradeBook &book);

// Replaces the book's file with the empty book, the single line "0".
WriteResult erase_grade_book(const QString &path);

// The empty book a new learner starts with, its count in print style (" 0 ").
WriteResult create_learner_book(const QString &path);

// One column of the grid as its format string gives it: "|" separates the columns, the first
// character of each piece is the alignment ("<" left, "^" centred, ">" right), the rest the header.
struct GridColumn {
    QString header;
    Qt::Alignment alignment;
};
QList<GridColumn> grid_columns(const QString &format);

// The grade book table's format string: the label column, then the five record columns. The
// spaces in the headers set the columns' widths.
inline const QString grade_grid_format =
    QStringLiteral("^回　数　|^　　名　　　　前　　　|^学習した日 |^学  年  |^    学 習 し た 内 "
                   "容 　　   |>得　点   ");
