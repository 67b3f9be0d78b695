#include "coverrules.h"

#include "shell/settings.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

QStringList problem_file_names(const QString &folder) {
    // Read straight from the directory: a shared folder can hold thousands of files, and building
    // a QFileInfo and matching a wildcard for each took longer than the cover screen's paint.
    if (folder.isEmpty())
        return {};
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    QList<std::pair<QString, QString>> found; // the name folded for sorting, the name
    while (const dirent *entry = readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        // As QDir::Files lists them: no hidden files, and a link only when it leads to a file.
        if (name.startsWith(u'.') || !name.endsWith(QLatin1String(".ka6"), Qt::CaseInsensitive))
            continue;
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            file = fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (file)
            found.append({name.toCaseFolded(), name});
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    QStringList names;
    names.reserve(found.size());
    for (const auto &[folded, name] : found)
        names.append(name);
    return names;
}

QString next_key_buffer(const QString &key_buffer, int key) {
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return {};
    const QChar letter = QChar(u'a' + (key - Qt::Key_A));
    if (!credit_code.contains(letter))
        return {};
    return (key_buffer + letter).right(credit_code.size());
}

QString missing_folder_text(const QString &folder) {
    // A zero-width space after each separator lets a long path wrap at its folders.
    QString shown = QDir::toNativeSeparators(folder);
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    return QStringLiteral("問題のフォルダが\n見つかりません。\n\nさがした場所：\n%1\n\n"
                          "「オプション」の\n「問題の保存場所について」で、\n"
                          "フォルダを\nえらびなおしてください。")
        .arg(shown);
}

QString font_write_failure_text(const WriteResult &result) {
    if (result.status == WriteResult::Status::Unstorable)
        return QStringLiteral("フォントの名前にある「%1」は記録できない文字です。\r"
                              "フォントは変わっていません。")
            .arg(result.unstorable);
    return QStringLiteral("設定ファイル「%1」に書きこめませんでした。\r"
                          "フォントは変わっていません。")
        .arg(settings_file_name);
}
