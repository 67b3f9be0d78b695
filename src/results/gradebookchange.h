#pragma once

// Every change of a grade book is a read–change–write under the book's lock (shell/filelock), so
// that copies of the program on several machines sharing the results folder never write over a
// record another has just added. Each change reads the book afresh under the lock, changes it and
// writes it whole; a change that cannot go through writes nothing.

#include "gradebook.h"

struct BookChange {
    enum class Status {
        Saved,      // the book was written
        Full,       // the book holds all the records it may: its file is left as it is
        Unchanged,  // nothing to write: the record to change is no longer in the book
        Unreadable, // the file cannot be read: it is kept as it is
        Busy,       // another copy held the lock for longer than lock_wait
        Failed,     // the lock file or the book could not be written
    };
    Status status = Status::Saved;
    // The book as it now stands, as read under the lock; when Full, with the record that did not
    // fit after the saved ones, as the grade book screen shows it.
    GradeBook book;
    WriteResult written; // Failed: why
};

// Adds the record of a finished lesson at the end of the book.
BookChange append_lesson(const QString &path, const GradeRecord &record);

// Replaces the newest record equal to before with after (the name and school year given on the
// grade book screen); records other copies added meanwhile stay as they are.
BookChange change_record(const QString &path, const GradeRecord &before, const GradeRecord &after);

// Replaces the book with the empty book, readable or not.
BookChange erase_book(const QString &path);

// Deletes a learner's book; a book already gone is no obstacle. Status Saved when it is gone.
BookChange delete_book(const QString &path);
