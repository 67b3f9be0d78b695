#include "gradebookchange.h"

#include "shell/filelock.h"

#include <QFile>

#include <functional>

namespace {

WriteResult lock_failure(const FileLock &lock) {
    return {WriteResult::Status::Failed, {}, lock.failure_detail()};
}

BookChange saved(const GradeBook &book, const WriteResult &written) {
    if (!written.ok())
        return {BookChange::Status::Failed, book, written};
    return {BookChange::Status::Saved, book, written};
}

// Writes the changed book; a book with more records than its file may take is left as it was.
BookChange save(const QString &path, const GradeBook &book) {
    const std::optional<WriteResult> written = save_grade_book(path, book);
    if (!written)
        return {BookChange::Status::Full, book, {}};
    return saved(book, *written);
}

// Runs action with the book's lock held; a lock not had says why.
BookChange with_lock(const QString &path, const std::function<BookChange()> &action) {
    FileLock lock(path);
    switch (lock.acquire()) {
    case FileLock::Status::Locked:
        return action();
    case FileLock::Status::Busy:
        return {BookChange::Status::Busy, {}, {}};
    case FileLock::Status::Failed:
        break;
    }
    return {BookChange::Status::Failed, {}, lock_failure(lock)};
}

// Runs change on the book as it stands, with the lock held from the read to the write.
BookChange under_lock(const QString &path, const std::function<BookChange(GradeBook &)> &change) {
    return with_lock(path, [&] {
        GradeBookRead read = read_grade_book(path);
        if (read.status == GradeBookRead::Status::Unreadable)
            return BookChange{BookChange::Status::Unreadable, {}, {}};
        return change(read.book);
    });
}

} // namespace

BookChange append_lesson(const QString &path, const GradeRecord &record) {
    return under_lock(path, [&](GradeBook &book) {
        book.records.append(record);
        return save(path, book);
    });
}

BookChange change_record(const QString &path, const GradeRecord &before, const GradeRecord &after) {
    return under_lock(path, [&](GradeBook &book) {
        const qsizetype at = book.records.lastIndexOf(before);
        if (at < 0)
            return BookChange{BookChange::Status::Unchanged, book, {}};
        book.records[at] = after;
        return save(path, book);
    });
}

BookChange erase_book(const QString &path) {
    return with_lock(path, [&] { return saved({}, erase_grade_book(path)); });
}

BookChange delete_book(const QString &path) {
    return with_lock(path, [&] {
        QFile book(path);
        if (!book.exists() || book.remove())
            return BookChange{BookChange::Status::Saved, {}, {}};
        return BookChange{
            BookChange::Status::Failed, {}, {WriteResult::Status::Failed, {}, book.errorString()}};
    });
}
