/*
 * Builds a throwaway PostgreSQL cluster in steps: find the newest server programs, make a folder
 * the server user owns, write a password file, then run initdb, pg_ctl start and createdb. A
 * failing step sets problem_ and returns, so no later step runs and usable() turns false. started_
 * becomes true only after a successful start, and only then does the destructor stop the server.
 * When the test runs as root, server programs run as server_user and their files are handed over
 * with chown.
 */
#include "postgresserver.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString server_user = QStringLiteral("nobody");

// The newest version's folder of server programs, or nothing.
QString server_programs() {
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric collation sorts "9" before "16", where a plain string sort would put "16" first. The
    // reverse loop then tries the highest version first.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(names.begin(), names.end(), numeric);
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        const QDir bin(versions.filePath(*name + QStringLiteral("/bin")));
        // A version folder lacking either program is passed over for the next older one.
        if (QFileInfo(bin.filePath(QStringLiteral("initdb"))).isExecutable() &&
            QFileInfo(bin.filePath(QStringLiteral("pg_ctl"))).isExecutable())
            return bin.path();
    }
    return {};
}

bool running_as_root() {
    return ::geteuid() == 0;
}

// Hands the path to the server's user, when the server runs as another user than the test.
bool hand_over(const QString &path) {
    // Without root the server runs as the test's own user, who already owns the path.
    if (!running_as_root())
        return true;
    const passwd *user = ::getpwnam(qPrintable(server_user));
    // Fails when the user does not exist or chown fails.
    return user && ::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) == 0;
}

} // namespace

PostgresServer::PostgresServer()
    : folder_(QDir(QDir::tempPath()).filePath(QStringLiteral("fudemaru-pg-XXXXXX"))) {
    bin_ = server_programs();
    if (bin_.isEmpty()) {
        problem_ = QStringLiteral("PostgreSQL's server programs (package postgresql) are not "
                                  "installed under /usr/lib/postgresql");
        return;
    }
    // The folder is handed over so that initdb and the server, running as server_user, can write
    // into it.
    if (!folder_.isValid() || !hand_over(folder_.path())) {
        problem_ = QStringLiteral("no folder for the server that user %1 can own").arg(server_user);
        return;
    }
    const QString password_file = folder_.filePath(QStringLiteral("password"));
    QFile password_out(password_file);
    if (!password_out.open(QIODevice::WriteOnly) || password_out.write(password().toUtf8()) < 0) {
        problem_ = QStringLiteral("cannot write the password file");
        return;
    }
    password_out.close();
    ::chmod(QFile::encodeName(password_file).constData(), 0600);
    hand_over(password_file);

    const QString data = folder_.filePath(QStringLiteral("data"));
    // initdb gives user() the password from the file. It makes scram-sha-256 the authentication
    // for local connections, so every connection needs that password.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("--pgdata=") + data, QStringLiteral("--username=") + user(),
              QStringLiteral("--pwfile=") + password_file, QStringLiteral("--auth=scram-sha-256"),
              QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C"),
              QStringLiteral("--no-sync")},
             true))
        return;
    // A Unix socket in the test's folder and no TCP at all.
    const QString options = QStringLiteral("-c listen_addresses='' -c unix_socket_directories=%1 "
                                           "-p %2 -c fsync=off")
                                .arg(folder_.path())
                                .arg(port());
    // With --wait, pg_ctl returns only once the server is up or 60 seconds have passed.
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("--pgdata=") + data,
              QStringLiteral("--log=") + folder_.filePath(QStringLiteral("server.log")),
              QStringLiteral("--wait"), QStringLiteral("--timeout=60"), QStringLiteral("-o"),
              options, QStringLiteral("start")},
             true)) {
        // run() has already stored pg_ctl's own output. The server log is appended because it
        // holds the reason the server did not start.
        problem_ += u'\n' + log();
        return;
    }
    // This is set before createdb, so that a failed createdb still leaves the server to be stopped
    // by the destructor.
    started_ = true;
    // createdb runs as the test's user. It connects through the socket folder and authenticates
    // with PGPASSWORD from run()'s environment.
    run(QStringLiteral("createdb"),
        {QStringLiteral("--host=") + socket_folder(), QStringLiteral("--port=%1").arg(port()),
         QStringLiteral("--username=") + user(), database()},
        false);
}

PostgresServer::~PostgresServer() {
    // Immediate mode stops without waiting for clients. The folder itself is removed afterwards,
    // when folder_ is destroyed after this body.
    if (started_)
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("--pgdata=") + folder_.filePath(QStringLiteral("data")),
             QStringLiteral("--mode=immediate"), QStringLiteral("--wait"), QStringLiteral("stop")},
            true);
}

QString PostgresServer::log() const {
    QFile file(folder_.filePath(QStringLiteral("server.log")));
    // Gives an empty text when the log does not exist yet.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool PostgresServer::run(const QString &program, const QStringList &arguments,
                         bool as_server_user) {
    QProcess process;
    // The server's user may not enter the test's own folder.
    process.setWorkingDirectory(folder_.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), password());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // Merging the channels lets the failure message read the program's errors and its normal
    // output together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = QDir(bin_).filePath(program);
    // Without root, as_server_user changes nothing, since the test's user already is the server's
    // user.
    if (as_server_user && running_as_root())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), server_user, QStringLiteral("--"), path} +
                          arguments);
    else
        process.start(path, arguments);
    // Waits at most 120000 ms (two minutes). A timeout, crash or non-zero exit counts as failure.
    const bool finished = process.waitForFinished(120000);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    // Only the first failure is kept, so the message names the step that broke first.
    if (problem_.isEmpty())
        problem_ = QStringLiteral("%1 failed: %2")
                       .arg(program, QString::fromLocal8Bit(process.readAll().trimmed()));
    return false;
}
