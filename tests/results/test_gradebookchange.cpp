/*
 * Tests the locked read, change and write of a grade book: append_lesson, change_record,
 * erase_book and delete_book. Each change reads the file anew while it holds the file's lock, so
 * records that another machine added in the meantime survive, and the returned BookChange holds a
 * status and the book as it then stands. The checks compare that book with what is read back,
 * compare bytes where nothing may be written, and check that no lock file is left behind. A
 * FileLock that the test itself holds plays another machine, so the busy case needs no second
 * process.
 */
#include "programfolder.h"
#include "results/gradebookchange.h"
#include "shell/filelock.h"

#include <QTest>

class TestGradeBookChange : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void append_keeps_the_limit_data();
    void append_keeps_the_limit();
    void unreadable_book_is_kept();
    void change_finds_the_record_among_newer_ones();
    void change_of_a_record_gone_writes_nothing();
    void erase_and_delete();
    void busy_book_is_left_alone();
};

// The lesson number n tells records apart; the score is n % 11 * 10, so record(500) scores 50点
// because 500 = 45 * 11 + 5.
static GradeRecord record(int n, const QString &name = {}) {
    return {name, u"26/04/02"_qs, u"６年"_qs, u"よむ,test%1"_qs.arg(n),
            u"%1点"_qs.arg(n % 11 * 10)};
}

static GradeBook book_of(int count) {
    GradeBook book;
    for (int n = 1; n <= count; ++n)
        book.records.append(record(n));
    return book;
}

static void write_book(ProgramFolder &folder, const QString &name, int count) {
    QVERIFY(save_grade_book(folder.path(name), book_of(count))->ok());
}

void TestGradeBookChange::append_keeps_the_limit_data() {
    QTest::addColumn<int>("before"); // -1: no file
    QTest::addColumn<BookChange::Status>("status");
    QTest::addColumn<int>("in_file");
    QTest::newRow("no book yet") << -1 << BookChange::Status::Saved << 1;
    QTest::newRow("empty book") << 0 << BookChange::Status::Saved << 1;
    QTest::newRow("99 take the 100th") << 99 << BookChange::Status::Saved << 100;
    // A full book stays at 100 records on disk, while the change still reports the 101st in its
    // book.
    QTest::newRow("100: the file keeps them") << 100 << BookChange::Status::Full << 100;
}

void TestGradeBookChange::append_keeps_the_limit() {
    QFETCH(int, before);
    QFETCH(BookChange::Status, status);
    QFETCH(int, in_file);
    ProgramFolder folder;
    const QString path = folder.path(u"k6たろう.dat"_qs);
    if (before >= 0)
        write_book(folder, u"k6たろう.dat"_qs, before);
    const QByteArray old_bytes = folder.bytes(u"k6たろう.dat"_qs);

    const BookChange change = append_lesson(path, record(500, u"たろう"_qs));
    QCOMPARE(change.status, status);
    // The screen's book: what the file holds, then the lesson, even when it did not fit.
    QCOMPARE(change.book.record_count(), qMax(before, 0) + 1);
    QCOMPARE(change.book.records.last(), record(500, u"たろう"_qs));
    const GradeBookRead read = read_grade_book(path);
    QCOMPARE(read.book.record_count(), in_file);
    // When Full, the file must not be touched at all; otherwise the file and the returned book
    // must be equal.
    if (status == BookChange::Status::Full)
        QCOMPARE(folder.bytes(u"k6たろう.dat"_qs), old_bytes);
    else
        QCOMPARE(read.book, change.book);
    // The lock is given up whatever the outcome, so the next change is not held up.
    QVERIFY(!QFile::exists(lock_file_name(path)));
}

void TestGradeBookChange::unreadable_book_is_kept() {
    ProgramFolder folder;
    // The count says two records, but the bytes that follow cannot be read.
    const QByteArray broken("2\r\n\"\x82\"\r\n");
    folder.write("kanji26.dat", broken);
    QCOMPARE(append_lesson(folder.path("kanji26.dat"), record(1)).status,
             BookChange::Status::Unreadable);
    QCOMPARE(change_record(folder.path("kanji26.dat"), record(1), record(2)).status,
             BookChange::Status::Unreadable);
    // Neither append nor change may write over a book it could not read.
    QCOMPARE(folder.bytes("kanji26.dat"), broken);
}

void TestGradeBookChange::change_finds_the_record_among_newer_ones() {
    ProgramFolder folder;
    const QString path = folder.path("kanji26.dat");
    write_book(folder, "kanji26.dat", 3);
    // This machine's lesson, then two that other machines added, one just like it.
    QCOMPARE(append_lesson(path, record(7)).status, BookChange::Status::Saved);
    QCOMPARE(append_lesson(path, record(8)).status, BookChange::Status::Saved);
    // The file now holds records 1, 2, 3, 7, 8 and 7, so record 7 appears twice.
    QCOMPARE(append_lesson(path, record(7)).status, BookChange::Status::Saved);

    // Record 8 is found in the middle of the book and renamed there, and the records after it keep
    // their places.
    const BookChange change = change_record(path, record(8), record(8, u"はなこ"_qs));
    QCOMPARE(change.status, BookChange::Status::Saved);
    GradeBook expected = book_of(3);
    expected.records << record(7) << record(8, u"はなこ"_qs) << record(7);
    QCOMPARE(read_grade_book(path).book, expected);
    QCOMPARE(change.book, expected);

    // Of two equal records the newer is changed: the lesson just recorded is the newest of its
    // kind on this machine, and an equal one only differs in who wrote it.
    QCOMPARE(change_record(path, record(7), record(7, u"じろう"_qs)).status,
             BookChange::Status::Saved);
    // Only the last of the two equal records gets the new name; the one at the fourth place stays
    // without a name.
    expected.records.last().name = u"じろう"_qs;
    QCOMPARE(read_grade_book(path).book, expected);
}

void TestGradeBookChange::change_of_a_record_gone_writes_nothing() {
    ProgramFolder folder;
    const QString path = folder.path("kanji26.dat");
    write_book(folder, "kanji26.dat", 2);
    const QByteArray before = folder.bytes("kanji26.dat");
    // Record 9 was never in the book, so there is nothing to change and nothing is written.
    const BookChange change = change_record(path, record(9), record(9, u"はなこ"_qs));
    QCOMPARE(change.status, BookChange::Status::Unchanged);
    QCOMPARE(folder.bytes("kanji26.dat"), before);
}

void TestGradeBookChange::erase_and_delete() {
    ProgramFolder folder;
    folder.write("kanji26.dat", "2\r\n\"\x82\"\r\n"); // unreadable, erased all the same
    // Erasing needs no readable book: even the broken file becomes the empty form.
    QCOMPARE(erase_book(folder.path("kanji26.dat")).status, BookChange::Status::Saved);
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));

    write_book(folder, u"k6はなこ.dat"_qs, 2);
    QCOMPARE(delete_book(folder.path(u"k6はなこ.dat"_qs)).status, BookChange::Status::Saved);
    QVERIFY(!folder.exists(u"k6はなこ.dat"_qs));
    // Deleting a book that is already gone still counts as Saved.
    QCOMPARE(delete_book(folder.path(u"k6はなこ.dat"_qs)).status, BookChange::Status::Saved);

    // A folder that is not there: nothing is made, and the words say which folder.
    const QString away = folder.path(u"server"_qs);
    // Appending into a folder that does not exist fails, names that folder in its detail, and
    // creates no folder.
    const BookChange failed = append_lesson(QDir(away).filePath("kanji26.dat"), record(1));
    QCOMPARE(failed.status, BookChange::Status::Failed);
    QVERIFY(failed.written.detail.contains(away));
    QVERIFY(!folder.exists(u"server"_qs));
}

void TestGradeBookChange::busy_book_is_left_alone() {
    ProgramFolder folder;
    const QString path = folder.path("kanji26.dat");
    write_book(folder, "kanji26.dat", 2);
    const QByteArray before = folder.bytes("kanji26.dat");
    // The test holds the book's lock itself, as another machine would, before any change runs.
    FileLock other_machine(path);
    QCOMPARE(other_machine.acquire(), FileLock::Status::Locked);
    // A held lock turns both append and erase into Busy, and the file's bytes stay as they were.
    QCOMPARE(append_lesson(path, record(3)).status, BookChange::Status::Busy);
    QCOMPARE(erase_book(path).status, BookChange::Status::Busy);
    QCOMPARE(folder.bytes("kanji26.dat"), before);
}

QTEST_MAIN(TestGradeBookChange)
#include "test_gradebookchange.moc"
