// The reader of the user's secrets (the database password) on arbitrary bytes, in a file that
// others may be able to read: it reads a small file as UTF-8 and refuses a larger one, leaves the
// file private, and what it reads the writer stores so that it reads back the same.

#include "fuzzinput.h"
#include "shell/secretfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir &home() {
    static QTemporaryDir dir(scratch_folder_template(QStringLiteral("fuzz-secretfile")));
    return dir;
}

const QFile::Permissions owner_only = QFile::ReadOwner | QFile::WriteOwner;

// Who may do what with the file, without Qt's bits for the user running the program.
QFile::Permissions mode(const QString &path) {
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    FUZZ_CHECK(home().isValid());
    const QString folder = home().path();
    const QString path = QDir(folder).filePath(database_password_secret);
    const QByteArray bytes = input_bytes(data + 1, size - 1);
    {
        QFile::remove(path);
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    // The first byte chooses who else may read the file, as a hand-made file may allow.
    static const QFile::Permissions others[] = {{},
                                                QFile::ReadGroup | QFile::ReadOther,
                                                QFile::ReadGroup | QFile::WriteGroup |
                                                    QFile::ReadOther | QFile::WriteOther};
    FUZZ_CHECK(QFile::setPermissions(path, owner_only | others[data[0] % std::size(others)]));

    const std::optional<QString> secret = read_secret_file(folder, database_password_secret);
    if (bytes.size() > 4096) {
        FUZZ_CHECK(!secret);
        return 0;
    }
    FUZZ_CHECK(secret == QString::fromUtf8(bytes));
    FUZZ_CHECK(mode(path) == owner_only);

    FUZZ_CHECK(write_secret_file(folder, database_password_secret, *secret).ok());
    FUZZ_CHECK(mode(path) == owner_only);
    FUZZ_CHECK(read_secret_file(folder, database_password_secret) == secret);
    return 0;
}
