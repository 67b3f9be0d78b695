/*
 * Checks the helpers that turn a screen's design numbers into widget geometry, fonts, colours and
 * key handling. Design numbers are multiplied by one factor that fits the design size into the
 * client area and rounded with halves to even, and on wide displays the scaled design area is
 * centred with equal bands on both sides. The font tests go through substitute_font_faces so
 * stored face names reach installed faces, and judge bold by counting the dark pixels of a grabbed
 * label. The key tests pass a synthetic key event to press_default_button and count the clicks it
 * causes.
 */
#include "shell/controls.h"
#include "shell/layout.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Rows are added in the _data slots and read back by name with QFETCH or QTEST.
class TestLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scales_and_rounds_halves_to_even_data();
    void scales_and_rounds_halves_to_even();
    void scale_factor_keeps_the_screen_on_the_display_data();
    void scale_factor_keeps_the_screen_on_the_display();
    void places_controls_in_width_height_left_top_order();
    void designed_area_stands_in_the_middle_of_a_wide_display_data();
    void designed_area_stands_in_the_middle_of_a_wide_display();
    void centres_windows_data();
    void centres_windows();
    void face_names_reach_the_ipa_fonts_data();
    void face_names_reach_the_ipa_fonts();
    void bold_captions_are_bold_at_every_size_data();
    void bold_captions_are_bold_at_every_size();
    void colours_are_bbggrr();
    void enter_presses_the_default_button_data();
    void enter_presses_the_default_button();
    void enter_presses_the_focused_push_button_data();
    void enter_presses_the_focused_push_button();
};

// Halves go to the even neighbour: 1.25 × 150 = 187.5 gives 188, but 1.25 × 130 = 162.5 gives 162,
// and -2.5 gives -2. Other products round to nearest: 0.78 × 6 = 4.68 gives 5, and 1024/1016 × 500
// ≈ 503.9 gives 504.
void TestLayout::scales_and_rounds_halves_to_even_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("n");
    QTest::addColumn<int>("expected");
    QTest::newRow("factor 1 keeps design numbers") << 1.0f << 150.0f << 150;
    QTest::newRow("187.5 to even 188") << 1.25f << 150.0f << 188;
    QTest::newRow("162.5 to even 162") << 1.25f << 130.0f << 162;
    QTest::newRow("0.5 to even 0") << 0.5f << 1.0f << 0;
    QTest::newRow("2.5 to even 2") << 0.5f << 5.0f << 2;
    QTest::newRow("3.5 to even 4") << 0.5f << 7.0f << 4;
    QTest::newRow("0.78 x 3") << 0.78f << 3.0f << 2;
    QTest::newRow("0.78 x 6") << 0.78f << 6.0f << 5;
    QTest::newRow("0.78 x 10") << 0.78f << 10.0f << 8;
    QTest::newRow("0.78 x 15") << 0.78f << 15.0f << 12;
    QTest::newRow("0.78 x 20") << 0.78f << 20.0f << 16;
    QTest::newRow("1024/1016 x 500") << 1024.0f / 1016.0f << 500.0f << 504;
    QTest::newRow("negative half to even") << 1.0f << -2.5f << -2;
}

void TestLayout::scales_and_rounds_halves_to_even() {
    QFETCH(float, scale);
    QFETCH(float, n);
    QTEST(int(scaled(scale, n)), "expected");
}

void TestLayout::scale_factor_keeps_the_screen_on_the_display_data() {
    // The client areas are full-screen windows below an 18-pixel menu bar.
    QTest::addColumn<QSize>("client");
    // The expected factor in each row is the smaller of the width ratio and the height ratio. 1024
    // x 750 against 800 x 573 gives min(1.28, 1.309) = 1.28, while 1366 x 750 gives min(1.71,
    // 1.309), so the height decides.
    QTest::addColumn<QSize>("design");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QPoint>("lowest_right"); // right and bottom edge of the screen's controls
    const QSize cover(800, 573), writing(1016, 720);
    const QPoint cover_edge(750, 500), reading_edge(790, 523), writing_edge(1000, 650);
    QTest::newRow("cover, 800 wide: factor 1") << QSize(800, 582) << cover << 1.0f << cover_edge;
    QTest::newRow("cover, 4:3: the width decides")
        << QSize(1024, 750) << cover << 1.28f << cover_edge;
    QTest::newRow("cover, 1366 x 768: the height caps it")
        << QSize(1366, 750) << cover << 750.0f / 573.0f << cover_edge;
    QTest::newRow("cover, 1920 x 1080")
        << QSize(1920, 1062) << cover << 1062.0f / 573.0f << cover_edge;
    QTest::newRow("reading, 4:3: the width caps it")
        << QSize(1024, 750) << cover << 1.28f << reading_edge;
    QTest::newRow("reading, 1920 x 1080: the height decides")
        << QSize(1920, 1062) << cover << 1062.0f / 573.0f << reading_edge;
    QTest::newRow("writing, 800 x 600: the width decides")
        << QSize(800, 582) << writing << 800.0f / 1016.0f << writing_edge;
    QTest::newRow("writing, 4:3") << QSize(1024, 750) << writing << 1024.0f / 1016.0f
                                  << writing_edge;
    QTest::newRow("writing, 1366 x 768: the height caps it")
        << QSize(1366, 750) << writing << 750.0f / 720.0f << writing_edge;
}

void TestLayout::scale_factor_keeps_the_screen_on_the_display() {
    QFETCH(QSize, client);
    QFETCH(QSize, design);
    QFETCH(QPoint, lowest_right);
    const float scale = scale_within(client, design.width(), design.height());
    QTEST(scale, "scale");
    // The scaled right and bottom edges of the screen's controls must still fall inside the client
    // area; at 1.28, 790 x 523 reaches 1011 x 669 within 1024 x 750.
    QVERIFY(scaled(scale, lowest_right.x()) <= client.width());
    QVERIFY(scaled(scale, lowest_right.y()) <= client.height());
}

void TestLayout::places_controls_in_width_height_left_top_order() {
    QWidget window;
    QLabel label(&window);
    // Arguments come as width, height, left, top, unlike QRect's left, top, width, height.
    place(&label, 600, 40, 100, 30);
    QCOMPARE(label.geometry(), QRect(100, 30, 600, 40));
    // Each number is scaled on its own: 150 → 187.5 → 188, 130 → 162.5 → 162, 10 → 12.5 → 12.
    place_scaled(&label, 1.25f, 150, 130, 10, 55);
    QCOMPARE(label.geometry(), QRect(12, 69, 188, 162)); // 12.5 -> 12, 68.75 -> 69
}

// Where the width ratio sets the factor the area is the whole client. Otherwise the scaled design
// width is centred: for 1280 x 782 the factor is 782/573 ≈ 1.365, 800 scales to 1092 and the band
// is (1280 − 1092) / 2 = 94. For the 4:3 score at 1366 x 768 the factor is 256, the width 1024 and
// the band 171.
void TestLayout::designed_area_stands_in_the_middle_of_a_wide_display_data() {
    // Client areas of full-screen windows, below an 18-pixel menu bar where the screen has one.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSizeF>("design");
    QTest::addColumn<QRect>("area");
    const QSizeF cover(800, 573), writing(1016, 720), score(4, 3);
    QTest::newRow("cover, 800 x 600: nothing moves")
        << QSize(800, 582) << cover << QRect(0, 0, 800, 582);
    QTest::newRow("cover, 1024 x 768: nothing moves")
        << QSize(1024, 750) << cover << QRect(0, 0, 1024, 750);
    QTest::newRow("cover, 1280 x 1024: nothing moves")
        << QSize(1280, 1006) << cover << QRect(0, 0, 1280, 1006);
    QTest::newRow("cover, 1280 x 800") << QSize(1280, 782) << cover << QRect(94, 0, 1092, 782);
    QTest::newRow("cover, 1366 x 768") << QSize(1366, 750) << cover << QRect(159, 0, 1048, 750);
    QTest::newRow("cover, 1920 x 1080") << QSize(1920, 1062) << cover << QRect(218, 0, 1484, 1062);
    QTest::newRow("writing, 800 x 600: nothing moves")
        << QSize(800, 582) << writing << QRect(0, 0, 800, 582);
    QTest::newRow("writing, 1024 x 768: nothing moves")
        << QSize(1024, 750) << writing << QRect(0, 0, 1024, 750);
    QTest::newRow("writing, 1366 x 768") << QSize(1366, 750) << writing << QRect(154, 0, 1058, 750);
    QTest::newRow("writing, 1920 x 1080")
        << QSize(1920, 1062) << writing << QRect(210, 0, 1500, 1062);
    QTest::newRow("score, 800 x 600: nothing moves")
        << QSize(800, 600) << score << QRect(0, 0, 800, 600);
    QTest::newRow("score, 1024 x 768: nothing moves")
        << QSize(1024, 768) << score << QRect(0, 0, 1024, 768);
    QTest::newRow("score, 1366 x 768") << QSize(1366, 768) << score << QRect(171, 0, 1024, 768);
    QTest::newRow("score, 1920 x 1080") << QSize(1920, 1080) << score << QRect(240, 0, 1440, 1080);
}

void TestLayout::designed_area_stands_in_the_middle_of_a_wide_display() {
    QFETCH(QSize, client);
    QFETCH(QSizeF, design);
    const float scale = scale_within(client, design.width(), design.height());
    const QRect area = designed_area_rect(client, scale, design.width(), design.height());
    QTEST(area, "area");
    // The scaled design fits, with the same band on either side.
    QVERIFY(scaled(scale, design.width()) <= area.width());
    QVERIFY(scaled(scale, design.height()) <= area.height());
    // The right band is the client width past area.right() + 1; it must equal the left band.
    QCOMPARE(client.width() - area.right() - 1, area.left());
}

// Half the difference, rounded down: (800 − 479) / 2 = 160.5 gives 160. A window larger than the
// display gets negative coordinates.
void TestLayout::centres_windows_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("smaller") << QSize(270, 220) << QSize(1024, 768) << QPoint(377, 274);
    QTest::newRow("odd difference rounds down")
        << QSize(479, 233) << QSize(800, 600) << QPoint(160, 183);
    QTest::newRow("larger than the display")
        << QSize(1000, 700) << QSize(800, 600) << QPoint(-100, -50);
}

void TestLayout::centres_windows() {
    QFETCH(QSize, window);
    QFETCH(QSize, display);
    QTEST(centred(window, display), "expected");
}

void TestLayout::face_names_reach_the_ipa_fonts_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("mincho") << "ＭＳ 明朝"
                            << "IPAMincho";
    QTest::newRow("proportional mincho") << "ＭＳ Ｐ明朝"
                                         << "IPAPMincho";
    QTest::newRow("gothic") << "ＭＳ ゴシック"
                            << "IPAGothic";
    QTest::newRow("proportional gothic") << "ＭＳ Ｐゴシック"
                                         << "IPAPGothic";
}

void TestLayout::face_names_reach_the_ipa_fonts() {
    QFETCH(QString, face);
    // Called before face_font, so the stored face names resolve to the installed families that
    // QFontInfo reports.
    substitute_font_faces();
    QTEST(QFontInfo(face_font(face, 12)).family(), "family");
}

namespace {

// The dark pixels of a caption drawn black on white.
int ink(const QString &caption, const QFont &font) {
    // The label is sized to its text and grabbed; every pixel darker than middle grey counts, so
    // the count grows with stroke width.
    QLabel label(caption);
    label.setFont(font);
    set_back_color(&label, Qt::white);
    set_fore_color(&label, Qt::black);
    label.adjustSize();
    const QImage image = label.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

// Point sizes are design sizes scaled by the height ratio of each display, e.g. 30 × 750 / 573 ≈
// 39.3 at 1366 x 768.
void TestLayout::bold_captions_are_bold_at_every_size_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<qreal>("points");
    // The sizes the screens reach: design sizes scaled for 800 x 600 up to 1920 x 1080.
    QTest::newRow("cover prompt, 800 x 600") << "ＭＳ ゴシック" << 30.0;
    QTest::newRow("cover prompt, 1366 x 768") << "ＭＳ ゴシック" << 30.0 * 750 / 573;
    QTest::newRow("cover prompt, 1920 x 1080") << "ＭＳ ゴシック" << 30.0 * 1062 / 573;
    QTest::newRow("cover options, 1920 x 1080") << "ＭＳ Ｐゴシック" << 16.0 * 1062 / 573;
    QTest::newRow("score figure, 1920 x 1080") << "ＭＳ ゴシック" << 120.0 * 1080 / 579;
    QTest::newRow("drill font in bold, 1920 x 1080") << "ＭＳ 明朝" << 48.0 * 1062 / 573;
    QTest::newRow("proportional mincho in bold") << "ＭＳ Ｐ明朝" << 60.0;
}

void TestLayout::bold_captions_are_bold_at_every_size() {
    QFETCH(QString, face);
    QFETCH(qreal, points);
    substitute_font_faces();
    const QString caption = QStringLiteral("学習を始める");
    const int plain = ink(caption, face_font(face, points));
    // Bold must leave more than a quarter more dark pixels than plain, by integer arithmetic: 1000
    // plain needs over 1250 bold.
    const int bold = ink(caption, face_font(face, points, true));
    // A synthesised bold widens every stroke by about a fifth of the stroke or more.
    QVERIFY2(bold > plain * 5 / 4,
             qPrintable(QStringLiteral("plain %1, bold %2 dark pixels").arg(plain).arg(bold)));
}

// The low byte is red, the next green, the next blue: 0x00FF8080 gives red 0x80, green 0x80, blue
// 0xFF. The two values with top byte 0x80 are not read channel by channel; the test expects white
// and black for them.
void TestLayout::colours_are_bbggrr() {
    QCOMPARE(designed_color(0x000000FF), QColor(255, 0, 0));
    QCOMPARE(designed_color(0x00C0FFC0), QColor(192, 255, 192));
    QCOMPARE(designed_color(0x00FF8080), QColor(128, 128, 255));
    QCOMPARE(designed_color(0x80000005), QColor(255, 255, 255));
    QCOMPARE(designed_color(0x80000008), QColor(0, 0, 0));
}

// Return and keypad Enter both click the button. A disabled or hidden button still has the key
// taken but gets no click, and any other key is not taken.
void TestLayout::enter_presses_the_default_button_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << true << false << true << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << false << true << 1;
    QTest::newRow("disabled button") << int(Qt::Key_Return) << false << false << true << 0;
    QTest::newRow("hidden button") << int(Qt::Key_Return) << true << true << true << 0;
    QTest::newRow("another key") << int(Qt::Key_A) << true << false << false << 0;
}

void TestLayout::enter_presses_the_default_button() {
    QFETCH(int, key);
    QFETCH(bool, enabled);
    QFETCH(bool, hidden);
    QWidget window; // never shown: the default button works before the screen is on display
    QPushButton button(&window);
    button.setEnabled(enabled);
    button.setHidden(hidden);
    int clicks = 0;
    connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // taken is the return value: whether the key was used, apart from whether a click followed.
    QTEST(press_default_button(&event, &button), "taken");
    QTEST(clicks, "clicks");
}

// A focused ordinary push button takes Enter itself; an option button made by make_option_button,
// a text box or no focus at all send it to the default button.
void TestLayout::enter_presses_the_focused_push_button_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("another push button") << "other"
                                         << "other";
    QTest::newRow("the default button") << "default"
                                        << "default";
    QTest::newRow("an option button") << "option"
                                      << "default";
    QTest::newRow("a text box") << "box"
                                << "default";
    QTest::newRow("nothing") << ""
                             << "default";
}

void TestLayout::enter_presses_the_focused_push_button() {
    QFETCH(QString, focus);
    QWidget window;
    QPushButton default_button(&window), other(&window), option(&window);
    make_option_button(&option);
    QLineEdit box(&window);
    const QMap<QString, QWidget *> controls = {
        {"default", &default_button}, {"other", &other}, {"option", &option}, {"box", &box}};
    QStringList pressed;
    for (QPushButton *button : {&default_button, &other, &option})
        connect(button, &QPushButton::clicked,
                [&pressed, &controls, button] { pressed << controls.key(button); });
    // Shown and exposed first, so the focus set below lands in a window that is on screen.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!focus.isEmpty())
        controls[focus]->setFocus();
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QVERIFY(press_default_button(&event, &default_button));
    // Exactly one button is clicked, named by its key in controls; a second click would add a
    // comma.
    QTEST(pressed.join(u','), "pressed");
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
