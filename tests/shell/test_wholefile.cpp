/*
 * Checks write_file_whole and read_file_whole in temporary folders: repeated saves leave only the
 * target file behind, the permissions of a replaced file carry over, a symbolic link at the name
 * is replaced rather than followed, and contents up to max_data_file_bytes read back unchanged.
 * One byte over that cap is refused with too_large_detail, and the old file stays. mode_of uses
 * lstat, so it reports the entry at the path itself.
 */
#include "programfolder.h"
#include "shell/wholefile.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

class TestWholeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replaces_the_file_and_leaves_nothing_else();
    void keeps_the_permissions_of_the_file_it_replaces_data();
    void keeps_the_permissions_of_the_file_it_replaces();
    void replaces_a_link_instead_of_writing_through_it();
    void reads_what_it_wrote();
    void refuses_to_write_what_it_would_not_read();
};

static mode_t mode_of(const QString &path) {
    // lstat reads a link's own entry, not its target's; a failed call gives 0, and the mask keeps
    // the permission, setuid, setgid and sticky bits, dropping the file type.
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return 0;
    return entry.st_mode & 07777;
}

void TestWholeFile::replaces_the_file_and_leaves_nothing_else() {
    QTemporaryDir temp;
    const QDir folder(temp.path());
    QVERIFY(write_file_whole(folder.filePath("a.dat"), "first").ok());
    QVERIFY(write_file_whole(folder.filePath("a.dat"), "second, longer").ok());
    QVERIFY(write_file_whole(folder.filePath("a.dat"), "3rd").ok());
    // Hidden entries are listed too, so a temporary file left by any of the three saves would show
    // up here.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"a.dat"});
    QCOMPARE(read_file_whole(folder.filePath("a.dat")).bytes, QByteArray("3rd"));
}

void TestWholeFile::keeps_the_permissions_of_the_file_it_replaces_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group reads") << 0640;
    QTest::newRow("read-only file") << 0444;
}

void TestWholeFile::keeps_the_permissions_of_the_file_it_replaces() {
    QFETCH(int, mode);
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath("a.dat");
    QVERIFY(write_file_whole(path, "old").ok());
    // The mode is set after the first save, so the second save must carry it over; the 0444 row
    // expects a read-only file to be replaced all the same.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    QVERIFY(write_file_whole(path, "new").ok());
    QCOMPARE(int(mode_of(path)), mode);
}

// A link standing at a file's name (put there by hand or by another program) is replaced: a save
// never writes outside the folder it was meant for.
void TestWholeFile::replaces_a_link_instead_of_writing_through_it() {
    QTemporaryDir temp;
    const QDir folder(temp.path());
    QVERIFY(write_file_whole(folder.filePath("elsewhere"), "untouched").ok());
    QVERIFY(QFile::link(folder.filePath("elsewhere"), folder.filePath("a.dat")));
    QVERIFY(write_file_whole(folder.filePath("a.dat"), "new").ok());
    QVERIFY(!QFileInfo(folder.filePath("a.dat")).isSymLink());
    QCOMPARE(read_file_whole(folder.filePath("a.dat")).bytes, QByteArray("new"));
    QCOMPARE(read_file_whole(folder.filePath("elsewhere")).bytes, QByteArray("untouched"));
}

void TestWholeFile::reads_what_it_wrote() {
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath("a.dat");
    // The array is exactly as large as the cap, and i * 7 cut to a char fills it with a repeating
    // pattern that includes zero bytes.
    QByteArray bytes(int(max_data_file_bytes), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    QVERIFY(write_file_whole(path, bytes).ok());
    const FileRead read = read_file_whole(path);
    QCOMPARE(read.status, FileRead::Status::Read);
    QVERIFY(read.bytes == bytes);
    // An empty write reads back with status Read and no bytes, so an empty file is told apart from
    // a failed read.
    QVERIFY(write_file_whole(path, {}).ok());
    QCOMPARE(read_file_whole(path).status, FileRead::Status::Read);
    QVERIFY(read_file_whole(path).bytes.isEmpty());
}

// A grade book of a hundred records with very long names could outgrow the cap; written, it
// would be unreadable and every record lost.
void TestWholeFile::refuses_to_write_what_it_would_not_read() {
    QTemporaryDir temp;
    const QString path = QDir(temp.path()).filePath("a.dat");
    QVERIFY(write_file_whole(path, "old").ok());
    // One byte over the cap fails before anything lands on disk: the old contents stay and no
    // temporary file is left.
    const WriteResult result = write_file_whole(path, QByteArray(max_data_file_bytes + 1, 'x'));
    QCOMPARE(result.status, WriteResult::Status::Failed);
    QCOMPARE(result.detail, too_large_detail);
    QCOMPARE(read_file_whole(path).bytes, QByteArray("old"));
    QCOMPARE(QDir(temp.path()).entryList(QDir::Files), QStringList{"a.dat"});
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_wholefile.moc"
