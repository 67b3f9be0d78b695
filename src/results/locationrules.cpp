/*
 * Checks what the user typed for the results location before it is stored, and turns each problem
 * into the message shown to the user; an empty string means there is none. Both checks use
 * storable_problem, which refuses a double quote and any character that cp932 cannot store. The
 * first check that fails gives the message, so an empty folder is reported before its characters,
 * and its characters before whether it exists.
 */
#include "locationrules.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A text of the results location file: written between quotes, in code page 932.
QString storable_problem(const QString &what, const QString &text) {
    // Refused because the stored text is written between quotes.
    if (text.contains(u'"'))
        return QStringLiteral("%1に「\"」は使えません。").arg(what);
    if (const QString bad = cp932::first_unstorable(text); !bad.isEmpty())
        return QStringLiteral("%1にある「%2」は記録できない文字です。").arg(what, bad);
    return {};
}

} // namespace

QString shared_folder_problem(const QString &folder) {
    if (folder.trimmed().isEmpty())
        return QStringLiteral("共有フォルダを書いてください。");
    if (const QString problem = storable_problem(QStringLiteral("フォルダの名前"), folder);
        !problem.isEmpty())
        return problem;
    if (!QDir::isAbsolutePath(folder))
        return QStringLiteral("共有フォルダは「/」から始まる場所で書いてください。");
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("フォルダ「%1」が見つかりません。").arg(folder);
    if (!info.isWritable())
        return QStringLiteral("フォルダ「%1」に書きこめません。").arg(folder);
    return {};
}

QString server_problem(const QString &host, const QString &port, const QString &database,
                       const QString &user) {
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("サーバー"), host},
        {QStringLiteral("データベース"), database},
        {QStringLiteral("ユーザー"), user},
    };
    // The names are checked in the order host, database, user, so only the first faulty field is
    // reported.
    for (const auto &[what, text] : fields) {
        if (text.trimmed().isEmpty())
            return QStringLiteral("%1の名前を書いてください。").arg(what);
        if (const QString problem = storable_problem(what + QStringLiteral("の名前"), text);
            !problem.isEmpty())
            return problem;
    }
    // The port is checked last, so a missing name is reported before a bad port; port_from_text
    // yields no value for text it cannot take.
    if (!port_from_text(port))
        return QStringLiteral("ポートは 1 から 65535 までの数で書いてください。");
    return {};
}
