/*
 * Turns the results-location record to and from its file. The file holds the folder, then the
 * store kind, then the server's items, which are read only for "postgresql". The parser accepts a
 * file that holds only the folder. The writer always writes all six items and refuses what the
 * parser would reject, so any file it saves reads back.
 */
#include "resultslocation.h"

namespace {

const QString sqlite_store = QStringLiteral("sqlite");
const QString server_store = QStringLiteral("postgresql");

} // namespace

std::optional<int> port_from_text(const QString &text) {
    bool ok = false;
    // Surrounding spaces are trimmed, so " 5432 " is accepted. Empty or non-numeric text fails
    // toInt, and "0" and "70000" fail the range check.
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

std::optional<ResultsLocation> parse_results_location(const QByteArray &bytes) {
    std::optional<TextRecordReader> reader = TextRecordReader::from_bytes(bytes);
    if (!reader)
        return std::nullopt;
    ResultsLocation location;
    const std::optional<QString> folder = reader->read_text();
    if (!folder || folder->isEmpty())
        return std::nullopt;
    location.folder = *folder;

    const std::optional<QString> store = reader->read_text();
    // A missing store item or "sqlite" returns with the default server: not in use, port 5432. Any
    // other text but the two names rejects the whole file.
    if (!store || *store == sqlite_store)
        return location;
    if (*store != server_store)
        return std::nullopt;
    const std::optional<QString> host = reader->read_text();
    const std::optional<QString> port = reader->read_text();
    const std::optional<QString> database = reader->read_text();
    const std::optional<QString> user = reader->read_text();
    // Any of the four items missing, or a port outside 1 to 65535, rejects the file. The port text
    // is checked here and parsed again just below.
    if (!host || !port || !database || !user || !port_from_text(*port))
        return std::nullopt;
    location.server = {true, *host, *port_from_text(*port), *database, *user};
    return location;
}

std::optional<ResultsLocation> read_results_location(const QString &path) {
    const FileRead file = read_file_whole(path);
    if (file.status != FileRead::Status::Read)
        return std::nullopt;
    return parse_results_location(file.bytes);
}

TextRecordWriter format_results_location(const ResultsLocation &location) {
    const HistoryServer &server = location.server;
    TextRecordWriter writer;
    // The port is written as text: a 16-bit integer item cannot hold every port.
    writer.write({location.folder, server.in_use ? server_store : sqlite_store, server.host,
                  QString::number(server.port), server.database, server.user});
    // What the reader would refuse is not written: the file would be lost on the next start.
    if (location.folder.isEmpty())
        writer.refuse({});
    // A server's port is checked only when the server is in use, since the parser reads no server
    // items for SQLite.
    if (server.in_use && !port_from_text(QString::number(server.port)))
        writer.refuse(QString::number(server.port));
    return writer;
}

WriteResult write_results_location(const QString &path, const ResultsLocation &location) {
    return format_results_location(location).save(path);
}
