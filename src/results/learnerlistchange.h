#pragma once

// Adding and removing learners as read–change–write of the learner list under its lock, so that
// two machines adding a learner at the same moment both land in the list. The names are checked
// against the list as it stands under the lock, not as a screen showed it earlier.

#include "learnerlist.h"

#include <QDir>

struct ListChange {
    enum class Status {
        Saved,      // the list (and the books) were written
        Refused,    // the new name is refused: problem says why
        Unreadable, // the list cannot be read, so no learner can be removed from it
        Busy,       // another copy held the lock for longer than lock_wait
        Failed,     // the list or a book could not be written
    };
    Status status = Status::Saved;
    QStringList names; // the list as it now stands
    NameProblem problem = NameProblem::None;
    WriteResult written; // Failed: why
    QString failed_file; // Failed: the file that could not be written, without its folder
    // Learners whose books could not be deleted, and why: they stay in the list.
    QList<std::pair<QString, QString>> kept;
    // Learners whose books were deleted.
    QStringList removed;
};

// Adds a learner as typed: their empty book, then their name at the end of the list. An
// unreadable list is made anew with the new learner, as the learner screen warns.
ListChange add_learner_to_list(const QDir &folder, const QString &typed);

// Removes the learners with their books. A learner whose book cannot be deleted stays; learners
// that another copy added meanwhile stay too.
ListChange remove_learners_from_list(const QDir &folder, const QStringList &names);
