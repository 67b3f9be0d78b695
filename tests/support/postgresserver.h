#pragma once

// A PostgreSQL server of the test's own, as a school's database server stands in for it: a
// cluster made with initdb in a temporary folder and started with pg_ctl as an unprivileged user
// (root runs it as "nobody"), listening on a Unix socket in that folder only, never on the
// network. Local connections need the password. The server is stopped and its folder removed
// with the object.

#include <QString>
#include <QTemporaryDir>

class PostgresServer {
public:
    // Starts the server; usable() says whether that worked, problem() why not.
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    bool usable() const { return problem_.isEmpty(); }
    QString problem() const { return problem_; }

    // Where to connect: the socket's folder stands where a host name would.
    QString socket_folder() const { return folder_.path(); }
    int port() const { return 5432; }
    QString database() const { return QStringLiteral("fudemaru"); }
    QString user() const { return QStringLiteral("sensei"); }
    QString password() const { return QStringLiteral("kyoshitsu-6-1"); }

    // The server's log, for a test that fails.
    QString log() const;

private:
    bool run(const QString &program, const QStringList &arguments, bool as_server_user);

    QTemporaryDir folder_;
    QString bin_;
    QString problem_;
    bool started_ = false;
};
