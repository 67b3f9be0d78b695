#pragma once

// A small tmpfs mounted on a temporary folder, for tests that need a file system which is really
// full or really read-only. Mounting needs root (CI runs the tests as root); elsewhere the test
// skips with the reason.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class SmallFileSystem {
public:
    // Mounts a tmpfs of the given size; mounted() tells whether it worked, why_not() why not.
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mounted_; }
    QString why_not() const { return why_not_; }
    QDir dir() const { return QDir(temp_.path()); }
    QString path(const QString &name) const { return dir().filePath(name); }

    // Fills every free byte with a file named filler_name, so that the next write of even one
    // byte to a new page fails with ENOSPC. False when the file system did not fill up.
    bool fill();
    // Makes the mounted file system read-only. False (with why_not) when the kernel refuses.
    bool make_read_only();

    static inline const QString filler_name = QStringLiteral("filler");

private:
    QTemporaryDir temp_;
    bool mounted_ = false;
    QString why_not_;
};
