/*
 * Checks the learner list file that read_learner_list and write_learner_list share: a count line
 * padded with spaces, then one code page 932 name per CRLF line. The data-driven cases write bytes
 * into a fresh ProgramFolder, read them back, and compare the status and names. The writer is
 * checked for the exact bytes it produces. It is also checked for refusing any name its own reader
 * would reject, which leaves the old file untouched. learner_name_problem and name_problem_message
 * are checked together against one fixed two-name list, so each row's expected problem depends on
 * that list.
 */
#include "programfolder.h"
#include "results/learnerlist.h"

#include <QTest>

class TestLearnerList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_the_list_data();
    void reads_the_list();
    void writes_print_style();
    void refuses_a_name_it_could_not_read_back_data();
    void refuses_a_name_it_could_not_read_back();
    void name_checks_data();
    void name_checks();
};

void TestLearnerList::reads_the_list_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("names");
    // Statuses are held as int so the column uses a plain type and QTEST compares numbers.
    const auto read = int(LearnerListRead::Status::Read);
    const auto unreadable = int(LearnerListRead::Status::Unreadable);
    // The count may sit between spaces, as the writer puts it. An empty list is just that count
    // line.
    QTest::newRow("empty list") << QByteArray(" 0 \r\n") << read << QStringList();
    QTest::newRow("two names") << cp932_bytes(u" 2 \r\nたろう\r\nTaro Yamada\r\n"_qs) << read
                               << QStringList{u"たろう"_qs, u"Taro Yamada"_qs};
    // A bare count without padding still reads, so the reader accepts more than the writer
    // produces.
    QTest::newRow("plain count") << QByteArray("1\r\nhana\r\n") << read << QStringList{"hana"};
    // A count larger than the names present makes the whole list unreadable. An unreadable read
    // carries no names at all, not even the ones it did find.
    QTest::newRow("a name short") << QByteArray(" 2 \r\nhana\r\n") << unreadable << QStringList();
    QTest::newRow("bad count") << QByteArray("two\r\n") << unreadable << QStringList();
    QTest::newRow("negative count") << QByteArray("-1 \r\n") << unreadable << QStringList();
    // A byte that does not decode as a whole character makes the list unreadable.
    QTest::newRow("bad bytes") << QByteArray(" 1 \r\n\x82\r\n") << unreadable << QStringList();
    // Names are checked on reading too, since each name becomes part of a file name. A name with
    // separators could reach outside the folder.
    QTest::newRow("a name leading out of the folder")
        << QByteArray(" 1 \r\n/../../x\r\n") << unreadable << QStringList();
    // The check ignores case, so Siyou counts as the list's own name and the whole list is
    // refused.
    QTest::newRow("a name whose book is the list itself")
        << QByteArray(" 2 \r\nhana\r\nSiyou\r\n") << unreadable << QStringList();
}

void TestLearnerList::reads_the_list() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    // Each row starts from a fresh folder, so no earlier list can leak in.
    folder.write("k6siyou.dat", bytes);
    const LearnerListRead read = read_learner_list(folder.path("k6siyou.dat"));
    QTEST(int(read.status), "status");
    QTEST(read.names, "names");
}

void TestLearnerList::writes_print_style() {
    ProgramFolder folder;
    // Print style is a count with a space on each side, a CRLF after every line, and names in code
    // page 932.
    QVERIFY(write_learner_list(folder.path("k6siyou.dat"), {u"たろう"_qs, u"はなこ"_qs}).ok());
    QCOMPARE(folder.bytes("k6siyou.dat"), cp932_bytes(u" 2 \r\nたろう\r\nはなこ\r\n"_qs));
    QVERIFY(write_learner_list(folder.path("k6siyou.dat"), {}).ok());
    QCOMPARE(folder.bytes("k6siyou.dat"), QByteArray(" 0 \r\n"));

    // With the file gone the reader reports Missing, which is distinct from Unreadable, and still
    // gives no names.
    QVERIFY(QFile::remove(folder.path("k6siyou.dat")));
    const LearnerListRead missing = read_learner_list(folder.path("k6siyou.dat"));
    QCOMPARE(missing.status, LearnerListRead::Status::Missing);
    QVERIFY(missing.names.isEmpty());
}

void TestLearnerList::refuses_a_name_it_could_not_read_back_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("culprit");
    // The culprit is what the writer reports: the single bad character, or the whole name when it
    // is too long.
    QTest::newRow("NUL") << QString(QChar(u'\0')) << QString(QChar(u'\0'));
    QTest::newRow("slash") << u"a/b"_qs << u"/"_qs;
    QTest::newRow("backslash") << u"a\\b"_qs << u"\\"_qs;
    QTest::newRow("delete") << u"a\x7f"_qs << u"\x7f"_qs;
    // 200 kana are far over the 84 that name_checks already finds too long.
    QTest::newRow("too long") << QString(200, u'あ') << QString(200, u'あ');
}

// A list its own reader would refuse loses every learner, so the writer refuses it instead and
// the list keeps what it held.
void TestLearnerList::refuses_a_name_it_could_not_read_back() {
    QFETCH(QString, name);
    ProgramFolder folder;
    // A list is already on disk, so the test can see it survive the refused write.
    folder.write("k6siyou.dat", " 1 \r\nhana\r\n");
    const WriteResult written =
        write_learner_list(folder.path("k6siyou.dat"), {u"たろう"_qs, name});
    QCOMPARE(written.status, WriteResult::Status::Unstorable);
    QTEST(written.unstorable, "culprit");
    QCOMPARE(folder.bytes("k6siyou.dat"), QByteArray(" 1 \r\nhana\r\n"));
}

void TestLearnerList::name_checks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<NameProblem>("problem");
    QTest::addColumn<QString>("message");
    const QStringList list = {u"たろう"_qs, u"Hana"_qs};
    QTest::newRow("kana") << u"じろう"_qs << NameProblem::None << QString();
    QTest::newRow("inner space") << u"山田 花子"_qs << NameProblem::None << QString();
    // Full-width letters are not folded to ASCII, so they are a different learner from Hana.
    QTest::newRow("wider twin is another learner")
        << u"Ｈａｎａ"_qs << NameProblem::None << QString();
    // The wave dash has a code page 932 twin, so it is accepted even though a different code point
    // is stored.
    QTest::newRow("wave dash stored as its twin")
        << u"a\u301Cb"_qs << NameProblem::None << QString();
    // The screen stays open without a word.
    QTest::newRow("empty") << QString() << NameProblem::Empty << QString();
    // Both separators share one message.
    QTest::newRow("slash") << u"a/b"_qs << NameProblem::PathSeparator
                           << u"名前に「/」や「\\」は使えません。"_qs;
    QTest::newRow("backslash") << u"..\\b"_qs << NameProblem::PathSeparator
                               << u"名前に「/」や「\\」は使えません。"_qs;
    QTest::newRow("tab") << u"a\tb"_qs << NameProblem::ControlCharacter
                         << u"名前に使えない文字が入っています。"_qs;
    // There is no separator here, so a leading dot is what catches "..".
    QTest::newRow("dot first") << u".."_qs << NameProblem::LeadingDot
                               << u"名前を「.」で始めることはできません。"_qs;
    QTest::newRow("space first") << u" hana"_qs << NameProblem::EdgeSpace
                                 << u"名前の前やうしろに空白を入れないでください。"_qs;
    // An ideographic space counts as edge space just as an ASCII space does.
    QTest::newRow("ideographic space last") << u"はな\u3000"_qs << NameProblem::EdgeSpace
                                            << u"名前の前やうしろに空白を入れないでください。"_qs;
    QTest::newRow("comma") << u"a,b"_qs << NameProblem::CommaOrQuote
                           << u"名前に「,」や「\"」は使えません。"_qs;
    QTest::newRow("double quote") << u"a\"b"_qs << NameProblem::CommaOrQuote
                                  << u"名前に「,」や「\"」は使えません。"_qs;
    // The message quotes the character that code page 932 cannot hold.
    QTest::newRow("not in code page 932")
        << u"はな😀"_qs << NameProblem::Unstorable << u"「😀」という文字は名前に使えません。"_qs;
    // 250 ASCII letters make "k6" + name + ".dat" 256 bytes; 84 kana 3 x 84 + 6 = 258.
    QTest::newRow("too long, ascii") << QString(250, u'a') << NameProblem::TooLong
                                     << u"名前が長すぎます。\r短い名前にしてください。"_qs;
    // 2 + 249 + 4 = 255 bytes, the longest file name accepted.
    QTest::newRow("longest ascii") << QString(249, u'a') << NameProblem::None << QString();
    // 83 kana give 3 x 83 + 6 = 255 bytes; 84 is the first count over the limit.
    QTest::newRow("too long, kana") << QString(84, u'あ') << NameProblem::TooLong
                                    << u"名前が長すぎます。\r短い名前にしてください。"_qs;
    // "k6siyou.dat" is the learner list: its book would overwrite the list.
    QTest::newRow("book would be the list") << u"siyou"_qs << NameProblem::ListFile
                                            << u"「siyou」という名前は使えません。\r"
                                               "ほかの名前にしてください。"_qs;
    // Any casing of siyou is refused, so the check ignores case.
    QTest::newRow("book would be the list, capitals")
        << u"SIYOU"_qs << NameProblem::ListFile
        << u"「SIYOU」という名前は使えません。\rほかの名前にしてください。"_qs;
    QTest::newRow("book would be the list, mixed case")
        << u"siYou"_qs << NameProblem::ListFile
        << u"「siYou」という名前は使えません。\rほかの名前にしてください。"_qs;
    // Only the exact name is refused, since a longer one yields a different file.
    QTest::newRow("longer than the list's name") << u"siyou2"_qs << NameProblem::None << QString();
    QTest::newRow("duplicate") << u"たろう"_qs << NameProblem::Duplicate
                               << u"同じ名前はだめです。"_qs;
    // The message quotes the listed spelling, not the typed one.
    QTest::newRow("differs in case") << u"HANA"_qs << NameProblem::DiffersInCase
                                     << u"「Hana」と大文字・小文字だけがちがう名前はだめです。"_qs;
}

void TestLearnerList::name_checks() {
    QFETCH(QString, name);
    // These are the same two names the data rows assume: the kana name for Duplicate, and Hana for
    // the case and width rows.
    const QStringList list = {u"たろう"_qs, u"Hana"_qs};
    const NameProblem problem = learner_name_problem(name, list);
    QTEST(problem, "problem");
    // The message is built from the problem, the typed name and the list together. None and Empty
    // give an empty message.
    QTEST(name_problem_message(problem, name, list), "message");
}

QTEST_GUILESS_MAIN(TestLearnerList)
#include "test_learnerlist.moc"
