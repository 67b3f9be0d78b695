#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WriteResult failed(int error) {
    return {WriteResult::Status::Failed, {}, qt_error_string(error)};
}

// An open file descriptor that is closed at the end of its scope unless taken over.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return fd_; }
    // Closes now and tells whether the close reported an error (NFS and the like report write
    // errors only here).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool write_all(int fd, const QByteArray &bytes) {
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Six letters, as QSaveFile fills its template: the start-up clean-up knows this pattern.
QByteArray random_suffix() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray suffix(".");
    for (int i = 0; i < 6; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(52)];
    return suffix;
}

// Makes the rename itself durable; a failure here changes nothing the user could act on.
void sync_folder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileRead read_file_whole(const QString &path) {
    const FileRead unreadable{FileRead::Status::Unreadable, {}};
    const QByteArray name = QFile::encodeName(path);
    // The type is checked before anything is opened: opening a FIFO waits for a writer.
    struct stat before {};
    if (::stat(name.constData(), &before) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead{FileRead::Status::Missing, {}}
                                                   : unreadable;
    if (!S_ISREG(before.st_mode) || before.st_size > max_data_file_bytes)
        return unreadable;

    // Non-blocking all the same, in case the name was swapped for a FIFO since the check.
    FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return unreadable;
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_size > max_data_file_bytes)
        return unreadable;

    // Up to one byte past the cap, so that a file that grew meanwhile is refused too.
    QByteArray bytes(qsizetype(max_data_file_bytes + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return unreadable;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > max_data_file_bytes)
        return unreadable;
    bytes.truncate(filled);
    return {FileRead::Status::Read, bytes};
}

namespace {

WriteResult write_whole(const QString &path, const QByteArray &bytes, bool private_file) {
    if (bytes.size() > max_data_file_bytes)
        return {WriteResult::Status::Failed, {}, too_large_detail};
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());

    // Created new and exclusive, readable and writable as the umask allows, or by the user alone.
    const mode_t mode = private_file ? S_IRUSR | S_IWUSR : 0666;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + random_suffix();
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (fd < 0)
        return failed(EEXIST);
    FileDescriptor file(fd);
    const auto give_up = [&](int error) {
        ::unlink(temporary.constData());
        return failed(error);
    };

    struct stat old {};
    if (private_file) {
        if (::fchmod(file.get(), mode) != 0)
            return give_up(errno);
    } else if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) &&
               ::fchmod(file.get(), old.st_mode & 07777) != 0) {
        return give_up(errno);
    }
    if (!write_all(file.get(), bytes))
        return give_up(errno);
    // A file system that cannot sync (EINVAL) has nothing to sync to; every other error counts.
    if (::fsync(file.get()) != 0 && errno != EINVAL)
        return give_up(errno);
    if (file.close() != 0 && errno != EINTR)
        return give_up(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return give_up(errno);
    sync_folder(folder);
    return {};
}

} // namespace

WriteResult write_file_whole(const QString &path, const QByteArray &bytes) {
    return write_whole(path, bytes, false);
}

WriteResult write_private_file_whole(const QString &path, const QByteArray &bytes) {
    return write_whole(path, bytes, true);
}
