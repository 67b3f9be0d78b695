#include "coverrules.h"

#include "shell/glyphwarmup.h"
#include "shell/settings.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>

namespace {

// What tells that a folder is still as it was listed.
struct FolderState {
    QString path;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FolderState &other) const {
        return path == other.path && device == other.device && inode == other.inode &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FolderState> folder_state(const QString &folder) {
    struct stat info {};
    if (stat(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    return FolderState{folder, info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
}

struct KeptListing {
    FolderState state;
    QStringList names;
};

std::optional<KeptListing> &kept_listing() {
    static std::optional<KeptListing> kept;
    return kept;
}

int &reads() {
    static int count = 0;
    return count;
}

// Margin for file systems that keep a folder's times in whole seconds, or two.
constexpr time_t coarse_time_margin = 2;

// Reads the folder; links says whether any name listed or passed over was a link.
QStringList read_problem_file_names(const QString &folder, bool &links) {
    // Read straight from the directory: a shared folder can hold thousands of files, and building
    // a QFileInfo and matching a wildcard for each took longer than the cover screen's paint.
    ++reads();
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
            links = true;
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

} // namespace

QStringList problem_file_names(const QString &folder) {
    if (folder.isEmpty())
        return {};
    const std::optional<FolderState> before = folder_state(folder);
    if (!before)
        return {};
    if (kept_listing() && kept_listing()->state == *before)
        return kept_listing()->names;
    kept_listing().reset();
    const time_t started = std::time(nullptr);
    bool links = false;
    QStringList names = read_problem_file_names(folder, links);
    // Kept only when the folder did not change while it was read, nor its names shortly before
    // (a name changed in the same second would leave a coarse modification time as it was).
    if (!links && folder_state(folder) == before &&
        before->modified.tv_sec + coarse_time_margin < started)
        kept_listing() = KeptListing{*before, names};
    return names;
}

int problem_folder_reads() {
    return reads();
}

QString lesson_text(const ProblemSet &problems) {
    QString text;
    for (int i = 0; i <= problems.last_index; ++i)
        for (const QString &part : {problems.sentences[i], problems.answers_for_writing[i],
                                    problems.answers_for_reading[i]})
            add_new_characters(text, part);
    return text;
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
