#pragma once

// Where results live: the folder of the grade books and the learner list, and the store of the
// answer history. Kept in a settings file of its own, "kirokusettei.dat", beside "yomisettei.dat",
// so that an older copy of the program still reads its settings file as it always did. The
// database password is never kept here: it lives in the user's private store (Services).

#include "textrecord.h"

#include <QString>

#include <optional>

inline const QString results_location_file_name = QStringLiteral("kirokusettei.dat");

// The answer history on a database server instead of the program folder's SQLite file.
struct HistoryServer {
    bool in_use = false;
    QString host; // a host name, or the folder of the server's Unix socket
    int port = 5432;
    QString database;
    QString user;

    bool operator==(const HistoryServer &) const = default;
};

struct ResultsLocation {
    // The folder of the grade books and the learner list; "app_path" is the program folder.
    QString folder = QStringLiteral("app_path");
    HistoryServer server;

    bool operator==(const ResultsLocation &) const = default;
};

// A port number as typed or stored: 1 to 65535.
std::optional<int> port_from_text(const QString &text);

// The location in the bytes of the file: the folder, then the history's store ("sqlite" or
// "postgresql"), host, port, database and user. A file that holds the folder alone keeps the
// history in SQLite. nullopt when the bytes are not code page 932, the folder is empty, or an
// item is missing or of the wrong type.
std::optional<ResultsLocation> parse_results_location(const QByteArray &bytes);
// The file's one line of six items. Unstorable when the folder is empty or a server's port is
// not 1 to 65535, as well as for a text the file cannot hold: the reader would refuse the file.
TextRecordWriter format_results_location(const ResultsLocation &location);

// Reads the file as parse_results_location does; nullopt as well when the file is missing or
// cannot be read (read_file_whole).
std::optional<ResultsLocation> read_results_location(const QString &path);

// Writes the file as format_results_location lays it out.
WriteResult write_results_location(const QString &path, const ResultsLocation &location);
