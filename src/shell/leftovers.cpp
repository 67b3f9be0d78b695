#include "leftovers.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>

QStringList remove_save_leftovers(const QDir &program_folder) {
    // k6.*\.dat covers the learner list k6siyou.dat as well as every learner's book.
    static const QRegularExpression leftover(
        QStringLiteral(
            "^(yomisettei\\.dat|kirokusettei\\.dat|kanji26\\.dat|k6.*\\.dat)\\.[A-Za-z]{6}$"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList removed;
    const QStringList names =
        program_folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!leftover.match(name).hasMatch())
            continue;
        const QString path = program_folder.filePath(name);
        struct stat entry {};
        if (::lstat(QFile::encodeName(path).constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
            continue;
        if (QFile::remove(path))
            removed.append(name);
    }
    return removed;
}
