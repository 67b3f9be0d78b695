#include "shell/largetext.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

// Large text drawn from kept images of its glyphs looks as the same text drawn in place: the same
// place, the same ink, the same colour.
class TestLargeText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawn_as_in_place_data();
    void drawn_as_in_place();
    void left_to_the_painter_data();
    void left_to_the_painter();
    void label_drawn_through_the_style();
};

namespace {

const QRect text_rect(20, 10, 700, 360);

QFont gothic(int pixels) {
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage white_page() {
    QImage image(text_rect.size() + QSize(40, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// What the text left on a white page: the box of its inked pixels, the ink in all (the coverage
// of each pixel summed, in channel units) and the colour of its darkest pixel.
struct Ink {
    QRect box;
    qint64 amount = 0;
    QRgb darkest = qRgb(255, 255, 255);
};

Ink ink_of(const QImage &image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int lightness = qGray(pixel);
            if (lightness == 255)
                continue;
            ink.box |= QRect(x, y, 1, 1);
            ink.amount += 255 - lightness;
            if (lightness < qGray(ink.darkest))
                ink.darkest = pixel;
        }
    return ink;
}

void compare_ink(const QImage &shown, const QImage &expected) {
    const Ink got = ink_of(shown), want = ink_of(expected);
    QVERIFY(!want.box.isEmpty());
    // Each glyph lands on the nearest whole pixel: its edges move by half a pixel at most.
    const QMargins moved(std::abs(got.box.left() - want.box.left()),
                         std::abs(got.box.top() - want.box.top()),
                         std::abs(got.box.right() - want.box.right()),
                         std::abs(got.box.bottom() - want.box.bottom()));
    QVERIFY2(moved.left() <= 1 && moved.top() <= 1 && moved.right() <= 1 && moved.bottom() <= 1,
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4, expected at %5,%6 %7x%8")
                            .arg(got.box.x())
                            .arg(got.box.y())
                            .arg(got.box.width())
                            .arg(got.box.height())
                            .arg(want.box.x())
                            .arg(want.box.y())
                            .arg(want.box.width())
                            .arg(want.box.height())));
    QVERIFY2(std::abs(got.amount - want.amount) * 100 <= want.amount * 2,
             qPrintable(QStringLiteral("ink %1, expected %2").arg(got.amount).arg(want.amount)));
    QCOMPARE(got.darkest, want.darkest);
}

} // namespace

void TestLargeText::drawn_as_in_place_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("a caption, centred")
        << QStringLiteral("あなたのとくてんは") << 70 << int(Qt::AlignCenter) << QColor(Qt::black);
    // Glyphs this large are drawn from images only when rasterised beforehand.
    QTest::newRow("a score, right and red, rasterised beforehand")
        << QStringLiteral("100") << 300 << int(Qt::AlignRight | Qt::AlignVCenter)
        << QColor(255, 0, 0);
    QTest::newRow("kanji, latin and digits at the top left")
        << QStringLiteral("漢字 kanji 12") << 100 << int(Qt::AlignLeft | Qt::AlignTop)
        << QColor(0, 0, 160);
    QTest::newRow("two lines, at the bottom")
        << QStringLiteral("一行目\n二行目") << 90 << int(Qt::AlignHCenter | Qt::AlignBottom)
        << QColor(0, 96, 0);
    QTest::newRow("too long, clipped")
        << QStringLiteral("読みを書きましょう") << 120 << int(Qt::AlignCenter) << QColor(Qt::black);
    QTest::newRow("mnemonic flag without an ampersand")
        << QStringLiteral("はじめる") << 80 << int(Qt::AlignCenter | Qt::TextShowMnemonic)
        << QColor(Qt::black);
}

void TestLargeText::drawn_as_in_place() {
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(int, flags);
    QFETCH(QColor, colour);
    QImage expected = white_page();
    {
        QPainter painter(&expected);
        painter.setFont(gothic(pixels));
        painter.setPen(colour);
        painter.drawText(text_rect, flags, text);
    }
    if (pixels > 200)
        QVERIFY(rasterise_large_glyphs(gothic(pixels), text));
    QImage shown = white_page();
    {
        QPainter painter(&shown);
        painter.setFont(gothic(pixels));
        // Drawn under a translation, as a widget inside a window is.
        painter.translate(7, 3);
        QVERIFY(draw_large_text(&painter, text_rect.translated(-7, -3), flags, text, colour));
    }
    compare_ink(shown, expected);
}

void TestLargeText::left_to_the_painter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("rotated");
    QTest::newRow("small text, in Qt's glyph cache")
        << QStringLiteral("あいう") << 40 << int(Qt::AlignCenter) << false;
    QTest::newRow("wrapped") << QStringLiteral("あいう") << 100
                             << int(Qt::AlignCenter | Qt::TextWordWrap) << false;
    QTest::newRow("a mnemonic") << QStringLiteral("&はい") << 100
                                << int(Qt::AlignCenter | Qt::TextShowMnemonic) << false;
    QTest::newRow("a tab") << QStringLiteral("あ\tい") << 100 << int(Qt::AlignCenter) << false;
    QTest::newRow("rotated") << QStringLiteral("あいう") << 100 << int(Qt::AlignCenter) << true;
    QTest::newRow("huge, not rasterised beforehand")
        << QStringLiteral("鬱") << 250 << int(Qt::AlignCenter) << false;
}

// What the glyph images cannot draw as drawText would is left to the painter, with nothing drawn.
void TestLargeText::left_to_the_painter() {
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(int, flags);
    QFETCH(bool, rotated);
    QImage shown = white_page();
    QPainter painter(&shown);
    painter.setFont(gothic(pixels));
    if (rotated)
        painter.rotate(10);
    QVERIFY(!draw_large_text(&painter, text_rect, flags, text, Qt::black));
    painter.end();
    QVERIFY(ink_of(shown).box.isEmpty());
}

// A label with the application's style draws its large text from glyph images, as a label of the
// plain style draws it in place.
void TestLargeText::label_drawn_through_the_style() {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> large(
        with_large_text(QStyleFactory::create(QStringLiteral("Fusion"))));
    const QString text = QStringLiteral("とくてん");
    QImage images[2];
    const QStyle *styles[2] = {plain.get(), large.get()};
    const qsizetype before = large_glyphs_drawn();
    for (int i = 0; i < 2; ++i) {
        QLabel label(text);
        label.setStyle(const_cast<QStyle *>(styles[i]));
        label.setFont(gothic(110));
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        label.setAlignment(Qt::AlignCenter);
        label.resize(600, 200);
        images[i] = label.grab().toImage();
    }
    // Four glyphs, by the style that draws them from images.
    QCOMPARE(large_glyphs_drawn() - before, 4);
    compare_ink(images[1], images[0]);
}

QTEST_MAIN(TestLargeText)
#include "test_largetext.moc"
