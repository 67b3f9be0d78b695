/*
 * Checks that the start of the program, and remove_save_leftovers on its own, delete only regular
 * files named after one of its data files (yomisettei.dat, kirokusettei.dat, kanji26.dat,
 * k6siyou.dat or a k6…dat name) followed by a dot and exactly six letters. Each data row puts one
 * name beside a kept target file, as a file, a folder or a link, and then runs the start over a
 * fresh ProgramFolder. The row says whether the name should then be gone.
 */
#include "programfolder.h"
#include "shell/leftovers.h"
#include "shell/startup.h"

#include <QFile>
#include <QTest>

class TestLeftovers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startup_removes_only_its_own_leftovers_data();
    void startup_removes_only_its_own_leftovers();
    void names_what_it_removed();
};

// The accepted names end in a dot and exactly six letters of either case. "k6.dat.abcdef" shows
// that the text between k6 and .dat may be empty. Rows that differ by one letter, by a digit, by
// the ending or by the leading k6 must survive.
void TestLeftovers::startup_removes_only_its_own_leftovers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder or link
    QTest::addColumn<bool>("removed");
    QTest::newRow("settings file's") << "yomisettei.dat.AbCdEf"
                                     << "file" << true;
    QTest::newRow("results location file's") << "kirokusettei.dat.GhIjKl"
                                             << "file" << true;
    QTest::newRow("shared grade book's") << "kanji26.dat.qwerty"
                                         << "file" << true;
    QTest::newRow("learner list's") << "k6siyou.dat.ZZZZZZ"
                                    << "file" << true;
    QTest::newRow("a learner's book's") << "k6たろう.dat.xYzAbC"
                                        << "file" << true;
    QTest::newRow("the shortest learner's book's") << "k6.dat.abcdef"
                                                   << "file" << true;
    QTest::newRow("only the six letters") << ".abcdef"
                                          << "file" << false;
    QTest::newRow("the settings file itself") << "yomisettei.dat"
                                              << "file" << false;
    QTest::newRow("a learner's book itself") << "k6たろう.dat"
                                             << "file" << false;
    QTest::newRow("five letters") << "kanji26.dat.abcde"
                                  << "file" << false;
    QTest::newRow("seven letters") << "kanji26.dat.abcdefg"
                                   << "file" << false;
    QTest::newRow("digits") << "kanji26.dat.abc123"
                            << "file" << false;
    QTest::newRow("a problem file's") << "mine.ka6.abcdef"
                                      << "file" << false;
    QTest::newRow("another program's file") << "notes.dat.abcdef"
                                            << "file" << false;
    QTest::newRow("not starting with k6") << "xk6a.dat.abcdef"
                                          << "file" << false;
    // A folder or a link with an accepted name is not a regular file, so it must stay.
    QTest::newRow("a folder of that name") << "kanji26.dat.abcdef"
                                           << "folder" << false;
    QTest::newRow("a link of that name") << "kanji26.dat.abcdef"
                                         << "link" << false;
}

void TestLeftovers::startup_removes_only_its_own_leftovers() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    ProgramFolder folder;
    folder.write("target", "kept\r\n");
    // Only a "file" row writes a leftover, and a link points at target so that target's bytes can
    // be checked afterwards.
    if (kind == "file")
        folder.write(name, "leftover\r\n");
    else if (kind == "folder")
        QVERIFY(folder.dir().mkdir(name));
    else
        QVERIFY(QFile::link(folder.path("target"), folder.path(name)));

    Startup startup(folder.services, folder.navigator, folder.dir());
    startup.run();

    // Either test finds a link, whether or not it still reaches target, so a link that was kept is
    // never reported as removed.
    QCOMPARE(QFileInfo(folder.path(name)).exists() || QFileInfo(folder.path(name)).isSymLink(),
             !removed);
    // Target keeps its bytes, so nothing done to the link reached the file it points at.
    QCOMPARE(folder.bytes("target"), QByteArray("kept\r\n"));
    QVERIFY(folder.exists("yomisettei.dat"));
}

// The returned list names only what was deleted, in no order the test relies on, hence the sort.
// "kanji26.dat.bak" has three letters and stays, and a second call finds nothing, so it returns an
// empty list.
void TestLeftovers::names_what_it_removed() {
    ProgramFolder folder;
    folder.write("kanji26.dat.abcdef", "1");
    folder.write("k6siyou.dat.ghijkl", "2");
    folder.write("kanji26.dat.bak", "3");
    QStringList removed = remove_save_leftovers(folder.dir());
    removed.sort();
    QCOMPARE(removed, (QStringList{"k6siyou.dat.ghijkl", "kanji26.dat.abcdef"}));
    QVERIFY(folder.exists("kanji26.dat.bak"));
    QVERIFY(remove_save_leftovers(folder.dir()).isEmpty());
}

QTEST_MAIN(TestLeftovers)
#include "test_leftovers.moc"
