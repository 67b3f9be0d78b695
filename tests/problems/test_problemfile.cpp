/*
 * Tests for reading, saving and describing problem files. Each test writes a file into a
 * ProgramFolder, either as raw bytes or as text encoded in code page 932, and then calls
 * load_problem_file on a ProblemSet. The failure and short-count tests first mark every entry with
 * a value that no file supplies, so any slot a load writes shows up when the set is compared. The
 * save tests compare the exact bytes written and then load them back. The describe_lesson rows
 * also pass each description through TextRecordWriter and TextRecordReader.
 */
#include "problems/problemfile.h"
#include "programfolder.h"

#include <QTest>

class TestProblemFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loads_a_full_set_into_the_chosen_table();
    void short_count_leaves_later_entries_alone();
    void failed_loads_leave_the_set_as_it_was_data();
    void failed_loads_leave_the_set_as_it_was();
    void line_structure_plays_no_part();
    void saves_exact_bytes_and_reads_them_back();
    void save_refuses_unstorable_text();
    void describe_lesson_data();
    void describe_lesson();
};

// A full set of ten sentences "もんだいN" with the answer "問N", position N and length 2.
static QString full_file() {
    // The header count is the last index, so 9 promises ten records; each record is a quoted
    // sentence, a quoted answer, a position and a length, ending in CRLF.
    QString text = QStringLiteral("9\r\n");
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("\"もんだい%1\",\"問%1\",%2,2\r\n").arg(i).arg(i % 9 + 1);
    return text;
}

// A set whose every entry is marked, so that a test sees which entries a load touched.
static ProgramFolder &marked(ProgramFolder &folder) {
    for (int i = 0; i < 10; ++i) {
        // The values old, kaki, yomi, 70+i and 80+i never occur in a generated file, so a slot
        // that still holds one was left alone by the load.
        folder.state.sentences[i] = QStringLiteral("old%1").arg(i);
        folder.state.answers_for_writing[i] = QStringLiteral("kaki%1").arg(i);
        folder.state.answers_for_reading[i] = QStringLiteral("yomi%1").arg(i);
        folder.state.word_positions[i] = qint16(70 + i);
        folder.state.word_lengths[i] = qint16(80 + i);
    }
    // 7 differs from both counts used here (9 and 4), so a load that ignores the header is caught.
    folder.state.last_index = 7;
    return folder;
}

void TestProblemFile::loads_a_full_set_into_the_chosen_table() {
    ProgramFolder folder;
    folder.write_cp932("test1.ka6", full_file());

    // The set is marked again before each load, so the second load's untouched check does not see
    // values left by the first.
    marked(folder);
    // With AnswerTable::Reading the answers go into answers_for_reading, and answers_for_writing
    // keeps its marks.
    QVERIFY(load_problem_file(folder.state, folder.path("test1.ka6"), AnswerTable::Reading));
    QCOMPARE(folder.state.last_index, 9);
    QCOMPARE(folder.state.sentences[3], QStringLiteral("もんだい3"));
    QCOMPARE(folder.state.answers_for_reading[9], QStringLiteral("問9"));
    QCOMPARE(folder.state.word_positions[9], 1);
    QCOMPARE(folder.state.word_lengths[0], 2);
    QCOMPARE(folder.state.answers_for_writing[5], QStringLiteral("kaki5")); // untouched

    marked(folder);
    QVERIFY(load_problem_file(folder.state, folder.path("test1.ka6"), AnswerTable::Writing));
    QCOMPARE(folder.state.answers_for_writing[5], QStringLiteral("問5"));
    QCOMPARE(folder.state.answers_for_reading[5], QStringLiteral("yomi5")); // untouched
}

void TestProblemFile::short_count_leaves_later_entries_alone() {
    ProgramFolder folder;
    // A header of 4 means last_index 4, so exactly five records are read and entries 5 to 9 must
    // keep their marks.
    QString text = QStringLiteral("4\r\n");
    for (int i = 0; i < 5; ++i)
        text += QStringLiteral("\"ぶん%1\",\"字\",1,2\r\n").arg(i);
    folder.write_cp932("five.ka6", text);
    marked(folder);

    QVERIFY(load_problem_file(folder.state, folder.path("five.ka6"), AnswerTable::Writing));
    QCOMPARE(folder.state.last_index, 4);
    QCOMPARE(folder.state.sentences[4], QStringLiteral("ぶん4"));
    for (int i = 5; i < 10; ++i) {
        QCOMPARE(folder.state.sentences[i], QStringLiteral("old%1").arg(i));
        QCOMPARE(folder.state.answers_for_writing[i], QStringLiteral("kaki%1").arg(i));
        QCOMPARE(folder.state.word_positions[i], qint16(70 + i));
        QCOMPARE(folder.state.word_lengths[i], qint16(80 + i));
    }
}

void TestProblemFile::failed_loads_leave_the_set_as_it_was_data() {
    // Each row is raw bytes written unchanged; the "(missing)" sentinel means no file is written
    // at all.
    QTest::addColumn<QByteArray>("bytes"); // "(missing)": no file
    const QByteArray full = cp932_bytes(full_file());
    QTest::newRow("missing file") << QByteArray("(missing)");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("count 9 with nine records")
        << full.left(full.lastIndexOf(cp932_bytes("\"もんだい9")));
    // Eleven records are present, but a count of 10 would put last_index past 9, so the load fails
    // anyway.
    QTest::newRow("count 10") << QByteArray("10") + full.mid(1) + "\"x\",\"y\",1,1\r\n";
    // full.mid(1) drops only the leading "9" and keeps the rest, so only the count differs from a
    // good file.
    QTest::newRow("count 99") << QByteArray("99") + full.mid(1);
    QTest::newRow("count -1") << QByteArray("-1") + full.mid(1);
    // -32768 is the smallest qint16, checked so that a negative count is refused even at the
    // type's limit.
    QTest::newRow("count -32768") << QByteArray("-32768") + full.mid(1);
    QTest::newRow("count not a number") << QByteArray("nine") + full.mid(1);
    // Only the position field of the record with position 4 is changed, to a non-number.
    QTest::newRow("position not a number")
        << QByteArray(full).replace("\"\x96\xe2\x33\",4,2", "\"\x96\xe2\x33\",x,2");
    // 40000 is above 32767, the largest qint16, so the length cannot be stored.
    QTest::newRow("length out of range")
        << QByteArray(full).replace("\"\x96\xe2\x33\",4,2", "\"\x96\xe2\x33\",4,40000");
    // A 0xff byte is placed right after the header, inside data the row marks as not code page
    // 932.
    QTest::newRow("not code page 932") << QByteArray(full).replace("9\r\n", "9\r\n\xff");
}

void TestProblemFile::failed_loads_leave_the_set_as_it_was() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    if (bytes != "(missing)")
        folder.write("bad.ka6", bytes);
    marked(folder);
    // The copy is taken after marking, so the comparison proves the failed load wrote nothing.
    const ProblemSet before = folder.state;

    QVERIFY(!load_problem_file(folder.state, folder.path("bad.ka6"), AnswerTable::Writing));
    // The cast limits the comparison to the ProblemSet part of the folder's state.
    QVERIFY(static_cast<const ProblemSet &>(folder.state) == before);
    QVERIFY(folder.state.last_index <= 9);
}

void TestProblemFile::line_structure_plays_no_part() {
    ProgramFolder folder;
    QString joined = full_file();
    // Every CRLF becomes a comma, so the whole file is a single line.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral(","));
    QString split = full_file();
    // Every comma becomes a CRLF, so each field sits on a line of its own.
    split.replace(u',', QStringLiteral("\r\n"));
    // The extra record after the tenth must be ignored, since only the counted records are read.
    folder.write_cp932("a.ka6", full_file() + QStringLiteral("\"trailing\",1\r\n"));
    folder.write_cp932("b.ka6", joined);
    folder.write_cp932("c.ka6", split);

    ProblemSet a, b, c;
    QVERIFY(load_problem_file(a, folder.path("a.ka6"), AnswerTable::Writing));
    QVERIFY(load_problem_file(b, folder.path("b.ka6"), AnswerTable::Writing));
    QVERIFY(load_problem_file(c, folder.path("c.ka6"), AnswerTable::Writing));
    // Equal sets show that commas and line breaks both work as field separators, and that reading
    // stops after the counted records.
    QVERIFY(a == b);
    QVERIFY(a == c);
}

void TestProblemFile::saves_exact_bytes_and_reads_them_back() {
    ProgramFolder folder;
    ProblemSet set;
    set.last_index = 9;
    for (int i = 0; i < 10; ++i) {
        set.sentences[i] =
            i == 0 ? QStringLiteral("かわであそぶ") : QStringLiteral("ぶん〜%1").arg(i);
        set.answers_for_writing[i] = i == 0 ? QStringLiteral("川") : QStringLiteral("字");
        // Positions run 1 to 8 and then 0 for entry 9; the saver writes them exactly as they are.
        set.word_positions[i] = i == 0 ? 1 : qint16(i % 9);
        set.word_lengths[i] = 2;
    }
    QVERIFY(store_problem_file(set, folder.path("set.ka6")).ok());

    // The header line comes first, then each record with quoted text fields, comma-separated
    // numbers and CRLF.
    QByteArray expected =
        "9\r\n\"\x82\xa9\x82\xed\x82\xc5\x82\xa0\x82\xbb\x82\xd4\",\"\x90\xec\",1,2\r\n";
    for (int i = 1; i < 10; ++i)
        expected += "\"\x82\xd4\x82\xf1\x81\x60" + QByteArray::number(i) + "\",\"\x8e\x9a\"," +
                    QByteArray::number(i % 9) + ",2\r\n";
    QCOMPARE(folder.bytes("set.ka6"), expected);

    ProblemSet back;
    QVERIFY(load_problem_file(back, folder.path("set.ka6"), AnswerTable::Writing));
    for (QString &sentence : set.sentences)
        sentence.replace(u'〜', u'～'); // stored as code page 932's twin
    QCOMPARE(back.sentences, set.sentences);
    QCOMPARE(back.answers_for_writing, set.answers_for_writing);
    QCOMPARE(back.word_positions, set.word_positions);
    QCOMPARE(back.word_lengths, set.word_lengths);
}

void TestProblemFile::save_refuses_unstorable_text() {
    ProgramFolder folder;
    ProblemSet set;
    set.last_index = 9;
    // é has no code page 932 form, so the whole save must be refused.
    set.sentences[4] = QStringLiteral("caféにいく");
    const WriteResult result = store_problem_file(set, folder.path("set.ka6"));
    QCOMPARE(result.status, WriteResult::Status::Unstorable);
    // The result names the first character that could not be stored.
    QCOMPARE(result.unstorable, QStringLiteral("é"));
    // A refused save leaves no file behind, not even a partial one.
    QVERIFY(!folder.exists("set.ka6"));
}

void TestProblemFile::describe_lesson_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("writing_mode");
    QTest::addColumn<QString>("expected");
    // The description is the mode word, a comma and the file's base name, with the folder and the
    // .ka6 extension removed.
    QTest::newRow("reading") << "test1.ka6" << false << "よむ,test1";
    QTest::newRow("writing") << "test1.ka6" << true << "かく,test1";
    QTest::newRow("folder dropped")
        << "/srv/もんだい/６年の漢字01.ka6" << true << "かく,６年の漢字01";
    // The grade book keeps the description in a quoted text in code page 932: a name it cannot
    // hold is recorded as close as it can.
    QTest::newRow("double quote as its full-width twin") << "a\"b.ka6" << false << "よむ,a＂b";
    // Each letter missing from the code page becomes one full-width question mark.
    QTest::newRow("letters code page 932 lacks as a stand-in")
        << "café über.ka6" << true << "かく,caf？ ？ber";
    // The emoji is a surrogate pair in UTF-16, but it yields one mark, not two.
    QTest::newRow("a character outside the basic plane as one stand-in")
        << "はな😀び.ka6" << false << "よむ,はな？び";
    QTest::newRow("wave dash as its twin") << "あ〜い.ka6" << false << "よむ,あ～い";
    // The comma stays because the whole description is written as a single quoted text.
    QTest::newRow("comma kept") << "a,b.ka6" << false << "よむ,a,b";
}

void TestProblemFile::describe_lesson() {
    QFETCH(QString, file);
    QFETCH(bool, writing_mode);
    // QTEST compares the result with the row's "expected" column.
    QTEST(::describe_lesson(file, writing_mode), "expected");
    // Whatever the name, the grade book can write the description and read it back whole.
    TextRecordWriter writer;
    // Writing, saving and reading back the description proves the grade book stores it whole.
    writer.write({::describe_lesson(file, writing_mode)});
    ProgramFolder folder;
    QVERIFY(writer.save(folder.path("book.dat")).ok());
    std::optional<TextRecordReader> reader = TextRecordReader::from_file(folder.path("book.dat"));
    QVERIFY(reader);
    QCOMPARE(reader->read_text(), ::describe_lesson(file, writing_mode));
}

QTEST_GUILESS_MAIN(TestProblemFile)
#include "test_problemfile.moc"
