#include "leftovers.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// A save's temporary file: the name of a file the program saves, a dot and six letters. Plain
// string tests rather than a regular expression, which would load and compile the pattern engine at
// every start for this alone.
bool is_leftover(const QString &name) {
    constexpr qsizetype tail = 7; // ".XXXXXX"
    if (name.size() <= tail || name[name.size() - tail] != u'.')
        return false;
    for (const QChar letter : QStringView(name).last(tail - 1)) {
        if (!((letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z')))
            return false;
    }
    const QStringView saved = QStringView(name).chopped(tail);
    // k6….dat covers the learner list k6siyou.dat as well as every learner's book.
    return saved == u"yomisettei.dat" || saved == u"kirokusettei.dat" || saved == u"kanji26.dat" ||
           (saved.size() >= 6 && saved.startsWith(u"k6") && saved.endsWith(u".dat"));
}

} // namespace

QStringList remove_save_leftovers(const QDir &program_folder) {
    QStringList removed;
    const QStringList names =
        program_folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!is_leftover(name))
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
