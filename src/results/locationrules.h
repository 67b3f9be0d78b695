#pragma once

// Rules of the results location dialog: what a shared folder and a database server must be
// before they are stored, each problem as the message that tells the user.

#include "shell/resultslocation.h"

#include <QString>

// Why the folder cannot hold the results, or an empty text when it can: it must be written in
// full, exist, be writable, and have a name the results location file can store.
QString shared_folder_problem(const QString &folder);

// Why the server's fields cannot be stored, or an empty text when they can. port is as typed.
QString server_problem(const QString &host, const QString &port, const QString &database,
                       const QString &user);
