#include "coverrules.h"

#include "shell/settings.h"

#include <QDir>

QStringList problem_file_names(const QString &folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    return dir.entryList({QStringLiteral("*.ka6")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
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
