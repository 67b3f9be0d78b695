#pragma once

// A lock file beside a data file ("kanji26.dat.lock" beside "kanji26.dat"), held across a whole
// read–change–write of it. Copies of the program on several machines that share a results folder
// then change a grade book or the learner list one after the other, and none writes over what
// another has just added.

#include "services.h"

#include <QLockFile>
#include <QString>

#include <chrono>

// How long a change waits for the lock before the user is asked whether to try again.
inline constexpr std::chrono::milliseconds lock_wait{5000};
// A lock file this old whose holder cannot be asked (a copy on another machine) was left by a
// copy that ended without removing it. A change holds the lock for a few milliseconds, and a
// holder on this machine that has ended is known at once, whatever the age.
inline constexpr std::chrono::milliseconds stale_lock_age{4000};

class FileLock {
public:
    enum class Status { Locked, Busy, Failed };

    explicit FileLock(const QString &data_file);
    ~FileLock() = default;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock, waiting up to wait while another copy holds it. Failed when the lock file
    // cannot be made at all (a folder that cannot be written).
    Status acquire(std::chrono::milliseconds wait = lock_wait);
    // Gives the lock back; the destructor does so too.
    void release() { lock_.unlock(); }

    // The lock file's path.
    QString file_name() const { return lock_.fileName(); }
    // Why the lock could not be made, in words for the user.
    QString failure_detail() const;

private:
    QLockFile lock_;
};

// The lock file of a data file.
QString lock_file_name(const QString &data_file);

// Tells the user that another copy holds the file's lock, naming the file, and asks whether to
// try again; true for はい. Nothing is written when the user gives up.
bool ask_to_try_again(Services &services, const QString &file_name, const QString &title);
