// The cover screen loads the answer history's database driver once it is on the display, while
// the grade book is in use, and makes a history file that is missing; it keeps no connection open.
// A process of its own: a driver once loaded stays loaded.

#include "cover/coverscreen.h"
#include "history/answerhistory.h"
#include "programfolder.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTest>

class TestHistoryDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loaded_after_the_first_paint_while_the_book_is_in_use();
};

// Whether the SQLite driver's library is mapped into this process.
static bool sqlite_driver_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libqsqlite");
}

void TestHistoryDriver::loaded_after_the_first_paint_while_the_book_is_in_use() {
    QVERIFY(!sqlite_driver_loaded());
    {
        ProgramFolder folder;
        folder.state.grade_book_in_use = false;
        CoverScreen screen(folder.context);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTest::qWait(50);
        QVERIFY(!sqlite_driver_loaded());
        QVERIFY(!folder.exists(history_file_name));
    }
    ProgramFolder folder;
    folder.state.grade_book_in_use = true;
    CoverScreen screen(folder.context);
    QVERIFY(!sqlite_driver_loaded());
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QTRY_VERIFY(sqlite_driver_loaded());
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    QVERIFY(folder.exists(history_file_name));
    QVERIFY(folder.services.messages.isEmpty());
}

QTEST_MAIN(TestHistoryDriver)
#include "test_historydriver.moc"
