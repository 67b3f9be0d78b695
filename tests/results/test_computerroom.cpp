// A computer room in one test: several copies of the program's recording code, each a process of
// its own as on machines of their own, record lessons into one results folder at the same time
// (a local folder stands in for the network share), and into one PostgreSQL server that the test
// starts for itself. Nothing may be lost or doubled, and a lock left by a machine that died may
// not hold up the next lesson for longer than its stale age.

#include "postgresserver.h"
#include "results/gradebook.h"
#include "results/learnerlistchange.h"
#include "shell/filelock.h"
#include "shell/resultslocation.h"
#include "shell/secretfile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

class TestComputerRoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eight_machines_record_at_once_data();
    void eight_machines_record_at_once();
    void lock_of_a_killed_machine_data();
    void lock_of_a_killed_machine();
};

namespace {

constexpr int machines = 8;
constexpr int lessons = 50;
const QString learner = QStringLiteral("さくら");
const QString recorder = QStringLiteral(LESSON_RECORDER);

// What each machine said of each record: "learner M3-17" -> "saved".
using Outcomes = QMap<QString, QString>;

// A machine of the room: a program folder whose results location names the shared folder (and
// the server), and a config folder of its user with the database password.
struct Machine {
    QDir program_folder;
    QString config_folder;
};

Machine set_up_machine(const QDir &room, const QString &name, const ResultsLocation &location,
                       const QString &password) {
    const Machine machine{QDir(room.filePath(name)), room.filePath(name + u"-config"_qs)};
    room.mkpath(name);
    if (!write_results_location(machine.program_folder.filePath(results_location_file_name),
                                location)
             .ok())
        qFatal("cannot write the results location");
    if (!password.isEmpty() &&
        !write_secret_file(QDir(machine.config_folder).filePath(u"fudemaru"_qs),
                           database_password_secret, password)
             .ok())
        qFatal("cannot keep the password");
    return machine;
}

std::unique_ptr<QProcess> start_recorder(const QStringList &arguments,
                                         const QString &config_folder = {}) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!config_folder.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_qs, config_folder);
        process->setProcessEnvironment(environment);
    }
    process->start(recorder, arguments);
    return process;
}

// Every answer the machines recorded is in the server's history once: ten for each lesson.
void check_history(const PostgresServer &server) {
    QSqlDatabase database = QSqlDatabase::addDatabase(u"QPSQL"_qs, u"check"_qs);
    database.setHostName(server.socket_folder());
    database.setPort(server.port());
    database.setDatabaseName(server.database());
    database.setUserName(server.user());
    database.setPassword(server.password());
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    QSqlQuery query(database);
    QVERIFY(query.exec(u"SELECT problem_file, sentence, COUNT(*) FROM answers"
                       u" WHERE learner = 'さくら' GROUP BY problem_file, sentence"_qs));
    QSet<QString> answers;
    while (query.next()) {
        QCOMPARE(query.value(2).toInt(), 1);
        answers.insert(query.value(0).toString() + u' ' + query.value(1).toString());
    }
    QCOMPARE(answers.size(), machines * lessons * 10);
    for (int m = 1; m <= machines; ++m) {
        for (int n = 1; n <= lessons; ++n) {
            for (int question = 1; question <= 10; ++question) {
                const QString answer = u"M%1-%2 もんだい%3をよむ"_qs.arg(m).arg(n).arg(question);
                QVERIFY2(answers.contains(answer), qPrintable(answer));
            }
        }
    }
    QVERIFY(query.exec(u"SELECT COUNT(*) FROM answers"_qs) && query.next());
    QCOMPARE(query.value(0).toInt(), machines * lessons * 10);
    query.finish();
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"check"_qs);
}

// The lessons of a book in its order, as "M3-17", and the names on its records.
QStringList lessons_in(const GradeBook &book, QSet<QString> *names) {
    QStringList tags;
    for (const GradeRecord &record : book.records) {
        tags.append(record.lesson.section(u',', 1));
        names->insert(record.name);
    }
    return tags;
}

// How often the machine changes from one record to the next: many times when they recorded at
// once, once per machine when they took turns.
int machine_changes(const QStringList &tags) {
    int changes = 0;
    for (qsizetype i = 1; i < tags.size(); ++i)
        changes += tags[i].section(u'-', 0, 0) != tags[i - 1].section(u'-', 0, 0);
    return changes;
}

void check_book(const QString &path, const QString &book, const Outcomes &outcomes,
                const QString &name) {
    const GradeBookRead read = read_grade_book(path);
    QCOMPARE(read.status, GradeBookRead::Status::Read);
    QSet<QString> names;
    const QStringList tags = lessons_in(read.book, &names);

    // Full: exactly the limit, every record once.
    QCOMPARE(tags.size(), max_saved_records);
    QCOMPARE(QSet<QString>(tags.begin(), tags.end()).size(), max_saved_records);
    QCOMPARE(names, QSet<QString>{name});

    // Every record a machine was told was saved is there, and none it was told was not.
    QStringList saved;
    int full = 0;
    for (auto it = outcomes.begin(); it != outcomes.end(); ++it) {
        if (it.key().section(u' ', 0, 0) != book)
            continue;
        if (it.value() == u"saved")
            saved.append(it.key().section(u' ', 1));
        else if (it.value() == u"full")
            ++full;
        else
            QFAIL(qPrintable(it.key() + u' ' + it.value()));
    }
    QCOMPARE(QSet<QString>(saved.begin(), saved.end()), QSet<QString>(tags.begin(), tags.end()));
    QCOMPARE(full, machines * lessons - max_saved_records);

    // Each machine's records in its own order, and once the book was full for one, it stayed
    // full for all: a machine's saved lessons are its first ones.
    for (int m = 1; m <= machines; ++m) {
        const QString prefix = QStringLiteral("M%1-").arg(m);
        QList<int> order;
        for (const QString &tag : tags) {
            if (tag.startsWith(prefix))
                order.append(tag.mid(prefix.size()).toInt());
        }
        for (qsizetype i = 0; i < order.size(); ++i)
            QCOMPARE(order[i], int(i) + 1);
    }
    qInfo("%s: the machine changes %d times from one record to the next", qPrintable(book),
          machine_changes(tags));
    QVERIFY2(machine_changes(tags) > machines,
             qPrintable(QStringLiteral("the machines took turns: %1 changes in %2")
                            .arg(machine_changes(tags))
                            .arg(book)));
}

} // namespace

void TestComputerRoom::eight_machines_record_at_once_data() {
    QTest::addColumn<bool>("server");
    QTest::newRow("answers on each machine") << false;
    QTest::newRow("answers on a database server") << true;
}

void TestComputerRoom::eight_machines_record_at_once() {
    QFETCH(bool, server);
    std::unique_ptr<PostgresServer> database;
    ResultsLocation location;
    if (server) {
        database = std::make_unique<PostgresServer>();
        if (!database->usable())
            QSKIP(qPrintable(u"no PostgreSQL server for the test: "_qs + database->problem()));
        location.server = {true, database->socket_folder(), database->port(), database->database(),
                           database->user()};
    }
    QTemporaryDir room_folder;
    const QDir room(room_folder.path());
    room.mkpath(u"share"_qs);
    const QDir folder(room.filePath(u"share"_qs));
    location.folder = folder.path();
    QCOMPARE(add_learner_to_list(folder, learner).status, ListChange::Status::Saved);

    std::vector<std::unique_ptr<QProcess>> machine_processes;
    for (int m = 1; m <= machines; ++m) {
        const Machine machine = set_up_machine(room, u"machine%1"_qs.arg(m), location,
                                               server ? database->password() : QString());
        machine_processes.push_back(
            start_recorder({u"record"_qs, machine.program_folder.path(), learner, u"M%1"_qs.arg(m),
                            QString::number(lessons)},
                           machine.config_folder));
    }
    for (const auto &machine : machine_processes)
        QVERIFY(machine->waitForStarted());
    // All at once.
    QFile go(folder.filePath(u"go"_qs));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();

    Outcomes outcomes;
    int busy = 0;
    int answers = 0;
    for (const auto &machine : machine_processes) {
        QVERIFY(machine->waitForFinished(240000));
        const QByteArray said = machine->readAllStandardOutput();
        QCOMPARE(machine->exitStatus(), QProcess::NormalExit);
        QVERIFY2(machine->exitCode() == 0, said.constData());
        for (const QByteArray &raw : said.split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(u"busy "))
                ++busy;
            else if (line.startsWith(u"history "))
                answers += line.section(u' ', 2, 2).toInt();
            else if (line.startsWith(u"learner ") || line.startsWith(u"shared "))
                outcomes.insert(line.section(u' ', 0, 1), line.section(u' ', 2, 2));
        }
    }
    qInfo("%d records reported, %d answers stored, %d waits for a lock that ran out",
          int(outcomes.size()), answers, busy);
    QCOMPARE(outcomes.size(), 2 * machines * lessons);
    QCOMPARE(answers, machines * lessons * 10);

    check_book(folder.filePath(grade_file_name(true, learner)), u"learner"_qs, outcomes, learner);
    check_book(folder.filePath(grade_file_name(false, {})), u"shared"_qs, outcomes, QString());

    // Every machine added its own learner, and none was lost.
    QStringList expected{learner};
    for (int m = 1; m <= machines; ++m)
        expected.append(u"M%1"_qs.arg(m));
    QStringList names = read_learner_list(folder.filePath(learner_list_file)).names;
    names.sort();
    expected.sort();
    QCOMPARE(names, expected);
    for (int m = 1; m <= machines; ++m)
        QVERIFY(folder.exists(grade_file_name(true, u"M%1"_qs.arg(m))));
    QCOMPARE(folder.entryList({u"*.lock"_qs, u"*.rmlock"_qs}, QDir::Files | QDir::Hidden),
             QStringList());
    // The answer history never lives in the shared folder.
    QCOMPARE(folder.entryList({u"*.sqlite*"_qs}, QDir::Files), QStringList());
    if (server)
        check_history(*database);
}

void TestComputerRoom::lock_of_a_killed_machine_data() {
    QTest::addColumn<bool>("another_machine");
    QTest::newRow("killed on this machine: its lock is free at once") << false;
    QTest::newRow("killed on another machine: free once it is stale") << true;
}

void TestComputerRoom::lock_of_a_killed_machine() {
    QFETCH(bool, another_machine);
    QTemporaryDir room_folder;
    const QDir room(room_folder.path());
    room.mkpath(u"share"_qs);
    const QDir folder(room.filePath(u"share"_qs));
    QCOMPARE(add_learner_to_list(folder, learner).status, ListChange::Status::Saved);
    const Machine machine = set_up_machine(room, u"machine"_qs, ResultsLocation{folder.path(), {}}, {});
    const QString book = folder.filePath(grade_file_name(true, learner));

    // A machine takes the book's lock and dies holding it.
    const std::unique_ptr<QProcess> holder =
        start_recorder({u"hold"_qs, folder.path(), grade_file_name(true, learner)});
    QVERIFY(holder->waitForReadyRead(30000));
    QCOMPARE(holder->readLine().trimmed(), QByteArray("held"));
    holder->kill();
    QVERIFY(holder->waitForFinished());
    QVERIFY(QFile::exists(lock_file_name(book)));
    if (another_machine) {
        // The lock as a machine of another name leaves it: whether its program still runs cannot
        // be asked, so only its age tells. Written anew, it is as fresh as can be.
        QFile lock(lock_file_name(book));
        QVERIFY(lock.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = lock.readAll().split('\n');
        lock.close();
        QVERIFY(lines.size() >= 3);
        lines[2] = "another-machine";
        for (qsizetype i = 3; i < lines.size(); ++i)
            lines[i] = lines[i].isEmpty() ? QByteArray() : QByteArray("another-id");
        QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(lines.join('\n'));
        lock.close();
    }

    QFile go(folder.filePath(u"go"_qs));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    const std::unique_ptr<QProcess> next =
        start_recorder({u"record"_qs, machine.program_folder.path(), learner, u"next"_qs, u"1"_qs},
                       machine.config_folder);
    QVERIFY(next->waitForFinished(60000));
    const QString said = QString::fromUtf8(next->readAllStandardOutput());
    const qsizetype at = said.indexOf(u"learner next-1 "_qs);
    QVERIFY2(at >= 0, qPrintable(said));
    const QStringList outcome = said.mid(at).section(u'\n', 0, 0).split(u' ');
    QCOMPARE(outcome.value(2), u"saved"_qs);
    QVERIFY2(!said.contains(u"busy"_qs), qPrintable(said));
    // How long the lesson's record waited for the lock: no longer than the stale age.
    const int waited = outcome.value(3).toInt();
    qInfo("the next lesson was recorded after %d ms", waited);
    if (another_machine) {
        QVERIFY2(waited >= stale_lock_age.count() - 500 && waited <= stale_lock_age.count() + 500,
                 qPrintable(QString::number(waited)));
    } else {
        QVERIFY2(waited < 500, qPrintable(QString::number(waited)));
    }
    QCOMPARE(read_grade_book(book).book.record_count(), 1);
}

QTEST_MAIN(TestComputerRoom)
#include "test_computerroom.moc"
