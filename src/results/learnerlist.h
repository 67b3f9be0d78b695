#pragma once

// The learner list "k6siyou.dat" (print style: the count framed by spaces, then the bare names)
// and the checks a new learner's name must pass, since it becomes part of a file name.

#include "shell/textrecord.h"

#include <QString>
#include <QStringList>

inline const QString learner_list_file = QStringLiteral("k6siyou.dat");

struct LearnerListRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Read;
    QStringList names; // empty unless Read
};

// The list from the bytes of its file. Bad bytes, a bad count, a missing name or a name that
// cannot be a plain file name of the program folder make it unreadable.
LearnerListRead parse_learner_list(const QByteArray &bytes);
// Reads the list. A missing file is an empty list; a file that cannot be read (read_file_whole) or
// does not parse is unreadable.
LearnerListRead read_learner_list(const QString &path);

// The whole list as its file holds it: the count in print style, then each name bare on its own
// line. A name the reader would refuse (one that is no plain file name of the program folder)
// makes the list unstorable, since a list that cannot be read back loses every learner.
TextRecordWriter format_learner_list(const QStringList &names);
// Writes the whole list.
WriteResult write_learner_list(const QString &path, const QStringList &names);

// Why a new learner's name is refused.
enum class NameProblem {
    None,
    Empty,
    ControlCharacter,
    PathSeparator,
    LeadingDot,
    EdgeSpace,
    CommaOrQuote,
    Unstorable,
    ListFile, // its book would be the learner list's own file
    TooLong,
    Duplicate,     // equal to a name of the list
    DiffersInCase, // equal to a name of the list but for letter case: the same book on some disks
};

// The first problem of name as a new learner beside the names already in the list. The name is
// taken as it will be stored (cp932::to_storable).
NameProblem learner_name_problem(const QString &name, const QStringList &names);

// The message that tells the user why the name is refused; none for an empty name, which only
// keeps the screen open.
QString name_problem_message(NameProblem problem, const QString &name, const QStringList &names);
