// The window icon: drawn once at the sizes a window hands to the display, and kept.

#include "shell/programicon.h"

#include <QApplication>
#include <QPixmapCache>
#include <QTest>
#include <QWidget>

class TestProgramIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The four sides here are the four sizes the last test counts on the application's icon.
    void drawn_at_each_size_data();
    void drawn_at_each_size();
    void kept_when_the_picture_cache_is_cleared();
    void given_to_the_application_after_the_first_paint_data();
    void given_to_the_application_after_the_first_paint();
};

void TestProgramIcon::drawn_at_each_size_data() {
    QTest::addColumn<int>("side");
    for (const int side : {16, 32, 64, 128})
        QTest::addRow("%d", side) << side;
}

// program_icon must hold a pixmap at each side that matches, pixel for pixel, what the SVG draws
// at that side. Both are converted to one format first, because the two pixmaps' formats may
// differ. A centre pixel that is not fully transparent shows that something was drawn.
void TestProgramIcon::drawn_at_each_size() {
    QFETCH(int, side);
    const QIcon icon = program_icon(QStringLiteral(":/fudemaru.svg"));
    QVERIFY(icon.availableSizes().contains(QSize(side, side)));
    const QImage image = icon.pixmap(QSize(side, side)).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    // The same picture as the scalable icon draws at that size.
    const QImage scalable =
        QIcon(QStringLiteral(":/fudemaru.svg")).pixmap(QSize(side, side)).toImage();
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
             scalable.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(image.pixelColor(side / 2, side / 2).alpha() > 0);
}

// An unchanged cacheKey after QPixmapCache::clear shows that the icon keeps its own pixmaps.
void TestProgramIcon::kept_when_the_picture_cache_is_cleared() {
    const QIcon icon = program_icon(QStringLiteral(":/fudemaru.svg"));
    const qint64 before = icon.pixmap(QSize(32, 32)).cacheKey();
    QPixmapCache::clear();
    QCOMPARE(icon.pixmap(QSize(32, 32)).cacheKey(), before);
}

void TestProgramIcon::given_to_the_application_after_the_first_paint_data() {
    QTest::addColumn<bool>("window_shown");
    QTest::newRow("a window on the display") << true;
    QTest::newRow("no window") << false;
}

void TestProgramIcon::given_to_the_application_after_the_first_paint() {
    QFETCH(bool, window_shown);
    // Clearing the icon keeps one row's icon from passing the next row's checks.
    QApplication::setWindowIcon(QIcon());
    QWidget window;
    window.resize(100, 100);
    if (window_shown)
        window.show();
    set_program_icon_after_first_paint(QStringLiteral(":/fudemaru.svg"));
    // With a window shown, the icon is not set during the call but only after the window is
    // painted. QTRY_VERIFY runs the event loop until it arrives, which it must also do when no
    // window exists.
    if (window_shown) {
        QVERIFY(QApplication::windowIcon().isNull());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().availableSizes().size(), 4);
}

QTEST_MAIN(TestProgramIcon)
#include "test_programicon.moc"
