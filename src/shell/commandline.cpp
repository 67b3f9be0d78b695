/*
 * Picks the terminal answer from the arguments: the first of --help, -h or --version after the
 * program's name decides, and any other argument is passed over.
 */
#include "commandline.h"

namespace {

QString help_text() {
    return QStringLiteral(
        "使い方: fudemaru [オプション]\n"
        "Usage: fudemaru [options]\n"
        "\n"
        "ふでまる ６年: ６年生の漢字の読み書きドリル。ウィンドウを開いて始まります。\n"
        "A reading and writing drill of the sixth-year kanji. It opens a window.\n"
        "\n"
        "  -h, --help   この説明を出して終わる / show this help and exit\n"
        "  --version    版を出して終わる / show the version and exit\n"
        "\n"
        "成績表・学習者・設定は、プログラムのフォルダーに書きこめないとき\n"
        "~/.local/share/fudemaru に置きます。\n"
        "Grade books, learners and settings are kept in ~/.local/share/fudemaru when the\n"
        "program's folder cannot be written.\n");
}

} // namespace

QString terminal_answer(const QStringList &arguments, const QString &version) {
    // mid(1) drops the program's name; with "--version --help" the version is returned, since the
    // loop stops at the first match.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return help_text();
        if (argument == QLatin1String("--version"))
            return QStringLiteral("ふでまる (fudemaru) %1\n").arg(version);
    }
    return {};
}
