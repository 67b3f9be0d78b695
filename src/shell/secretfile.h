#pragma once

// A secret of the user, such as the answer history's database password: one file in the user's
// own config folder that only the user can read (folder 0700, file 0600), never a settings file
// of the program folder, which other accounts and other machines may read.

#include "textrecord.h"

#include <QString>

#include <optional>

// The name under which the database password is kept.
inline const QString database_password_secret = QStringLiteral("database-password");

// The user's folder of secrets: $XDG_CONFIG_HOME/fudemaru, or ~/.config/fudemaru.
QString user_secret_folder();

// Writes the secret whole; the file is private from the moment it exists.
WriteResult write_secret_file(const QString &folder, const QString &name, const QString &value);

// Reads the secret; nullopt when there is none, or when it is not a small regular file. A file that
// others could read is made private before it is read.
std::optional<QString> read_secret_file(const QString &folder, const QString &name);
