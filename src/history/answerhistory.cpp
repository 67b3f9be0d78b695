#include "answerhistory.h"

#include "sqlanswerhistory.h"

#include "shell/secretfile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

const QString sqlite_driver = QStringLiteral("QSQLITE");
const QString postgresql_driver = QStringLiteral("QPSQL");
// A server that does not answer is given up on after five seconds, so that a lesson never waits
// long for it; and the server's notices ("the table is there already") stay on the server.
const QString postgresql_options =
    QStringLiteral("connect_timeout=5;options=-cclient_min_messages=warning");

// Each history opened gets a connection of its own.
QString new_connection_name() {
    static std::atomic<int> opened = 0;
    return QStringLiteral("answer-history-%1").arg(++opened);
}

// SQLite keeps every committed answer through a crash or a power cut: a write-ahead journal that
// is synced at each commit, so that a failing write loses only the answer being written and
// never touches what was stored. Fails on a file that is no database or cannot be written.
bool set_up_sqlite(QSqlDatabase &database, QString *problem) {
    QSqlQuery query(database);
    for (const QString &statement : {QStringLiteral("PRAGMA journal_mode = WAL"),
                                     QStringLiteral("PRAGMA synchronous = FULL")}) {
        if (!query.exec(statement)) {
            *problem = query.lastError().text();
            return false;
        }
    }
    return true;
}

// A write that changes nothing, so that a history that cannot be written says so when it is
// opened rather than at the first answer.
bool can_write(QSqlDatabase &database, QString *problem) {
    if (!database.transaction()) {
        *problem = database.lastError().text();
        return false;
    }
    QSqlQuery query(database);
    const bool written = query.exec(QStringLiteral("DELETE FROM answers WHERE 1 = 0"));
    if (!written)
        *problem = query.lastError().text();
    query.finish();
    database.rollback();
    return written;
}

} // namespace

HistorySettings history_settings(const QDir &program_folder, const HistoryServer &server,
                                 const QString &password) {
    HistorySettings settings;
    // SQLite's locking is not safe on a network folder: its file stays in the program folder
    // whatever folder the grade books are in.
    settings.database = program_folder.filePath(history_file_name);
    if (server.in_use) {
        settings.driver = postgresql_driver;
        settings.database = server.database;
        settings.host = server.host;
        settings.port = server.port;
        settings.user = server.user;
        settings.password = password;
    }
    return settings;
}

HistorySettings history_settings(const Context &context) {
    const HistoryServer &server = context.state.results_location.server;
    return history_settings(
        context.programFolder, server,
        server.in_use ? context.services.read_secret(database_password_secret).value_or(QString())
                      : QString());
}

QString history_place(const HistorySettings &settings) {
    if (settings.driver == sqlite_driver)
        return history_file_name;
    return QStringLiteral("%1（サーバー %2）").arg(settings.database, settings.host);
}

std::unique_ptr<AnswerHistory> open_answer_history(const HistorySettings &settings,
                                                   QString *problem) {
    const QString name = new_connection_name();
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(settings.driver, name);
        if (!database.isValid()) {
            *problem = database.lastError().text();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return nullptr;
        }
        database.setDatabaseName(settings.database);
        if (settings.driver == sqlite_driver) {
            // Another copy of the program writing at the same moment waits its turn.
            database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        } else {
            if (settings.driver == postgresql_driver)
                database.setConnectOptions(postgresql_options);
            database.setHostName(settings.host);
            database.setPort(settings.port);
            database.setUserName(settings.user);
            database.setPassword(settings.password);
        }
        bool usable = database.open();
        if (!usable)
            *problem = database.lastError().text();
        if (usable && settings.driver == sqlite_driver)
            usable = set_up_sqlite(database, problem);
        if (!usable) {
            database.close();
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return nullptr;
        }
    }
    auto history = std::make_unique<SqlAnswerHistory>(name);
    if (!history->ok()) {
        *problem = history->last_error();
        return nullptr;
    }
    QSqlDatabase database = QSqlDatabase::database(name, false);
    if (!can_write(database, problem))
        return nullptr;
    return history;
}

QString history_learner(const SharedState &state) {
    return state.personal_grade_book ? state.learner_name : QString();
}

void tell_history_trouble(Context &context, const QString &detail) {
    if (context.state.history_trouble_told)
        return;
    context.state.history_trouble_told = true;
    context.services.message(QStringLiteral("がくしゅうの記録「%1」が使えません。\r"
                                            "記録はしないで、このまま学習をつづけます。\r%2")
                                 .arg(history_place(history_settings(context)), detail),
                             QStringLiteral("がくしゅうの記録"));
}

std::unique_ptr<AnswerHistory> open_history_for(Context &context) {
    QString problem;
    std::unique_ptr<AnswerHistory> history =
        open_answer_history(history_settings(context), &problem);
    if (!history)
        tell_history_trouble(context, problem);
    return history;
}

void get_history_ready(const Context &context) {
    // The password plays no part in which driver is loaded, nor in a history file.
    const HistorySettings settings =
        history_settings(context.programFolder, context.state.results_location.server, QString());
    if (settings.driver == sqlite_driver && !QFileInfo::exists(settings.database)) {
        // A new file takes eight syncs to the disk for its table and journal: tens of
        // milliseconds that held up the first drill's opening on a slow disk.
        QString problem;
        open_answer_history(settings, &problem);
        return;
    }
    const QString name = QStringLiteral("answer-history-driver");
    // Qt keeps a driver's library loaded once a connection has used it.
    QSqlDatabase::addDatabase(settings.driver, name);
    QSqlDatabase::removeDatabase(name);
}

void forget_learner_history(Context &context, const QString &learner) {
    std::unique_ptr<AnswerHistory> history = open_history_for(context);
    if (history && !history->forget_learner(learner))
        tell_history_trouble(context, history->last_error());
}
