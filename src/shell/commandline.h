#pragma once

// What the program answers on the terminal, before any window: its help and its version.

#include <QString>
#include <QStringList>

// The text for --help (or -h) and --version, whichever comes first among the arguments after the
// program's name; empty when neither is there, and the program starts as usual (any other option
// is left to Qt, which takes its own such as -platform).
QString terminal_answer(const QStringList &arguments, const QString &version);
