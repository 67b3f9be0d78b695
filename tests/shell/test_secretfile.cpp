/*
 * Tests the secret file helpers against the real file system in temporary folders.
 * write_secret_file must create its folder at mode 0700 and the file at 0600, replace the content
 * whole, and clear leftover temporary files named after the secret. read_secret_file must narrow a
 * readable file to 0600 and return std::nullopt for anything but a small regular file. mode_of
 * reads the permission bits with stat so each test can check them after the call.
 */
#include "shell/secretfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestSecretFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kept_for_the_user_alone();
    void a_file_others_can_read_is_made_private();
    void a_save_cut_short_is_cleared_by_the_next();
    void only_a_small_regular_file_is_a_secret_data();
    void only_a_small_regular_file_is_a_secret();
};

// Keeps only the permission and special bits through the 07777 mask; a failed stat gives 0, which
// matches no expected mode, so a missing path fails the comparison.
static mode_t mode_of(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

void TestSecretFile::kept_for_the_user_alone() {
    QTemporaryDir home;
    const QString folder = home.filePath(u"config/fudemaru"_qs);
    // The nested folder does not exist yet, so the write must create it; the value mixes non-ASCII
    // letters, a comma and quotes to show it comes back verbatim.
    QVERIFY(write_secret_file(folder, database_password_secret, u"pässwörd,\"秘密\""_qs).ok());
    QCOMPARE(mode_of(folder), mode_t(0700));
    const QString file = QDir(folder).filePath(database_password_secret);
    QCOMPARE(mode_of(file), mode_t(0600));
    QCOMPARE(read_secret_file(folder, database_password_secret), u"pässwörd,\"秘密\""_qs);

    // Replaced whole, and still private.
    QVERIFY(write_secret_file(folder, database_password_secret, u"new"_qs).ok());
    QCOMPARE(mode_of(file), mode_t(0600));
    QCOMPARE(read_secret_file(folder, database_password_secret), u"new"_qs);
    // Hidden is included so a dot-named temporary file left by the replace would also show up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             QStringList{database_password_secret});
}

void TestSecretFile::a_file_others_can_read_is_made_private() {
    QTemporaryDir folder;
    const QString file = folder.filePath(database_password_secret);
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write("copied in by hand");
    written.close();
    // 0644 lets group and others read the file; the read must still succeed and then narrow the
    // mode.
    QVERIFY(::chmod(QFile::encodeName(file).constData(), 0644) == 0);
    QCOMPARE(read_secret_file(folder.path(), database_password_secret), u"copied in by hand"_qs);
    QCOMPARE(mode_of(file), mode_t(0600));
}

// A save killed between its temporary file and the rename leaves "<name>.XXXXXX" in the user's
// folder; the next save takes it away, and a file of another name stays.
void TestSecretFile::a_save_cut_short_is_cleared_by_the_next() {
    QTemporaryDir folder;
    // Only the first name is the secret's name plus a dot and six characters; the second puts that
    // suffix on another name and the third has another suffix, so both must stay.
    const QStringList names = {database_password_secret + u".AbCdEf"_qs, u"notes.txt.AbCdEf"_qs,
                               database_password_secret + u".bak"_qs};
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a secret");
    }
    QVERIFY(write_secret_file(folder.path(), database_password_secret, u"kept"_qs).ok());
    // Both lists are sorted because entryList order is not what is checked.
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    left.sort();
    QStringList expected = {database_password_secret, names[1], names[2]};
    expected.sort();
    QCOMPARE(left, expected);
    QCOMPARE(read_secret_file(folder.path(), database_password_secret), u"kept"_qs);
}

void TestSecretFile::only_a_small_regular_file_is_a_secret_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a symbolic link") << "link";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("too large") << "large";
}

void TestSecretFile::only_a_small_regular_file_is_a_secret() {
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString file = folder.filePath(database_password_secret);
    if (kind == u"folder"_qs) {
        QVERIFY(QDir(folder.path()).mkdir(database_password_secret));
    } else if (kind == u"link"_qs) {
        QFile target(folder.filePath(u"elsewhere"_qs));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("secret of another file");
        target.close();
        // The link points to a readable regular file, so the read must refuse the link itself, not
        // just a dangling one.
        QVERIFY(QFile::link(target.fileName(), file));
    } else if (kind == u"fifo"_qs) {
        // Opening a FIFO for reading blocks until a writer appears, so this row would hang if the
        // read opened it plainly.
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    } else if (kind == u"large"_qs) {
        QFile large(file);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // 8192 bytes is past the size read_secret_file accepts; the exact limit is not pinned
        // here.
        large.write(QByteArray(8192, 'x'));
    }
    // Every odd kind gives std::nullopt rather than an empty string, so callers can tell no secret
    // from an empty one.
    QCOMPARE(read_secret_file(folder.path(), database_password_secret), std::nullopt);
}

QTEST_MAIN(TestSecretFile)
#include "test_secretfile.moc"
