/*
 * Checks how buttons coloured with set_back_color are drawn under the Fusion style. The face stays
 * that flat colour in every state, and a disabled caption turns grey. The edge is two one-pixel
 * rings that swap light and dark when pressed. Large captions, and small buttons at rest, may be
 * taken from images drawn once, and those must match what drawing in place gives. initTestCase
 * sets Fusion first, and tests that press the mouse release it before they return. The counter
 * from button_images_drawn, reset by clear_button_images, shows whether an image was drawn or the
 * button drew itself in place.
 */
#include "imagecompare.h"
#include "shell/controls.h"
#include "shell/largetext.h"
#include "shell/lazystandardicons.h"
#include "shell/scrollbarbands.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

// A button whose colour the screens give shows that colour itself, flat, whatever state it is in;
// the application's style would otherwise wash it out with a gradient.
class TestButtonFace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void face_shows_the_designed_colour_data();
    void face_shows_the_designed_colour();
    void disabled_caption_is_grey_data();
    void disabled_caption_is_grey();
    void large_caption_drawn_as_in_place_data();
    void large_caption_drawn_as_in_place();
    void small_button_drawn_whole_as_in_place_data();
    void small_button_drawn_whole_as_in_place();
    void opaque_image_loses_its_alpha_data();
    void opaque_image_loses_its_alpha();
    void edge_raised_and_pressed_in_data();
    void edge_raised_and_pressed_in();
    void designed_buttons_share_one_style_over_the_application_style();
};

namespace {

// The states a button is put into before its face is checked; data rows carry them as int and cast
// back with State(state).
enum class State { Plain, Focused, Default, Pressed, Disabled };

// The states of a button drawn beforehand: at rest (plain, disabled or chosen), or not.
enum class Shown { Plain, Disabled, Chosen, Pressed, Focused };

// Points of the face clear of the caption and the edge: near the left and right ends, from the
// top to the bottom.
QList<QPoint> face_points(const QSize &size) {
    QList<QPoint> points;
    // Example: a 200 by 50 image gives x at 6 and 193 and y at 4, 12, 25, 37 and 45, ten points in
    // all.
    for (const int x : {6, size.width() - 7})
        for (const int y :
             {4, size.height() / 4, size.height() / 2, size.height() * 3 / 4, size.height() - 5})
            points.append({x, y});
    return points;
}

} // namespace

void TestButtonFace::initTestCase() {
    // Every test but the last draws with plain Fusion; the last sets a layered style and puts
    // Fusion back when it ends.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TestButtonFace::face_shows_the_designed_colour_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<int>("state");
    const QList<std::pair<const char *, quint32>> colours = {{"red", 0x000000FF},
                                                             {"magenta", 0x00FF00FF},
                                                             {"green", 0x0000FF00},
                                                             {"yellow", 0x0000FFFF},
                                                             {"light blue", 0x00FF8080}};
    const QList<std::pair<const char *, State>> states = {{"plain", State::Plain},
                                                          {"focused", State::Focused},
                                                          {"default", State::Default},
                                                          {"pressed", State::Pressed},
                                                          {"disabled", State::Disabled}};
    // Each colour meets each state, twenty-five rows in all.
    for (const auto &[colour_name, colour] : colours)
        for (const auto &[state_name, state] : states)
            QTest::addRow("%s, %s", colour_name, state_name) << colour << int(state);
}

void TestButtonFace::face_shows_the_designed_colour() {
    QFETCH(quint32, colour);
    QFETCH(int, state);
    QWidget window;
    window.resize(300, 100);
    auto *button = new QPushButton(QStringLiteral("学習を始める"), &window);
    set_back_color(button, designed_color(colour));
    button->setGeometry(10, 10, 200, 50);
    window.show();
    // The state is set only after the window is shown, so focus and the mouse press reach a
    // visible button.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    switch (State(state)) {
    case State::Plain:
        break;
    case State::Focused:
        button->setFocus();
        break;
    case State::Default:
        button->setDefault(true);
        break;
    case State::Pressed:
        // A real mouse press holds the button down, and isDown confirms that the grab below sees
        // it pressed.
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(button->isDown());
        break;
    case State::Disabled:
        button->setEnabled(false);
        break;
    }
    // grab renders the button alone, so the points are in the button's own coordinates.
    const QImage image = button->grab().toImage();
    for (const QPoint &point : face_points(image.size()))
        QVERIFY2(image.pixelColor(point) == designed_color(colour),
                 qPrintable(QStringLiteral("%1 at %2, %3")
                                .arg(image.pixelColor(point).name())
                                .arg(point.x())
                                .arg(point.y())));
    // Releases the button so the next row does not start with the left mouse button still held.
    if (State(state) == State::Pressed)
        QTest::mouseRelease(button, Qt::LeftButton);
}

void TestButtonFace::disabled_caption_is_grey_data() {
    QTest::addColumn<quint32>("colour");
    QTest::newRow("green start button") << quint32(0x0000FF00);
    QTest::newRow("light blue redo button") << quint32(0x00FF8080);
}

void TestButtonFace::disabled_caption_is_grey() {
    QFETCH(quint32, colour);
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("学習を始める"), &window);
    set_back_color(button, designed_color(colour));
    // A black caption makes any undimmed stroke fall under the grey level of 64 that is counted
    // below.
    set_fore_color(button, Qt::black);
    set_font_size(button, 24); // strokes wide enough to hold unblended pixels
    button->setGeometry(0, 0, 300, 60);
    button->setEnabled(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage image = button->grab().toImage();
    int grey = 0, black = 0;
    // The three-pixel margin keeps the two edge rings out of both counts.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Only an exact mid grey counts, so blended pixels at the borders of strokes never add
            // to grey.
            grey += pixel == QColor(128, 128, 128);
            // Anything darker than grey level 64 counts, blended or not, so even a faint trace of
            // the black caption fails the check.
            black += qGray(pixel.rgb()) < 64;
        }
    // Grey strokes with a light etch, never the caption's own black.
    QVERIFY2(grey > 50 && black == 0,
             qPrintable(QStringLiteral("grey %1, black %2").arg(grey).arg(black)));
}

void TestButtonFace::large_caption_drawn_as_in_place_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::newRow("a kana key") << QStringLiteral("ぱ") << 69;
    QTest::newRow("two characters, large") << QStringLiteral("学習") << 120;
    // At 30 pixels, under the 64-pixel threshold checked at the end, no image should be drawn.
    QTest::newRow("small, drawn in place") << QStringLiteral("あいう") << 30;
}

// A large caption comes from an image drawn once: the same pixels as the caption drawn in place
// (at most a unit of rounding in a channel), the first time and every time after.
void TestButtonFace::large_caption_drawn_as_in_place() {
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixels);
    QPushButton button(caption);
    set_back_color(&button, designed_color(0x0000FFFF));
    button.setFont(font);
    // Sized to fit the caption with a 20-pixel margin: 学習 at 120 pixels gives 260 by 140.
    button.resize(pixels * int(caption.size()) + 20, pixels + 20);

    // The caption drawn in place over the face alone, where the style puts it.
    QPushButton face;
    set_back_color(&face, designed_color(0x0000FFFF));
    face.resize(button.size());
    // Converted to RGB32 to match the format of each shown grab, so the comparison sees colour
    // channels only.
    QImage expected = face.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStyleOptionButton option;
    // initFrom copies the button's state, rect, palette and font metrics, so subElementRect gives
    // the contents rectangle the style would use for the button itself.
    option.initFrom(&button);
    option.text = caption;
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(button.palette().color(QPalette::ButtonText));
        painter.drawText(
            button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button),
            Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }

    // Read before the first grab, so the difference counts only images drawn for this button.
    const qsizetype drawn_before = button_images_drawn();
    // The second grab must reuse the stored image without drawing a new one, and must still match.
    for (int time = 0; time < 2; ++time) {
        const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), expected.size());
        const int worst = worst_channel_difference(shown, expected);
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
    }
    // One image for a caption over 64 pixels and none for a smaller one: 69 and 120 draw one, 30
    // draws none.
    QCOMPARE(button_images_drawn() - drawn_before, pixels > 64 ? 1 : 0);
    // Cleared so that images stored here cannot stand in for a later row's drawing.
    clear_button_images();
}

void TestButtonFace::small_button_drawn_whole_as_in_place_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("whole");
    // 74 by 74 is the key size treated as small; the 300 by 60 row is expected to draw in place.
    const QSize key(74, 74);
    QTest::newRow("kana key") << QStringLiteral("ぱ") << 69 << key << int(Shown::Plain) << true;
    QTest::newRow("small kana key")
        << QStringLiteral("ゃ") << 49 << key << int(Shown::Plain) << true;
    QTest::newRow("switched-off key") << QString() << 69 << key << int(Shown::Disabled) << true;
    QTest::newRow("disabled, etched")
        << QStringLiteral("あ") << 69 << key << int(Shown::Disabled) << true;
    QTest::newRow("chosen option")
        << QStringLiteral("よみ") << 30 << QSize(120, 60) << int(Shown::Chosen) << true;
    // Pressed and focused buttons are not at rest, so they draw no image beforehand.
    QTest::newRow("pressed: in place")
        << QStringLiteral("ぱ") << 69 << key << int(Shown::Pressed) << false;
    QTest::newRow("focused: in place")
        << QStringLiteral("ぱ") << 69 << key << int(Shown::Focused) << false;
    QTest::newRow("large button: in place")
        << QStringLiteral("学習を始める") << 30 << QSize(300, 60) << int(Shown::Plain) << false;
}

// A small button drawn beforehand shows an image of itself in its resting states: the pixels it
// would draw in place, the first time and after the images drawn beforehand are cleared.
void TestButtonFace::small_button_drawn_whole_as_in_place() {
    QFETCH(QString, caption);
    QFETCH(int, pixels);
    QFETCH(QSize, size);
    QFETCH(int, state);
    QFETCH(bool, whole);
    QWidget window;
    window.resize(400, 100);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(pixels);
    // Both buttons are made the same way and differ only in their left edge, so their grabs can be
    // compared.
    const auto make = [&](int left) {
        auto *button = new QPushButton(caption, &window);
        set_back_color(button, designed_color(0x0000FFFF));
        button->setFont(font);
        button->setGeometry(left, 10, size.width(), size.height());
        if (Shown(state) == Shown::Chosen) {
            make_option_button(button);
            button->setChecked(true);
        }
        button->setEnabled(Shown(state) != Shown::Disabled);
        return button;
    };
    QPushButton *in_place = make(0);
    QPushButton *drawn_beforehand = make(size.width());
    window.show();
    // The window is waited on until active rather than just exposed, because the Focused row needs
    // an active window for setFocus to show focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const auto set_state = [state](QPushButton *button) {
        if (Shown(state) == Shown::Pressed)
            button->setDown(true);
        if (Shown(state) == Shown::Focused)
            button->setFocus();
    };

    // Cleared so that no image from an earlier row can stand in for the in-place drawing.
    clear_button_images();
    set_state(in_place);
    const QImage expected = in_place->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // This matters only for the Pressed row; in the other rows the button was never down.
    in_place->setDown(false);

    const qsizetype before = button_images_drawn();
    set_state(drawn_beforehand);
    // In a resting state this should draw exactly one image; otherwise it draws none.
    draw_button_beforehand(drawn_beforehand);
    QCOMPARE(button_images_drawn() - before, whole ? 1 : 0);
    for (int time = 0; time < 2; ++time) {
        const QImage shown =
            drawn_beforehand->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), expected.size());
        const int worst = worst_channel_difference(shown, expected);
        QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
        // Clearing after each grab makes the second grab run without the stored image, and it must
        // still match.
        clear_button_images();
    }
    // Still one image in total, so after clearing the button drew in place rather than drawing a
    // new image.
    QCOMPARE(button_images_drawn() - before, whole ? 1 : 0);
}

void TestButtonFace::opaque_image_loses_its_alpha_data() {
    QTest::addColumn<int>("alpha");    // of one pixel of an otherwise opaque image
    QTest::addColumn<QPoint>("place"); // of that pixel
    QTest::addColumn<bool>("opaque");
    QTest::newRow("every pixel opaque") << 255 << QPoint(6, 4) << true;
    QTest::newRow("one pixel see-through") << 254 << QPoint(6, 4) << false;
    QTest::newRow("one pixel transparent") << 0 << QPoint(6, 4) << false;
    // Rows are tested four pixels at a time, and the last pixels of a row one by one.
    QTest::newRow("see-through among the first four") << 254 << QPoint(1, 2) << false;
    QTest::newRow("see-through after the last four") << 128 << QPoint(8, 0) << false;
}

// An image whose every pixel is opaque is copied when painted: it loses its alpha channel and
// keeps its pixels. One that is not keeps its alpha.
void TestButtonFace::opaque_image_loses_its_alpha() {
    QFETCH(int, alpha);
    QFETCH(QPoint, place);
    QFETCH(bool, opaque);
    // Nine pixels wide: two runs of four and one pixel over, so (8, 0) falls in the leftover tail.
    QImage image(9, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 120, 200));
    // The value is premultiplied because the image's format stores premultiplied pixels.
    image.setPixel(place, qPremultiply(qRgba(200, 100, 50, alpha)));
    // A deep copy keeps the original pixels to compare with, whatever the call does to image.
    const QImage before = image.copy();
    const QImage result = without_alpha_if_opaque(image);
    QCOMPARE(result.hasAlphaChannel(), !opaque);
    QCOMPARE(result.size(), before.size());
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            QCOMPARE(result.pixel(x, y), before.pixel(x, y));
}

void TestButtonFace::edge_raised_and_pressed_in_data() {
    QTest::addColumn<bool>("pressed");
    QTest::newRow("raised") << false;
    QTest::newRow("pressed in") << true;
}

// Two rings of one pixel each: light above and left, dark below and right, the other way round
// while pressed; the corners at the bottom left and top right belong to the lower side.
void TestButtonFace::edge_raised_and_pressed_in() {
    QFETCH(bool, pressed);
    QWidget window;
    window.resize(300, 100);
    auto *button = new QPushButton(QStringLiteral("学習を始める"), &window);
    set_back_color(button, designed_color(0x0000FF00));
    button->setGeometry(10, 10, 200, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (pressed)
        QTest::mousePress(button, Qt::LeftButton);
    const QImage image = button->grab().toImage();
    const QColor light(255, 255, 255), shadow(160, 160, 160), dark(64, 64, 64);
    // The outer ring swaps between light and dark, and the inner ring between light and shadow.
    const QColor outer_upper = pressed ? dark : light, outer_lower = pressed ? light : dark;
    const QColor inner_upper = pressed ? shadow : light, inner_lower = pressed ? light : shadow;
    const int right = image.width() - 1, bottom = image.height() - 1;
    const auto expect = [&image](int x, int y, const QColor &colour) {
        return image.pixelColor(x, y) == colour ? QString()
                                                : QStringLiteral("%1 at %2, %3 instead of %4")
                                                      .arg(image.pixelColor(x, y).name())
                                                      .arg(x)
                                                      .arg(y)
                                                      .arg(colour.name());
    };
    QStringList wrong;
    for (int x = 0; x <= right; ++x) {
        // On the top row the last pixel belongs to the lower side, by the corner rule.
        wrong << expect(x, 0, x == right ? outer_lower : outer_upper)
              << expect(x, bottom, outer_lower);
        // The inner ring starts one pixel in from each end.
        if (x >= 1 && x <= right - 1)
            wrong << expect(x, 1, x == right - 1 ? inner_lower : inner_upper)
                  << expect(x, bottom - 1, inner_lower);
    }
    // Columns follow the same rule: the bottom pixel of the left column belongs to the lower side.
    for (int y = 0; y <= bottom; ++y) {
        wrong << expect(0, y, y == bottom ? outer_lower : outer_upper)
              << expect(right, y, outer_lower);
        if (y >= 1 && y <= bottom - 1)
            wrong << expect(1, y, y == bottom - 1 ? inner_lower : inner_upper)
                  << expect(right - 1, y, inner_lower);
    }
    // expect returns an empty string for each match, so removing those leaves only the mismatches.
    wrong.removeAll(QString());
    // At most five mismatches are printed, to keep the failure message short.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QStringLiteral("; "))));
    if (pressed)
        QTest::mouseRelease(button, Qt::LeftButton);
}

// The application's style is Fusion under layers of its own, as the program sets it up: every
// designed button takes one style, itself over Fusion.
void TestButtonFace::designed_buttons_share_one_style_over_the_application_style() {
    // Layers are built from the inside out: lazy icons over Fusion, then scroll-bar bands, then
    // large text.
    QApplication::setStyle(with_large_text(with_scroll_bars_in_bands(
        with_lazy_standard_icons(QStyleFactory::create(QStringLiteral("Fusion"))))));
    QPushButton first(QStringLiteral("学習を始める"));
    QPushButton second(QStringLiteral("成績を見る"));
    set_back_color(&first, designed_color(0x0000FF00));
    set_back_color(&second, designed_color(0x0000FFFF));
    // Buttons of different colours get the same style object, so one designed style is shared
    // rather than made per colour.
    QCOMPARE(first.style(), second.style());
    const auto *designed = qobject_cast<const QProxyStyle *>(first.style());
    QVERIFY(designed);
    QCOMPARE(designed->baseStyle()->name(), QStringLiteral("fusion"));
    // Puts plain Fusion back for any test that runs after this one.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// QTEST_MAIN rather than the GUI-less main, because widgets need a QApplication.
QTEST_MAIN(TestButtonFace)
#include "test_buttonface.moc"
