#pragma once

// The names and bytes of every entry of a folder, to show that a failed save changed nothing.

#include <QDir>
#include <QMap>
#include <QStringList>

// Name -> bytes of each regular file; a folder or other entry maps to "<not a file>".
QMap<QString, QByteArray> folder_listing(const QDir &folder);

// One line a file: its name, size and a digest of its bytes, for comparisons a person can read.
QStringList summary(const QMap<QString, QByteArray> &listing);
