/*
 * Checks that a style wrapped by with_scroll_bars_in_bands paints a scroll bar pixel for pixel as
 * plain Fusion does, across orientations, slider states and device pixel ratios. Each data row
 * builds one QStyleOptionSlider. It paints that option once with a bare RecordingStyle and once
 * through the wrapper, into identical red-filled images, and compares them. The RecordingStyle
 * under the wrapper notes each painting device's height, so the test can also bound vertical bands
 * by scroll_bar_band_rows.
 */
#include "shell/scrollbarbands.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

// Fusion, noting the height in device pixels of each image it draws a scroll bar into.
class RecordingStyle : public QProxyStyle {
public:
    // Fusion is made by name and becomes the proxy's base, so every call not overridden here goes
    // straight to Fusion.
    RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override {
        // Only scroll bar draws are noted, as the pixel height of whatever device the painter
        // targets at that moment.
        if (control == CC_ScrollBar)
            drawn_heights.append(painter->device()->height());
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // Mutable because drawComplexControl is const; it is never cleared, so each instance records
    // only the draws made through it.
    mutable QList<int> drawn_heights;
};

class TestScrollBarBands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bar_has_the_same_pixels_data();
    void bar_has_the_same_pixels();
};

void TestScrollBarBands::bar_has_the_same_pixels_data() {
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value"); // of 0 to 2000
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("a list's tall bar") << Qt::Vertical << QSize(17, 700) << 0 << false << 1.0;
    QTest::newRow("slider pressed halfway")
        << Qt::Vertical << QSize(17, 700) << 1000 << true << 1.0;
    QTest::newRow("rows not a whole band")
        << Qt::Vertical << QSize(20, 301) << 2000 << false << 1.0;
    // At scale 2.0 the band bound is checked in device pixels, twice the logical rows.
    QTest::newRow("twice the pixels") << Qt::Vertical << QSize(17, 300) << 500 << false << 2.0;
    // Horizontal bars are exempt from the band height check below.
    QTest::newRow("horizontal") << Qt::Horizontal << QSize(600, 17) << 700 << false << 1.0;
}

// A scroll bar drawn in bands has exactly the pixels Fusion draws in place, and no band is
// taller than the rows a fill keeps on the painting thread.
void TestScrollBarBands::bar_has_the_same_pixels() {
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(bool, pressed);
    QFETCH(qreal, scale);
    QScrollBar bar(orientation);
    bar.resize(size);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = orientation;
    option.minimum = 0;
    option.maximum = 2000;
    option.pageStep = 40;
    option.sliderPosition = option.sliderValue = value;
    option.subControls = QStyle::SC_All;
    if (pressed) {
        // Fusion draws the slider pressed only with both the active subcontrol and the sunken
        // state.
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        option.state |= QStyle::State_Sunken;
    }
    // The rect stays at the origin; the painter's translate moves it into the image.
    option.rect = bar.rect();

    const auto draw = [&](QStyle &style) {
        // The image is the bar plus a margin, in device pixels: 17×700 at scale 1 gives 77×740,
        // and 17×300 at scale 2 gives 154×680; the red fill exposes any pixel painted differently
        // outside or inside the clip.
        QImage image((QSizeF(size + QSize(60, 40)) * scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::red);
        QPainter painter(&image);
        // Away from the image's corner and kept to its box, as a bar's paint is in its window.
        painter.translate(30, 20);
        painter.setClipRect(bar.rect());
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        return image;
    };
    RecordingStyle in_place;
    // The reference draw goes through an unwrapped RecordingStyle, whose recorded heights are
    // never checked.
    const QImage expected = draw(in_place);
    // Kept as a raw pointer so its heights can still be read after it is passed to
    // with_scroll_bars_in_bands; only the returned style is held by the unique_ptr.
    auto *recording = new RecordingStyle;
    const std::unique_ptr<QStyle> banded(with_scroll_bars_in_bands(recording));
    const QImage drawn = draw(*banded);
    QCOMPARE(drawn, expected);
    // An empty list would let the height loop pass without checking anything.
    QVERIFY(!recording->drawn_heights.isEmpty());
    for (const int height : recording->drawn_heights)
        QVERIFY2(height <= scroll_bar_band_rows || orientation == Qt::Horizontal,
                 qPrintable(QString::number(height)));
}

QTEST_MAIN(TestScrollBarBands)
#include "test_scrollbarbands.moc"
