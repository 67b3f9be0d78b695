// The window icon: drawn once at the sizes a window hands to the display, and kept.

#include "shell/programicon.h"

#include <QPixmapCache>
#include <QTest>

class TestProgramIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawn_at_each_size_data();
    void drawn_at_each_size();
    void kept_when_the_picture_cache_is_cleared();
};

void TestProgramIcon::drawn_at_each_size_data() {
    QTest::addColumn<int>("side");
    for (const int side : {16, 32, 64, 128})
        QTest::addRow("%d", side) << side;
}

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

void TestProgramIcon::kept_when_the_picture_cache_is_cleared() {
    const QIcon icon = program_icon(QStringLiteral(":/fudemaru.svg"));
    const qint64 before = icon.pixmap(QSize(32, 32)).cacheKey();
    QPixmapCache::clear();
    QCOMPARE(icon.pixmap(QSize(32, 32)).cacheKey(), before);
}

QTEST_MAIN(TestProgramIcon)
#include "test_programicon.moc"
