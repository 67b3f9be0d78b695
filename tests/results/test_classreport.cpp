/*
 * Checks the CSV output of the class report. csv_field is tested on single values.
 * class_report_csv is tested on a shared book, on a learner with one record and one weak kanji,
 * and on a learner whose book could not be read.
 */
#include "results/classreport.h"

#include <QTest>

class TestClassReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void field_data();
    void field();
    void whole_report();
};

void TestClassReport::field_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "さくら"
                           << "さくら";
    QTest::newRow("empty") << ""
                           << "";
    // A field is quoted when it holds a comma, a quote or a line end, and each inner quote is
    // doubled.
    QTest::newRow("comma") << "よむ,６年の漢字01"
                           << "\"よむ,６年の漢字01\"";
    QTest::newRow("quote") << "a\"b"
                           << "\"a\"\"b\"";
    QTest::newRow("line end") << "a\nb"
                              << "\"a\nb\"";
    // A leading =, +, - or @ gets an apostrophe so that spreadsheets keep the value as text. This
    // value also holds quotes, so it is prefixed first and then quoted.
    QTest::newRow("formula kept as text") << "=HYPERLINK(\"x\")"
                                          << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("plus, minus, at") << "+1"
                                     << "'+1";
    QTest::newRow("minus") << "-1"
                           << "'-1";
    QTest::newRow("at") << "@a"
                        << "'@a";
}

void TestClassReport::field() {
    QFETCH(QString, text);
    QTEST(csv_field(text), "field");
}

void TestClassReport::whole_report() {
    LearnerReport shared;
    shared.book.records.append({{}, u"26/04/01"_qs, u"６年"_qs, u"よむ,01"_qs, u"70点"_qs});
    LearnerReport sakura;
    sakura.learner = u"さくら"_qs;
    sakura.book.records.append(
        {u"さくら"_qs, u"26/04/02"_qs, u"６年"_qs, u"かく,02"_qs, u"90点"_qs});
    sakura.weak.append({u"山"_qs, 2, QDateTime(QDate(2026, 4, 2), QTime(9, 5))});
    LearnerReport broken;
    broken.learner = u"はると"_qs;
    broken.book_read = false;

    const QByteArray csv = class_report_csv({shared, sakura, broken});
    // The report starts with a UTF-8 byte order mark and ends each line with CRLF. The last line's
    // CRLF leaves the empty element at the end of the split.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The shared book is labelled みんなで学習する and numbers its records like a learner's. Weak-kanji
    // rows leave the record columns blank, and an unreadable book gets a single short line.
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split(u"\r\n"_qs);
    QCOMPARE(
        lines,
        (QStringList{u"学習者,種類,回,名前,学習した日,学年,学習した内容,得点,漢字,まちがえた回数,"
                     "さいごにまちがえた日"_qs,
                     u"みんなで学習する,せいせき,1,,26/04/01,６年,\"よむ,01\",70点"_qs,
                     u"さくら,せいせき,1,さくら,26/04/02,６年,\"かく,02\",90点"_qs,
                     u"さくら,にがてな漢字,,,,,,,山,2,2026/04/02 09:05"_qs,
                     u"はると,せいせきが読めません"_qs, u""_qs}));
}

QTEST_GUILESS_MAIN(TestClassReport)
#include "test_classreport.moc"
