/*
 * Changes the shared learner list under a FileLock on the list's own path. Each change locks,
 * reads the list afresh, changes it and writes it whole, and returns a ListChange holding a status
 * and the names to show. When the lock cannot be had, the list is read without it, for display
 * only.
 */
#include "learnerlistchange.h"

#include "gradebook.h"
#include "gradebookchange.h"
#include "shell/filelock.h"

#include <QFile>

namespace {

ListChange outcome(ListChange::Status status, const QStringList &names) {
    ListChange change;
    change.status = status;
    change.names = names;
    return change;
}

ListChange failure(const QStringList &names, const WriteResult &written, const QString &file) {
    ListChange change = outcome(ListChange::Status::Failed, names);
    change.written = written;
    change.failed_file = file;
    return change;
}

// The lock could not be had: nothing changes, and the list is as it can be read without it.
ListChange lock_trouble(FileLock::Status status, const FileLock &lock, const QString &list_path) {
    // A busy lock is reported as Busy, so the caller can ask to try again. Any other lock failure
    // is Failed, with the lock's detail against the list file.
    const QStringList names = read_learner_list(list_path).names;
    if (status == FileLock::Status::Busy)
        return outcome(ListChange::Status::Busy, names);
    return failure(names, {WriteResult::Status::Failed, {}, lock.failure_detail()},
                   learner_list_file);
}

// Writes the changed list; when that fails, the list stands as it was.
ListChange written_list(const QString &path, const QStringList &before, const QStringList &after) {
    // On failure the names before the change are returned, since the file was not replaced.
    const WriteResult written = write_learner_list(path, after);
    if (!written.ok())
        return failure(before, written, learner_list_file);
    return outcome(ListChange::Status::Saved, after);
}

} // namespace

ListChange add_learner_to_list(const QDir &folder, const QString &typed) {
    const QString list_path = folder.filePath(learner_list_file);
    FileLock lock(list_path);
    if (const FileLock::Status status = lock.acquire(); status != FileLock::Status::Locked)
        return lock_trouble(status, lock, list_path);

    // An unreadable list gives no names here, so adding writes a new list holding only this name.
    QStringList names = read_learner_list(list_path).names;
    const NameProblem problem = learner_name_problem(typed, names);
    if (problem != NameProblem::None) {
        ListChange refused = outcome(ListChange::Status::Refused, names);
        refused.problem = problem;
        return refused;
    }

    // Stored as code page 932 holds it, so that the list read back names the same book.
    const QString name = cp932::to_storable(typed);
    const QString book_file = grade_file_name(true, name);
    const QString book = folder.filePath(book_file);
    // The book is created before the list is written. If the list write then fails, the book is
    // removed, so no book is left without its name in the list.
    const WriteResult created = create_learner_book(book);
    if (!created.ok())
        return failure(names, created, book_file);
    // Appended at the end, which the learner screen relies on when it takes the last name as the
    // new learner.
    const ListChange change = written_list(list_path, names, names + QStringList{name});
    if (change.status != ListChange::Status::Saved)
        QFile::remove(book);
    return change;
}

ListChange remove_learners_from_list(const QDir &folder, const QStringList &names) {
    const QString list_path = folder.filePath(learner_list_file);
    FileLock lock(list_path);
    if (const FileLock::Status status = lock.acquire(); status != FileLock::Status::Locked)
        return lock_trouble(status, lock, list_path);

    const LearnerListRead read = read_learner_list(list_path);
    // An unreadable list stops the change before any book is deleted.
    if (read.status == LearnerListRead::Status::Unreadable)
        return outcome(ListChange::Status::Unreadable, {});
    QStringList remaining = read.names;
    QList<std::pair<QString, QString>> kept;
    QStringList removed;
    for (const QString &name : names) {
        // Skipping names not in the list also skips a name given twice, since removeAll has
        // already taken it out.
        if (!remaining.contains(name))
            continue; // removed by another copy already
        const BookChange deleted = delete_book(folder.filePath(grade_file_name(true, name)));
        if (deleted.status == BookChange::Status::Saved) {
            remaining.removeAll(name);
            removed.append(name);
            continue;
        }
        kept.append({name, deleted.status == BookChange::Status::Busy
                               ? QStringLiteral("ほかのコンピュータが使っています。")
                               : deleted.written.detail});
    }
    // The list is written even when no book was deleted; if the write fails, the result names the
    // list as it was read.
    ListChange change = written_list(list_path, read.names, remaining);
    change.kept = kept;
    change.removed = removed;
    return change;
}
