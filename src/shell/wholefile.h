#pragma once

// Reading and writing a data file whole. A read takes only a plain file of sensible size, so that
// a FIFO, a device or a huge file can neither hang nor exhaust the program. A write goes to a
// temporary file beside the target that is synced and then renamed over it, so that a failure at
// any step (or a kill) leaves the old file as it was.

#include <QByteArray>
#include <QString>

// The largest data file read: far above any real one (a full grade book is some kilobytes).
inline constexpr qint64 max_data_file_bytes = 1024 * 1024;

struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Read;
    QByteArray bytes; // empty unless Read
};

// Reads the file at path, following links. Missing when nothing is there (or a link leads
// nowhere); Unreadable when it is not a regular file, is larger than max_data_file_bytes or
// cannot be read. Never opens anything but a regular file, so never blocks.
FileRead read_file_whole(const QString &path);

// What a write of a whole file came to.
struct WriteResult {
    enum class Status { Written, Unstorable, Failed };
    Status status = Status::Written;
    QString unstorable; // the character that could not be stored (Unstorable)
    QString detail;     // the file system's words (Failed)

    bool ok() const { return status == Status::Written; }
};

// Writes bytes as the whole content of path through the temporary file "<path>.XXXXXX" (six
// letters). On any failure the temporary file is removed and the old file is untouched; a link
// at path is replaced, not followed. A file already there keeps its permissions. More than
// max_data_file_bytes is refused (Failed) before anything is written: read_file_whole would
// refuse the file, and all it held would be lost.
WriteResult write_file_whole(const QString &path, const QByteArray &bytes);

// Writes as write_file_whole does, but the file is the user's alone (read and write for the owner
// only) from the moment its temporary file exists, whatever the file it replaces allowed.
WriteResult write_private_file_whole(const QString &path, const QByteArray &bytes);

// The detail of a write refused for its size.
inline const QString too_large_detail = QStringLiteral("ファイルが大きくなりすぎます。");
