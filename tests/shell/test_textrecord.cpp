/*
 * Checks, row by row, how TextRecordReader splits a text into quoted, bare, numeric and boolean
 * items, how TextRecordWriter lays out write and print statements, and how the cp932 encoder and
 * the writer's save treat characters and texts that cannot be stored or would not read back whole.
 * Each slot ending in _data fills a table, and the slot of the same name without it runs once for
 * each row, fetching the columns by name. read_all turns a reader's answers into strings, so one
 * QCOMPARE checks a whole row. Saves go into a ProgramFolder, where a file written first shows
 * that a refused or failed save leaves the old bytes in place.
 */
#include "programfolder.h"
#include "shell/textrecord.h"

#include <QTest>

class TestTextRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reads_items_data();
    void reads_items();
    void writes_statements();
    void encodes_jis_forms_as_their_twins_data();
    void encodes_jis_forms_as_their_twins();
    void refuses_unstorable_characters_data();
    void refuses_unstorable_characters();
    void undecodable_bytes_fail_the_read_data();
    void undecodable_bytes_fail_the_read();
    void write_failure_keeps_the_old_file();
    void refuses_texts_that_would_read_back_cut_data();
    void refuses_texts_that_would_read_back_cut();
};

// Each read of the sequence is t (text), i (Integer) or b (Boolean); its result is written as the
// text read, the number, TRUE/FALSE, or "-" when the read fails.
static QStringList read_all(const QString &text, const QString &sequence) {
    TextRecordReader reader(text);
    QStringList results;
    // Each character of the sequence makes one read, in order, from the same reader, so the
    // reader's place carries from one read to the next; any character other than t or i asks for a
    // boolean.
    for (QChar kind : sequence) {
        if (kind == u't') {
            const std::optional<QString> item = reader.read_text();
            results << (item ? *item : QStringLiteral("-"));
        } else if (kind == u'i') {
            const std::optional<qint16> item = reader.read_integer();
            results << (item ? QString::number(*item) : QStringLiteral("-"));
        } else {
            const std::optional<bool> item = reader.read_boolean();
            results << (item ? (*item ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                             : QStringLiteral("-"));
        }
    }
    return results;
}

void TestTextRecord::reads_items_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QStringList>("expected");

    // The three kinds of item on one comma-separated line, ended by CR LF.
    QTest::newRow("one line") << "\"a\",12,#TRUE#\r\n"
                              << "tib" << QStringList{"a", "12", "TRUE"};
    QTest::newRow("items across lines") << "\"a\"\r\n12\r\n#FALSE#\r\n"
                                        << "tib" << QStringList{"a", "12", "FALSE"};
    // Items of different kinds on one line are taken one by one in the order the sequence asks for
    // them.
    QTest::newRow("items joined on one line")
        << "9,\"かわであそぶ\",\"川\",1,2\r\n"
        << "ittii" << QStringList{"9", "かわであそぶ", "川", "1", "2"};
    // A comma inside quotes belongs to the text, so the first item keeps it and the second item
    // still follows.
    QTest::newRow("quoted comma") << "\"C:\\a,b\",\"ＭＳ 明朝\"\r\n"
                                  << "tt" << QStringList{"C:\\a,b", "ＭＳ 明朝"};
    // A number printed with a space on either side is trimmed before it is read, and a bare line
    // is read as a text.
    QTest::newRow("print style") << " 2 \r\nたろう\r\nはなこ\r\n"
                                 << "itt" << QStringList{"2", "たろう", "はなこ"};
    QTest::newRow("negative print style") << "-3 \r\n"
                                          << "i" << QStringList{"-3"};
    // Spaces around a bare item are dropped, both for a text and for a number.
    QTest::newRow("spaces before and after bare items") << "   abc  ,  7  \r\n"
                                                        << "ti" << QStringList{"abc", "7"};
    QTest::newRow("spaces inside quotes kept") << "\"  a b  \"\r\n"
                                               << "t" << QStringList{"  a b  "};
    QTest::newRow("empty quoted string") << "\"\"\r\n\"x\"\r\n"
                                         << "tt" << QStringList{"", "x"};
    QTest::newRow("lone line feeds") << "1\n2\n"
                                     << "ii" << QStringList{"1", "2"};
    // read_integer gives a qint16, so 32767 and -32768 are the ends of its range; one past either
    // end fails the read rather than wrapping.
    QTest::newRow("16-bit limits") << "32767,-32768\r\n"
                                   << "ii" << QStringList{"32767", "-32768"};
    QTest::newRow("16-bit overflow") << "32768\r\n"
                                     << "i" << QStringList{"-"};
    QTest::newRow("16-bit underflow") << "-32769\r\n"
                                      << "i" << QStringList{"-"};
    // An item that only starts with digits fails as a whole; no partial number is taken.
    QTest::newRow("not a number") << "1a,x\r\n"
                                  << "i" << QStringList{"-"};
    QTest::newRow("empty item is no number") << ",5\r\n"
                                             << "i" << QStringList{"-"};
    // Once the items run out, every further read fails, whatever kind it asks for.
    QTest::newRow("missing items") << "1\r\n"
                                   << "iit" << QStringList{"1", "-", "-"};
    QTest::newRow("empty file") << ""
                                << "t" << QStringList{"-"};
    // A quote that is never closed fails the read instead of running to the end of the line.
    QTest::newRow("unterminated quote") << "\"abc\r\n"
                                        << "t" << QStringList{"-"};
    // The word between the # marks is matched without regard to case.
    QTest::newRow("boolean case") << "#true#,#False#\r\n"
                                  << "bb" << QStringList{"TRUE", "FALSE"};
    // Neither a bare word without # marks nor a quoted text holding them counts as a boolean.
    QTest::newRow("not a boolean") << "True,\"#TRUE#\"\r\n"
                                   << "bb" << QStringList{"-", "-"};
}

void TestTextRecord::reads_items() {
    QFETCH(QString, text);
    QFETCH(QString, sequence);
    QFETCH(QStringList, expected);
    QCOMPARE(read_all(text, sequence), expected);
}

// write() takes a list of mixed values and lays them on one CR LF line, separated by commas: texts
// in quotes, booleans between # marks, integers bare. print_number writes a space before a number
// that is not negative, or its minus sign in that place, and a space after it; print_text writes
// the text bare on its own line.
void TestTextRecord::writes_statements() {
    TextRecordWriter writer;
    writer.write({QStringLiteral("app_path"), QStringLiteral("ＭＳ 明朝"), true, false});
    writer.write({qint16(-5), 0, QStringLiteral("a,b")});
    writer.print_number(0);
    writer.print_number(12);
    writer.print_number(-3);
    writer.print_text(QStringLiteral("たろう"));
    // In the read back below, the second item, a quoted text, is asked for as a boolean and gives
    // "-", yet the next boolean read gets #TRUE#, so a failed read still moves past its item.
    QCOMPARE(writer.text(), QStringLiteral("\"app_path\",\"ＭＳ 明朝\",#TRUE#,#FALSE#\r\n"
                                           "-5,0,\"a,b\"\r\n"
                                           " 0 \r\n 12 \r\n-3 \r\nたろう\r\n"));

    // What was written reads back item for item.
    QCOMPARE(read_all(writer.text(), "tbbbiitiiit"),
             (QStringList{"app_path", "-", "TRUE", "FALSE", "-5", "0", "a,b", "0", "12", "-3",
                          "たろう"}));
}

// Each row pairs a text with the bytes cp932::encode must give; the wave dash and the fullwidth
// tilde rows expect the same two bytes.
void TestTextRecord::encodes_jis_forms_as_their_twins_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("kana and kanji") << "かわ川" << QByteArray("\x82\xa9\x82\xed\x90\xec");
    QTest::newRow("wave dash") << "\u301C" << QByteArray("\x81\x60");
    QTest::newRow("fullwidth tilde") << "\uFF5E" << QByteArray("\x81\x60");
    QTest::newRow("double vertical line") << "\u2016" << QByteArray("\x81\x61");
    QTest::newRow("minus sign") << "\u2212" << QByteArray("\x81\x7c");
    QTest::newRow("em dash") << "\u2014" << QByteArray("\x81\x5c");
    QTest::newRow("cent sign") << "\u00A2" << QByteArray("\x81\x91");
    QTest::newRow("pound sign") << "\u00A3" << QByteArray("\x81\x92");
    QTest::newRow("not sign") << "\u00AC" << QByteArray("\x81\xca");
    // ASCII letters, digits and half-width kana take one byte each.
    QTest::newRow("ascii and half-width kana") << "a1ｱ" << QByteArray("a1\xb1");
}

void TestTextRecord::encodes_jis_forms_as_their_twins() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // value_or puts a marker in place of a refused encoding, so a refusal fails the comparison
    // with readable output.
    QCOMPARE(cp932::encode(text).value_or(QByteArray("(unstorable)")), bytes);
    // An empty string from first_unstorable means every character of the text has a cp932 form.
    QCOMPARE(cp932::first_unstorable(text), QString());
}

// Texts holding a character with no cp932 form; culprit is the first such character, and for the
// emoji it is the whole two-unit surrogate pair.
void TestTextRecord::refuses_unstorable_characters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("culprit");
    QTest::newRow("accented letter") << "café"
                                     << "é";
    QTest::newRow("emoji") << "はな😀び"
                           << "😀";
    QTest::newRow("hangul") << "川한"
                            << "한";
    QTest::newRow("yen sign") << "100¥"
                              << "¥";
}

void TestTextRecord::refuses_unstorable_characters() {
    QFETCH(QString, text);
    QFETCH(QString, culprit);
    // A refused encoding is an empty optional, not a partial byte array.
    QVERIFY(!cp932::encode(text));
    QCOMPARE(cp932::first_unstorable(text), culprit);

    // Saving reports the character and leaves the file that was there untouched.
    ProgramFolder folder;
    folder.write("x.dat", "old\r\n");
    TextRecordWriter writer;
    // write() accepts the text; the refusal comes only when the writer saves, with status
    // Unstorable and the character in result.unstorable.
    writer.write({text});
    const WriteResult result = writer.save(folder.path("x.dat"));
    QCOMPARE(result.status, WriteResult::Status::Unstorable);
    QCOMPARE(result.unstorable, culprit);
    QCOMPARE(folder.bytes("x.dat"), QByteArray("old\r\n"));
}

void TestTextRecord::undecodable_bytes_fail_the_read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("byte never used") << QByteArray("\"a\xff\"\r\n");
    // Each row holds bytes that cannot be decoded, and any one of them makes the whole file fail
    // to load, even after a complete line.
    QTest::newRow("lead byte at the end") << QByteArray("\"a\"\r\n\x82");
    QTest::newRow("lead byte without a valid trail") << QByteArray("\"\x82\x20\"\r\n");
    QTest::newRow("unassigned double-byte code") << QByteArray("\"\x85\x40\"\r\n");
}

void TestTextRecord::undecodable_bytes_fail_the_read() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    folder.write("bad.dat", bytes);
    // from_file gives an empty optional both for bytes it cannot decode and for a file that does
    // not exist, so the result alone does not tell the two apart.
    QVERIFY(!TextRecordReader::from_file(folder.path("bad.dat")));
    QVERIFY(!TextRecordReader::from_file(folder.path("missing.dat")));
}

void TestTextRecord::write_failure_keeps_the_old_file() {
    ProgramFolder folder;
    TextRecordWriter writer;
    writer.write({QStringLiteral("new")});

    // The first save creates the file, which holds the writer's text as bytes.
    QVERIFY(writer.save(folder.path("x.dat")).ok());
    QCOMPARE(folder.bytes("x.dat"), QByteArray("\"new\"\r\n"));

    // A parent folder that does not exist makes the save fail, and detail carries a message saying
    // why.
    const WriteResult result = writer.save(folder.path("no such folder/x.dat"));
    QCOMPARE(result.status, WriteResult::Status::Failed);
    QVERIFY(!result.detail.isEmpty());

    // A folder that cannot be written to: the old file stays whole.
    folder.write("y.dat", "old\r\n");
    // Only read and search are left to the owner, so no new file can be made in the folder.
    QFile::setPermissions(folder.dir().absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
    // A process that may write anyway, such as one running as root, makes the probe file; the
    // check is then skipped, since the refusal it needs would not happen.
    const bool root = QFile(folder.path("probe")).open(QIODevice::WriteOnly);
    if (!root) {
        QCOMPARE(writer.save(folder.path("y.dat")).status, WriteResult::Status::Failed);
        QCOMPARE(folder.bytes("y.dat"), QByteArray("old\r\n"));
    }
    // Write permission is given back whether or not the check ran.
    QFile::setPermissions(folder.dir().absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestTextRecord::refuses_texts_that_would_read_back_cut_data() {
    // Rows whose culprit is empty must save and read back unchanged; the others name the character
    // the save must report. Inside quotes only a quote is refused, while line ends, commas and
    // edge spaces survive; bare, a comma, a line feed, a space or tab at either edge, or a leading
    // quote are refused.
    QTest::addColumn<bool>("bare"); // a print line, else a quoted item of a write statement
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("culprit"); // empty: written and read back whole
    QTest::newRow("quoted: quote") << false << "a\"b"
                                   << "\"";
    QTest::newRow("quoted: line ends") << false << "a\r\nb\n" << QString();
    QTest::newRow("quoted: comma and edge spaces") << false << " a,b\t" << QString();
    QTest::newRow("bare: comma") << true << "a,b"
                                 << ",";
    QTest::newRow("bare: line feed") << true << "a\nb"
                                     << "\n";
    QTest::newRow("bare: leading space") << true << " ab"
                                         << " ";
    QTest::newRow("bare: trailing tab") << true << "ab\t"
                                        << "\t";
    QTest::newRow("bare: leading quote") << true << "\"ab"
                                         << "\"";
    QTest::newRow("bare: inner space and quote") << true << "a b\"c" << QString();
    QTest::newRow("bare: empty") << true << "" << QString();
}

// A writer never writes a text that its reader would read back cut: the save is refused with the
// character, and the file keeps what it held.
void TestTextRecord::refuses_texts_that_would_read_back_cut() {
    QFETCH(bool, bare);
    QFETCH(QString, text);
    QFETCH(QString, culprit);
    TextRecordWriter writer;
    if (bare)
        writer.print_text(text);
    else
        writer.write({text});
    // A second statement follows, so a text that read back cut would also shift the next read, and
    // the check reads both.
    writer.write({QStringLiteral("after")});

    ProgramFolder folder;
    folder.write("x.dat", "old\r\n");
    const WriteResult result = writer.save(folder.path("x.dat"));
    if (culprit.isEmpty()) {
        QVERIFY(result.ok());
        // The writer's own text is read back, not the saved file.
        QCOMPARE(read_all(writer.text(), "tt"), (QStringList{text, "after"}));
        return;
    }
    QCOMPARE(result.status, WriteResult::Status::Unstorable);
    QCOMPARE(result.unstorable, culprit);
    // The writer itself reports the same character and gives no bytes at all, so a refused text
    // never reaches the file.
    QCOMPARE(writer.unstorable(), culprit);
    QVERIFY(!writer.bytes());
    QCOMPARE(folder.bytes("x.dat"), QByteArray("old\r\n"));
}

QTEST_GUILESS_MAIN(TestTextRecord)
#include "test_textrecord.moc"
