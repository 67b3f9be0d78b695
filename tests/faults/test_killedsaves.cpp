// Saves cut short: a helper saves every file of the program over and over and is killed with
// SIGKILL at a random moment, hundreds of times. After each kill every file holds its old or its
// new content whole, never a mix and never nothing, and once the start-up clean-up has run nothing
// else is left in the folder, but for the temporary file of a problem file or the class report,
// which live in folders the teacher chooses and the start-up clean-up leaves alone, and that of
// the database password, which lives in the user's own folder and goes at the password's next
// save.

#include "folderlisting.h"
#include "savers.h"
#include "shell/leftovers.h"
#include "shell/secretfile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <csignal>

class TestKilledSaves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void every_file_is_old_or_new_after_a_kill();
};

void TestKilledSaves::every_file_is_old_or_new_after_a_kill() {
    // The two versions of every file, as whole saves write them.
    QTemporaryDir reference;
    QMap<QString, QSet<QByteArray>> versions;
    for (int version : {0, 1}) {
        for (const Saver &saver : all_savers()) {
            QVERIFY(saver.save(QDir(reference.path()), version).ok());
            versions[saver.file].insert(folder_listing(QDir(reference.path())).value(saver.file));
        }
    }

    QTemporaryDir temp;
    QDir folder(temp.path());
    // One round of saves, timed, sets the span the kills fall in: a few rounds, however fast or
    // slow this build and disk are.
    QElapsedTimer round;
    round.start();
    for (const Saver &saver : all_savers())
        QVERIFY(saver.save(folder, 0).ok());
    const qint64 span_us = qMax<qint64>(3 * round.nsecsElapsed() / 1000, 1000);
    const QStringList files = folder_listing(folder).keys();

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("random seed %u, kills within %lld microseconds of the start of the saves", seed,
          span_us);
    QRandomGenerator random(seed);
    const int kills = 200;
    int saves_seen = 0; // kills after which some file had changed
    int leftovers = 0;
    int elsewhere_leftovers = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QMap<QString, QByteArray> before = folder_listing(folder);
        QProcess saver;
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each run starts with the other version, so that any save it completes shows.
        saver.start(QStringLiteral(SAVE_LOOP), {folder.path(), QString::number(kill % 2)});
        QVERIFY(saver.waitForStarted());
        QVERIFY(saver.waitForReadyRead(30'000));
        QThread::usleep(random.bounded(quint64(span_us)));
        QCOMPARE(::kill(pid_t(saver.processId()), SIGKILL), 0);
        QVERIFY(saver.waitForFinished());
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        const QMap<QString, QByteArray> now = folder_listing(folder);
        for (const QString &file : files) {
            QVERIFY2(now.contains(file), qPrintable(file + QStringLiteral(" is gone")));
            QVERIFY2(versions.value(file).contains(now.value(file)),
                     qPrintable(QStringLiteral("kill %1: %2 holds %3 bytes, neither version")
                                    .arg(kill)
                                    .arg(file)
                                    .arg(now.value(file).size())));
        }
        leftovers += int(remove_save_leftovers(folder).size());
        for (const QString &name :
             folder.entryList({QStringLiteral("mine.ka6.??????"), class_report_file + ".??????",
                               database_password_secret + ".??????"})) {
            QVERIFY(folder.remove(name));
            ++elsewhere_leftovers;
        }
        const QMap<QString, QByteArray> cleaned = folder_listing(folder);
        QVERIFY2(cleaned.keys() == files,
                 qPrintable(
                     QStringLiteral("kill %1 left: %2").arg(kill).arg(cleaned.keys().join(u' '))));
        if (cleaned != before)
            ++saves_seen;
    }
    qInfo("%d kills: %d after some save was done; start-up cleared %d temporary files, %d of a "
          "problem file, report or password were left",
          kills, saves_seen, leftovers, elsewhere_leftovers);
    // Kills that all fell before the first save or after the last would prove nothing.
    QVERIFY(saves_seen > kills / 4);
    QVERIFY(leftovers + elsewhere_leftovers > 0);
}

QTEST_GUILESS_MAIN(TestKilledSaves)
#include "test_killedsaves.moc"
