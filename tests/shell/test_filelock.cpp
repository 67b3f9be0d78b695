/*
 * Checks FileLock, which guards a data file with a companion lock file named after it plus
 * ".lock". acquire returns Locked, Busy once the given wait runs out, or Failed with a
 * failure_detail, and release deletes the lock file so the next acquire can take it. A lock
 * written by another machine carries that machine's name, and the tests show it is taken once its
 * modification time is older than stale_lock_age. ask_to_try_again is driven through FakeServices,
 * which replays queued answers and records each message shown.
 */
#include "fakeservices.h"
#include "shell/filelock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using namespace std::chrono_literals;

// Timing bounds in these slots are wide enough for a loaded machine but still tell waiting from
// not waiting.
class TestFileLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void one_holder_at_a_time();
    void waits_for_a_holder_that_lets_go();
    void lock_of_another_machine_data();
    void lock_of_another_machine();
    void folder_that_is_not_there();
    void asks_to_try_again_naming_the_file();
};

// A lock file as a copy on another machine leaves it: its process id, program and machine name.
static void write_foreign_lock(const QString &lock_file, const QDateTime &modified) {
    QFile file(lock_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Process id 4242, the program name and a machine name made different from this one by a
    // prefix on the local host name, so the lock cannot pass for this machine's.
    file.write("4242\nfudemaru\nanother-machine-" + QSysInfo::machineHostName().toUtf8() + "\n");
    QVERIFY(file.flush()); // written before the time is set, or the write would set it anew
    // The age of the lock is then now minus modified, which is what the stale-age rule reads.
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
}

void TestFileLock::one_holder_at_a_time() {
    QTemporaryDir folder;
    const QString book = folder.filePath(u"kanji26.dat"_qs);
    FileLock first(book);
    QCOMPARE(first.acquire(), FileLock::Status::Locked);
    // The lock file sits beside the guarded file, named after it with ".lock" added.
    QCOMPARE(first.file_name(), book + u".lock"_qs);
    QVERIFY(QFile::exists(book + u".lock"_qs));

    FileLock second(book);
    QElapsedTimer waited;
    waited.start();
    // A lock held elsewhere in this process makes the second wait the whole 300 ms and then give
    // up with Busy.
    QCOMPARE(second.acquire(300ms), FileLock::Status::Busy);
    QVERIFY(waited.elapsed() >= 300);

    // Another file's lock is another lock.
    FileLock other(folder.filePath(u"k6siyou.dat"_qs));
    // Zero wait takes a free lock at once; locks of different files do not block each other.
    QCOMPARE(other.acquire(0ms), FileLock::Status::Locked);

    first.release();
    QVERIFY(!QFile::exists(book + u".lock"_qs));
    // After release the file is gone, so even a zero wait now succeeds.
    QCOMPARE(second.acquire(0ms), FileLock::Status::Locked);
}

void TestFileLock::waits_for_a_holder_that_lets_go() {
    QTemporaryDir folder;
    const QString book = folder.filePath(u"kanji26.dat"_qs);
    // On the heap so the letting-go thread can reach the holder through the captured pointer.
    auto holder = std::make_unique<FileLock>(book);
    QCOMPARE(holder->acquire(), FileLock::Status::Locked);
    // The holder lets go from another thread while this one waits.
    std::thread letting_go([&] {
        std::this_thread::sleep_for(200ms);
        holder->release();
    });
    FileLock waiter(book);
    QElapsedTimer waited;
    waited.start();
    const FileLock::Status status = waiter.acquire(3000ms);
    // Joined before the checks, so the thread ends before holder and status go out of scope.
    letting_go.join();
    QCOMPARE(status, FileLock::Status::Locked);
    // The release after 200 ms is noticed during the 3000 ms wait, well under a second, not only
    // when the wait runs out.
    QVERIFY2(waited.elapsed() < 1000, qPrintable(QString::number(waited.elapsed())));
}

// Columns are the foreign lock's age, the wait allowed, the expected result and bounds on the time
// taken, all in milliseconds, with stale_lock_age's count read as milliseconds. A lock already
// past stale is taken within 500 ms. A fresh lock with a long enough wait is taken after about
// stale ms, between stale-200 and stale+1000. A fresh lock with a 500 ms wait ends Busy after 500
// to 1500 ms.
void TestFileLock::lock_of_another_machine_data() {
    QTest::addColumn<int>("age_ms");
    QTest::addColumn<int>("wait_ms");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("at_least_ms");
    QTest::addColumn<int>("at_most_ms");
    const int stale = int(stale_lock_age.count());
    QTest::newRow("older than the stale age: taken at once")
        << stale + 2000 << 1000 << true << 0 << 500;
    QTest::newRow("fresh: taken once it grows stale")
        << 0 << stale + 2000 << true << stale - 200 << stale + 1000;
    QTest::newRow("fresh, a short wait: busy") << 0 << 500 << false << 500 << 1500;
}

void TestFileLock::lock_of_another_machine() {
    QFETCH(int, age_ms);
    QFETCH(int, wait_ms);
    QFETCH(bool, locked);
    QFETCH(int, at_least_ms);
    QFETCH(int, at_most_ms);
    QTemporaryDir folder;
    // A file name with non-ASCII characters, so the lock name is built from it without loss.
    const QString book = folder.filePath(u"k6たろう.dat"_qs);
    // Its holder cannot be asked whether it still runs: only its age tells.
    write_foreign_lock(lock_file_name(book), QDateTime::currentDateTime().addMSecs(-age_ms));

    FileLock lock(book);
    QElapsedTimer waited;
    waited.start();
    const FileLock::Status status = lock.acquire(std::chrono::milliseconds(wait_ms));
    const qint64 elapsed = waited.elapsed();
    QCOMPARE(status, locked ? FileLock::Status::Locked : FileLock::Status::Busy);
    QVERIFY2(elapsed >= at_least_ms && elapsed <= at_most_ms, qPrintable(QString::number(elapsed)));
}

void TestFileLock::folder_that_is_not_there() {
    QTemporaryDir folder;
    const QString away = folder.filePath(u"server/6年"_qs);
    FileLock lock(QDir(away).filePath(u"kanji26.dat"_qs));
    QCOMPARE(lock.acquire(), FileLock::Status::Failed);
    // The detail names the missing folder, which is the data file's directory rather than the
    // file.
    QCOMPARE(lock.failure_detail(), u"フォルダ「%1」が見つかりません。"_qs.arg(away));
}

void TestFileLock::asks_to_try_again_naming_the_file() {
    FakeServices services;
    // FakeServices hands out the queued answers in order, Yes to the first question and No to the
    // second.
    services.answers << MessageAnswer::Yes << MessageAnswer::No;
    QVERIFY(ask_to_try_again(services, u"k6はなこ.dat"_qs, u"せいせき"_qs));
    // Each call shows one message, both recorded; the first is checked for the file named in its
    // text, the title passed through and Yes and No buttons.
    QVERIFY(!ask_to_try_again(services, u"k6はなこ.dat"_qs, u"せいせき"_qs));
    QCOMPARE(services.messages.size(), 2);
    QVERIFY(services.messages[0].text.startsWith(
        u"「k6はなこ.dat」を、ほかのコンピュータが使っています。"_qs));
    QCOMPARE(services.messages[0].title, u"せいせき"_qs);
    QCOMPARE(services.messages[0].buttons, MessageButtons::YesNo);
}

QTEST_MAIN(TestFileLock)
#include "test_filelock.moc"
