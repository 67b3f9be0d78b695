/*
 * Qt Test cases for the cover screen's rules: the typed-key buffer, the listing of problem files
 * in a folder, the reuse of that listing while the folder stays unchanged, the missing-folder
 * message, and volume and subfolder lookup. Each filesystem case builds its files in a fresh
 * ProgramFolder, and the reuse case counts real folder reads through problem_folder_reads.
 */
#include "cover/coverrules.h"
#include "cover/folderrules.h"
#include "programfolder.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

class TestCoverRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void key_buffer_data();
    void key_buffer();
    void lists_problem_files_by_name();
    void keeps_the_listing_while_the_folder_is_unchanged_data();
    void keeps_the_listing_while_the_folder_is_unchanged();
    void missing_folder_text_names_the_folder();
    void volumes_and_folders();
};

void TestCoverRules::key_buffer_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    // Each row gives the buffer before a key, the key, and the buffer expected after it: a letter
    // of the code is appended, the buffer keeps only its last six characters, and any other key (a
    // letter outside the code, a digit, Shift or Return) empties it.
    QTest::newRow("code letter appended") << "han" << int(Qt::Key_A) << "hana";
    QTest::newRow("letter not in the code empties") << "hanab" << int(Qt::Key_X) << "";
    QTest::newRow("digit empties") << "hana" << int(Qt::Key_1) << "";
    QTest::newRow("shift empties") << "hana" << int(Qt::Key_Shift) << "";
    QTest::newRow("enter empties") << "hana" << int(Qt::Key_Return) << "";
    // nhanab plus i would make seven letters, so the first is dropped, leaving hanabi.
    QTest::newRow("only the last six are kept") << "nhanab" << int(Qt::Key_I) << "hanabi";
    QTest::newRow("from empty") << "" << int(Qt::Key_H) << "h";
}

void TestCoverRules::key_buffer() {
    QFETCH(QString, before);
    QFETCH(int, key);
    QTEST(next_key_buffer(before, key), "after");
}

void TestCoverRules::lists_problem_files_by_name() {
    ProgramFolder folder;
    for (const char *name : {"b.ka6", "A.ka6", "c.KA6", "notes.txt", "d.ka6.bak"})
        folder.write(name, "9\r\n");
    folder.write(".hidden.ka6", "9\r\n");
    folder.dir().mkdir("folder.ka6");
    QVERIFY(QFile::link(folder.path("b.ka6"), folder.path("e.ka6")));
    QVERIFY(QFile::link(folder.path("gone.ka6"), folder.path("broken.ka6")));
    QVERIFY(QFile::link(folder.path("folder.ka6"), folder.path("f.ka6")));
    // Expected: .ka6 files in any case, sorted without regard to case (A before b), including a
    // link that leads to a file; the text file, the backup, the hidden file, the directory, the
    // broken link and the link to a directory are all left out.
    QCOMPARE(problem_file_names(folder.dir().absolutePath()),
             QStringList({"A.ka6", "b.ka6", "c.KA6", "e.ka6"}));
    // A folder that does not exist and an empty path both give an empty list.
    QCOMPARE(problem_file_names(folder.path("nothing-here")), QStringList());
    QCOMPARE(problem_file_names(QString()), QStringList());
}

void TestCoverRules::keeps_the_listing_while_the_folder_is_unchanged_data() {
    // Each row names a change made between two listings, whether the second listing must read the
    // folder again, and the names the second listing must return.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("read_again");
    QTest::addColumn<QStringList>("names");
    const QStringList both{"a.ka6", "b.ka6"};
    QTest::newRow("nothing") << "" << false << both;
    QTest::newRow("a file added") << "add" << true << QStringList{"a.ka6", "b.ka6", "c.ka6"};
    QTest::newRow("a file removed") << "remove" << true << QStringList{"b.ka6"};
    QTest::newRow("a file renamed") << "rename" << true << QStringList{"b.ka6", "z.ka6"};
    QTest::newRow("another folder") << "other" << true << QStringList{"x.ka6"};
    // The folder's times are left at just now, and then even an unchanged folder is read again.
    QTest::newRow("the folder changed a second ago") << "recent" << true << both;
    // A symbolic link in the folder forces a new read too, though nothing changes after the first
    // listing.
    QTest::newRow("a link in the folder")
        << "link" << true << QStringList{"a.ka6", "b.ka6", "l.ka6"};
}

void TestCoverRules::keeps_the_listing_while_the_folder_is_unchanged() {
    QFETCH(QString, change);
    QFETCH(bool, read_again);
    QFETCH(QStringList, names);
    ProgramFolder folder;
    folder.dir().mkdir("problems");
    folder.dir().mkdir("other");
    folder.write("problems/a.ka6", "9\r\n");
    folder.write("problems/b.ka6", "9\r\n");
    folder.write("other/x.ka6", "9\r\n");
    if (change == u"link")
        QVERIFY(QFile::link(folder.path("problems/a.ka6"), folder.path("problems/l.ka6")));
    const QString problems = folder.path("problems");
    // The folders last changed an hour ago, unless the change is that it changed just now.
    if (change != u"recent")
        for (const char *name : {"problems", "other"}) {
            // Access and modification times are both set an hour back, so that an add, remove or
            // rename afterwards moves the folder's time forward; the call must return 0.
            const timespec hour_ago[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
            QCOMPARE(
                utimensat(AT_FDCWD, QFile::encodeName(folder.path(name)).constData(), hour_ago, 0),
                0);
        }
    const QStringList first = problem_file_names(problems);
    const int reads = problem_folder_reads();

    QString listed = problems;
    if (change == u"add")
        folder.write("problems/c.ka6", "9\r\n");
    else if (change == u"remove")
        QVERIFY(QFile::remove(folder.path("problems/a.ka6")));
    else if (change == u"rename")
        QVERIFY(QFile::rename(folder.path("problems/a.ka6"), folder.path("problems/z.ka6")));
    else if (change == u"other")
        listed = folder.path("other");
    QCOMPARE(problem_file_names(listed), names);
    // Compares the read counter with its value after the first listing, so only a real second read
    // counts.
    QCOMPARE(problem_folder_reads() != reads, read_again);
    // With no change, the reused second listing must equal the first.
    if (change.isEmpty())
        QCOMPARE(first, names);
}

void TestCoverRules::missing_folder_text_names_the_folder() {
    const QString text = missing_folder_text("/media/usb/mondai");
    QVERIFY(text.startsWith("問題のフォルダが\n見つかりません。"));
    // The path reads the same once the break opportunities are taken out.
    QVERIFY(QString(text).remove(QChar(0x200B)).contains("/media/usb/mondai"));
    QVERIFY(text.contains("「問題の保存場所について」"));
}

void TestCoverRules::volumes_and_folders() {
    const QStringList roots = volume_roots();
    // The filesystem root comes first among the volumes and appears only once; the root must be
    // readable and a made-up volume not.
    QCOMPARE(roots.first(), QDir::rootPath());
    QCOMPARE(roots.count(QDir::rootPath()), 1);
    QVERIFY(volume_readable(QDir::rootPath()));
    QVERIFY(!volume_readable("/no-such-volume"));

    ProgramFolder folder;
    for (const char *name : {"zeta", "Alpha", ".hidden"})
        folder.dir().mkdir(name);
    // Hidden subfolders are left out and the rest are sorted without regard to case.
    QCOMPARE(subfolder_names(folder.dir().absolutePath()), QStringList({"Alpha", "zeta"}));
    QCOMPARE(volume_root_of(folder.path("no-such-folder")), QDir::rootPath());
    QVERIFY(roots.contains(volume_root_of(folder.dir().absolutePath())));
    // A path that does not exist falls back to the root volume, and shown_path resolves the .. and
    // drops the trailing slash.
    QCOMPARE(shown_path(folder.path("zeta/../Alpha/")), folder.dir().absoluteFilePath("Alpha"));
}

QTEST_MAIN(TestCoverRules)
#include "test_coverrules.moc"
