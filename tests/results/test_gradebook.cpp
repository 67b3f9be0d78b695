/*
 * Tests the grade book file functions on their own: the file name rule, turning a lesson into a
 * record, saving exact bytes and reading them back, and how empty, missing, unreadable and
 * over-full books are handled. Saving and reading are checked against each other, so a format
 * change must keep both sides in step. Each slot builds its own ProgramFolder and reaches files
 * only through it, so no file carries over from one slot to the next. The last slot checks the
 * table columns that grid_columns derives from grade_grid_format.
 */
#include "programfolder.h"
#include "results/gradebook.h"

#include <QTest>

class TestGradeBook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void file_name_rule_data();
    void file_name_rule();
    void records_of_a_lesson_data();
    void records_of_a_lesson();
    void writes_exact_bytes_and_reads_them_back();
    void empty_book_data();
    void empty_book();
    void unreadable_book_data();
    void unreadable_book();
    void appends_up_to_the_limit_data();
    void appends_up_to_the_limit();
    void erased_and_new_books();
    void grid_columns_from_the_format();
};

// A book of n records, told apart by their number.
static GradeBook book_of(int n) {
    GradeBook book;
    for (int i = 1; i <= n; ++i)
        book.records.append({QStringLiteral("なまえ%1").arg(i), QStringLiteral("26/04/02"),
                             QStringLiteral("６年"), QStringLiteral("よむ,test%1").arg(i),
                             QStringLiteral("%1点").arg(i % 11 * 10)});
    return book;
}

void TestGradeBook::file_name_rule_data() {
    QTest::addColumn<bool>("personal_grade_book");
    QTest::addColumn<QString>("learner_name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shared") << false << QString() << "kanji26.dat";
    // The shared book's name ignores the learner name entirely, even when state still holds one.
    QTest::newRow("shared, a name left over") << false << "たろう"
                                              << "kanji26.dat";
    QTest::newRow("learner") << true << "たろう"
                             << "k6たろう.dat";
}

void TestGradeBook::file_name_rule() {
    QFETCH(bool, personal_grade_book);
    QFETCH(QString, learner_name);
    // QTEST takes the expected name straight from the "expected" column of the row.
    QTEST(grade_file_name(personal_grade_book, learner_name), "expected");
}

void TestGradeBook::records_of_a_lesson_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("right_answers");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("score");
    // The score is right answers times ten with 点 after it: 7 right gives 70点. The date is a
    // two-digit year, month and day.
    QTest::newRow("no right answer") << QDate(2026, 4, 2) << 0 << "26/04/02"
                                     << "0点";
    QTest::newRow("all right") << QDate(2026, 12, 31) << 10 << "26/12/31"
                               << "100点";
    // A year whose last two digits are 01 must still be written with its leading zero, so the date
    // keeps its fixed width.
    QTest::newRow("year 2001 keeps its day") << QDate(2001, 4, 2) << 7 << "01/04/02"
                                             << "70点";
}

void TestGradeBook::records_of_a_lesson() {
    QFETCH(QDate, today);
    QFETCH(int, right_answers);
    QFETCH(QString, date);
    QFETCH(QString, score);
    // Name, school year and lesson description pass into the record unchanged; only the date and
    // the score are derived.
    const GradeRecord record =
        lesson_record(QStringLiteral("たろう"), today, QStringLiteral("３年"),
                      QStringLiteral("かく,漢字1"), right_answers);
    QCOMPARE(record, (GradeRecord{QStringLiteral("たろう"), date, QStringLiteral("３年"),
                                  QStringLiteral("かく,漢字1"), score}));
}

void TestGradeBook::writes_exact_bytes_and_reads_them_back() {
    ProgramFolder folder;
    GradeBook book;
    // An empty name is still written, as an empty quoted field.
    book.records.append({QString(), QStringLiteral("26/04/02"), QStringLiteral("１年"),
                         QStringLiteral("よむ,test1"), QStringLiteral("80点")});
    const std::optional<WriteResult> written = save_grade_book(folder.path("kanji26.dat"), book);
    QVERIFY(written && written->ok());
    // The layout on disk: a count line, then each of the five fields quoted on a line of its own,
    // every line ended by CR LF, all encoded in code page 932.
    QCOMPARE(
        folder.bytes("kanji26.dat"),
        cp932_bytes(QStringLiteral("1\r\n\"\"\r\n\"26/04/02\"\r\n\"１年\"\r\n\"よむ,test1\"\r\n"
                                   "\"80点\"\r\n")));

    // 37 records run the score cycle past 11 more than once, so records 11, 22 and 33 read back as
    // 0点.
    const GradeBook many = book_of(37);
    QVERIFY(save_grade_book(folder.path("kanji26.dat"), many)->ok());
    const GradeBookRead read = read_grade_book(folder.path("kanji26.dat"));
    QCOMPARE(read.status, GradeBookRead::Status::Read);
    QCOMPARE(read.book, many);
}

void TestGradeBook::empty_book_data() {
    QTest::addColumn<QByteArray>("bytes");
    // All three spellings of an empty book must read as Read with no records; erase and create
    // write two of them.
    QTest::newRow("plain") << QByteArray("0\r\n");
    QTest::newRow("print style") << QByteArray(" 0 \r\n");
    QTest::newRow("no line end") << QByteArray("0");
}

void TestGradeBook::empty_book() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    folder.write("k6たろう.dat", bytes);
    const GradeBookRead read = read_grade_book(folder.path("k6たろう.dat"));
    QCOMPARE(read.status, GradeBookRead::Status::Read);
    QCOMPARE(read.book.record_count(), 0);

    // A file that is not there is Missing rather than Unreadable, and still gives an empty book.
    const GradeBookRead missing = read_grade_book(folder.path("k6はなこ.dat"));
    QCOMPARE(missing.status, GradeBookRead::Status::Missing);
    QCOMPARE(missing.book.record_count(), 0);
}

void TestGradeBook::unreadable_book_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("count not a number") << QByteArray("abc\r\n");
    QTest::newRow("negative count") << QByteArray("-1\r\n");
    // 101 is one above the 100 records a file may hold, so that count alone makes the book
    // unreadable.
    QTest::newRow("more than the file may hold") << QByteArray("101\r\n");
    // The count promises one record, but only two of its five fields follow.
    QTest::newRow("a record short") << cp932_bytes(QStringLiteral("1\r\n\"\"\r\n\"26/04/02\"\r\n"));
    QTest::newRow("bytes not code page 932") << QByteArray("1\r\n\"\x82\"\r\n");
}

void TestGradeBook::unreadable_book() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    folder.write("kanji26.dat", bytes);
    const GradeBookRead read = read_grade_book(folder.path("kanji26.dat"));
    QCOMPARE(read.status, GradeBookRead::Status::Unreadable);
    // An unreadable book gives no records at all, never the part that could be read.
    QCOMPARE(read.book.record_count(), 0);
}

void TestGradeBook::appends_up_to_the_limit_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("saved");
    QTest::newRow("99 takes the 100th") << 99 << true;
    // At 100 records the save is refused and the 101st exists only in memory.
    QTest::newRow("100 keeps the 101st in memory only") << 100 << false;
}

void TestGradeBook::appends_up_to_the_limit() {
    QFETCH(int, before);
    QFETCH(bool, saved);
    ProgramFolder folder;
    const QString path = folder.path("kanji26.dat");
    QVERIFY(save_grade_book(path, book_of(before))->ok());
    // Kept so that a refused save can be shown to leave the file byte for byte as it was.
    const QByteArray old_bytes = folder.bytes("kanji26.dat");

    GradeBook book = read_grade_book(path).book;
    // Ten right answers make the new record score 100点, the value checked after a successful save.
    book.records.append(::lesson_record({}, QDate(2026, 4, 2), QStringLiteral("６年"),
                                        QStringLiteral("かく,last"), 10));
    QCOMPARE(book.record_count(), before + 1);
    const std::optional<WriteResult> written = save_grade_book(path, book);
    // save_grade_book returns no result at all when the book holds more than the limit, and writes
    // nothing.
    QCOMPARE(written.has_value(), saved);
    if (saved) {
        QVERIFY(written->ok());
        const GradeBookRead read = read_grade_book(path);
        QCOMPARE(read.book.record_count(), 100);
        QCOMPARE(read.book.records.last().score, QStringLiteral("100点"));
    } else {
        QCOMPARE(folder.bytes("kanji26.dat"), old_bytes);
    }
}

void TestGradeBook::erased_and_new_books() {
    ProgramFolder folder;
    QVERIFY(save_grade_book(folder.path("kanji26.dat"), book_of(3))->ok());
    // Erasing leaves the plain empty form, while a new learner's book gets the form padded with
    // spaces.
    QVERIFY(erase_grade_book(folder.path("kanji26.dat")).ok());
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
    QVERIFY(create_learner_book(folder.path("k6たろう.dat")).ok());
    QCOMPARE(folder.bytes("k6たろう.dat"), QByteArray(" 0 \r\n"));

    // A record that code page 932 cannot hold is refused, and the book stays as it was.
    GradeBook book = book_of(1);
    // This name cannot be encoded in code page 932, so the whole save is refused with Unstorable.
    book.records[0].name = QStringLiteral("😀");
    const std::optional<WriteResult> written = save_grade_book(folder.path("kanji26.dat"), book);
    QCOMPARE(written->status, WriteResult::Status::Unstorable);
    QCOMPARE(folder.bytes("kanji26.dat"), QByteArray("0\r\n"));
}

void TestGradeBook::grid_columns_from_the_format() {
    const QList<GridColumn> columns = grid_columns(grade_grid_format);
    // The format string yields six columns; only the last, the score, is right aligned, and the
    // rest are centred.
    QCOMPARE(columns.size(), 6);
    // Spelled out with \u3000 for the ideographic spaces, so that the widths can be counted.
    const QStringList headers = {
        u"回\u3000数\u3000"_qs,
        u"\u3000\u3000名\u3000\u3000\u3000\u3000前\u3000\u3000\u3000"_qs,
        u"学習した日 "_qs,
        u"学  年  "_qs,
        u"    学 習 し た 内 容 \u3000\u3000   "_qs,
        u"得\u3000点   "_qs,
    };
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(columns[c].header, headers[c]);
        QCOMPARE(columns[c].alignment,
                 (c == 5 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
}

QTEST_GUILESS_MAIN(TestGradeBook)
#include "test_gradebook.moc"
