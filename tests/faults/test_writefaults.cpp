// Every writer on a folder that refuses the write: a read-only file system, a full file system
// (a small tmpfs filled to the last byte) and a file name taken by a folder. Each save must report
// the failure and leave the folder exactly as it was: the old file byte for byte, no new file, no
// temporary file.

#include "folderlisting.h"
#include "savers.h"
#include "smallfilesystem.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

class TestWriteFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void full_file_system_keeps_every_file_data();
    void full_file_system_keeps_every_file();
    void read_only_folder_keeps_every_file_data();
    void read_only_folder_keeps_every_file();
    void a_folder_in_the_way_is_reported_data();
    void a_folder_in_the_way_is_reported();
};

namespace {

// Bytes no writer produces, some pages long, so that a torn or emptied file shows.
QByteArray old_bytes(const QString &file) {
    QByteArray bytes = "old content of " + file.toUtf8() + "\r\n";
    while (bytes.size() < 9000)
        bytes += "0123456789 old line\r\n";
    return bytes;
}

void write_raw(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush());
}

// Rows: every writer, once over an existing file and once where its file does not exist yet.
void add_saver_rows() {
    QTest::addColumn<int>("saver");
    QTest::addColumn<bool>("file_exists");
    for (int i = 0; i < all_savers().size(); ++i) {
        const QByteArray name = all_savers().at(i).name.toUtf8();
        QTest::newRow(name + ", file there") << i << true;
        QTest::newRow(name + ", new file") << i << false;
    }
}

void expect_failure_reported(const WriteResult &result) {
    QCOMPARE(result.status, WriteResult::Status::Failed);
    QVERIFY2(!result.detail.isEmpty(), "the failure comes with the file system's words");
}

} // namespace

void TestWriteFaults::full_file_system_keeps_every_file_data() {
    add_saver_rows();
}

void TestWriteFaults::full_file_system_keeps_every_file() {
    QFETCH(int, saver);
    QFETCH(bool, file_exists);
    const Saver &writer = all_savers().at(saver);

    SmallFileSystem disk(256 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why_not()));
    if (file_exists)
        write_raw(disk.path(writer.file), old_bytes(writer.file));
    QVERIFY(disk.fill());
    const QMap<QString, QByteArray> before = folder_listing(disk.dir());

    expect_failure_reported(writer.save(disk.dir(), 1));
    QCOMPARE(summary(folder_listing(disk.dir())), summary(before));
}

void TestWriteFaults::read_only_folder_keeps_every_file_data() {
    add_saver_rows();
}

void TestWriteFaults::read_only_folder_keeps_every_file() {
    QFETCH(int, saver);
    QFETCH(bool, file_exists);
    const Saver &writer = all_savers().at(saver);

    // Root writes through any permission bits: only a read-only mount stops it.
    SmallFileSystem disk(256 * 1024);
    if (!disk.mounted())
        QSKIP(qPrintable(disk.why_not()));
    if (file_exists)
        write_raw(disk.path(writer.file), old_bytes(writer.file));
    if (!disk.make_read_only())
        QSKIP(qPrintable(disk.why_not()));
    const QMap<QString, QByteArray> before = folder_listing(disk.dir());

    expect_failure_reported(writer.save(disk.dir(), 1));
    QCOMPARE(summary(folder_listing(disk.dir())), summary(before));
}

void TestWriteFaults::a_folder_in_the_way_is_reported_data() {
    QTest::addColumn<int>("saver");
    for (int i = 0; i < all_savers().size(); ++i)
        QTest::newRow(all_savers().at(i).name.toUtf8()) << i;
}

// The last step of a save, the rename, fails when the file's name is taken by a folder.
void TestWriteFaults::a_folder_in_the_way_is_reported() {
    QFETCH(int, saver);
    const Saver &writer = all_savers().at(saver);
    QTemporaryDir temp;
    QDir folder(temp.path());
    QVERIFY(folder.mkdir(writer.file));
    write_raw(folder.filePath(writer.file + QStringLiteral("/inside")), "kept\r\n");
    const QMap<QString, QByteArray> before = folder_listing(folder);

    expect_failure_reported(writer.save(folder, 1));
    QCOMPARE(summary(folder_listing(folder)), summary(before));
    QCOMPARE(folder_listing(QDir(folder.filePath(writer.file))),
             (QMap<QString, QByteArray>{{QStringLiteral("inside"), "kept\r\n"}}));
}

QTEST_GUILESS_MAIN(TestWriteFaults)
#include "test_writefaults.moc"
