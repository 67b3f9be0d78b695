/*
 * Mounts a tmpfs of a fixed size over a QTemporaryDir, so that tests meet real ENOSPC and
 * read-only errors. The constructor stops at the first obstacle and records it in why_not_;
 * mounted_ is set only after the mount succeeds. fill and make_read_only act on the mounted folder
 * and do not check mounted_ themselves. The destructor body unmounts before temp_ is destroyed, so
 * the temporary folder is removed only once the tmpfs is gone.
 */
#include "smallfilesystem.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallFileSystem::SmallFileSystem(qint64 bytes) {
    if (!temp_.isValid()) {
        why_not_ = QStringLiteral("no temporary folder");
        return;
    }
    if (geteuid() != 0) {
        why_not_ = QStringLiteral("mounting a small tmpfs needs root (CI runs the tests as root)");
        return;
    }
    const QByteArray target = QFile::encodeName(temp_.path());
    // The size is given in bytes; mode=0700 keeps the root of the mount private to the owner.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        why_not_ = QStringLiteral("mount of a tmpfs refused: ") + qt_error_string(errno);
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem() {
    if (mounted_)
        ::umount2(QFile::encodeName(temp_.path()).constData(), MNT_DETACH);
}

bool SmallFileSystem::fill() {
    const QByteArray name = QFile::encodeName(path(filler_name));
    // O_APPEND places every block at the end of the filler, however often the loop writes.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Large blocks first, then smaller ones down to a single byte, until nothing more fits.
    const QByteArray block(64 * 1024, 'f');
    bool full = false;
    // Sizes run 65536, 16384, 4096, 1024, 256, 64, 16, 4, 1; dividing 1 by 4 gives 0 and ends the
    // loop.
    for (qsizetype size = block.size(); size >= 1; size /= 4) {
        while (true) {
            // Writes blocks of one size until ENOSPC, then drops to the next smaller size to use
            // up what is left.
            const ssize_t written = ::write(fd, block.constData(), size_t(size));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0 && errno == ENOSPC) {
                full = true;
                break;
            }
            // A zero return or any other error ends this size without counting as full; a short
            // write just goes on.
            if (written <= 0)
                break;
        }
    }
    ::close(fd);
    // True when some write met ENOSPC; false when the file could not be opened or every size ended
    // for another reason.
    return full;
}

bool SmallFileSystem::make_read_only() {
    const QByteArray target = QFile::encodeName(temp_.path());
    // Remounts the same mount point with MS_RDONLY and no new options.
    if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        why_not_ = QStringLiteral("remount read-only refused: ") + qt_error_string(errno);
        return false;
    }
    return true;
}
