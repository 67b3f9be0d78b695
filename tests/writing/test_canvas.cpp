#include "strokes.h"
#include "writing/canvas.h"

#include <QTest>

#include <memory>

class TestCanvas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void starts_green_with_a_white_snapshot();
    void click_without_movement_draws_nothing_but_takes_the_snapshot();
    void only_the_left_button_alone_draws_data();
    void only_the_left_button_alone_draws();
    void wide_pen_draws_a_continuous_line();
    void undo_before_any_press_gives_white();
    void undo_brings_back_the_last_press_data();
    void undo_brings_back_the_last_press();
    void eraser_then_pen_gives_white();
    void model_answer_is_grey_and_leaves_a_white_pen();
    void copy_stretches_the_whole_canvas_into_the_rectangle();

private:
    Chalkboard &board() { return canvas_->board(); }
    QImage plain(const QColor &color) const;

    std::unique_ptr<Canvas> canvas_;
};

void TestCanvas::init() {
    canvas_ = std::make_unique<Canvas>();
    canvas_->resize(300, 200);
    canvas_->reset();
    board().set_pen_width(10);
}

void TestCanvas::cleanup() {
    canvas_.reset();
}

QImage TestCanvas::plain(const QColor &color) const {
    QImage image(canvas_->size(), QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void TestCanvas::starts_green_with_a_white_snapshot() {
    QCOMPARE(board().image(), plain(chalkboard_green));
    QCOMPARE(board().snapshot(), plain(chalk_white));
    QCOMPARE(board().pen_color(), chalk_white);
}

void TestCanvas::click_without_movement_draws_nothing_but_takes_the_snapshot() {
    stroke(canvas_.get(), {{20, 20}, {120, 20}});
    const QImage drawn = board().image();
    QVERIFY(drawn != plain(chalkboard_green));

    stroke(canvas_.get(), {{200, 150}});
    QCOMPARE(board().image(), drawn);
    QCOMPARE(board().snapshot(), drawn);
    QCOMPARE(board().current_point(), QPoint(200, 150));
    board().undo();
    QCOMPARE(board().image(), drawn);
}

void TestCanvas::only_the_left_button_alone_draws_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("draws");
    QTest::newRow("left alone") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("left and middle") << int(Qt::LeftButton | Qt::MiddleButton) << false;
}

void TestCanvas::only_the_left_button_alone_draws() {
    QFETCH(int, held);
    QFETCH(bool, draws);
    stroke(canvas_.get(), {{30, 30}, {100, 60}, {200, 60}}, Qt::MouseButtons(held));
    QCOMPARE(board().image() != plain(chalkboard_green), draws);
    QCOMPARE(board().snapshot() != plain(chalk_white), draws);
}

void TestCanvas::wide_pen_draws_a_continuous_line() {
    board().set_pen_width(20);
    // Two long segments meeting at a right angle.
    stroke(canvas_.get(), {{50, 100}, {150, 100}, {150, 180}});
    const QImage &image = board().image();
    for (int x = 50; x <= 150; ++x)
        for (int dy = -8; dy <= 8; ++dy)
            QCOMPARE(image.pixelColor(x, 100 + dy), chalk_white);
    for (int y = 100; y <= 180; ++y)
        QCOMPARE(image.pixelColor(150 + 8, y), chalk_white);
    // Round caps reach past the ends and round joins fill the outer corner.
    QCOMPARE(image.pixelColor(43, 100), chalk_white);
    QCOMPARE(image.pixelColor(150, 187), chalk_white);
    QCOMPARE(image.pixelColor(155, 95), chalk_white);
    QCOMPARE(image.pixelColor(162, 92), chalkboard_green);
    QCOMPARE(image.pixelColor(100, 115), chalkboard_green);
}

void TestCanvas::undo_before_any_press_gives_white() {
    board().undo();
    QCOMPARE(board().image(), plain(chalk_white));
}

void TestCanvas::undo_brings_back_the_last_press_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("nothing more") << "";
    QTest::newRow("clear") << "clear";
    QTest::newRow("model answer") << "model";
}

void TestCanvas::undo_brings_back_the_last_press() {
    QFETCH(QString, then);
    stroke(canvas_.get(), {{20, 20}, {120, 120}});
    const QImage first = board().image();
    stroke(canvas_.get(), {{200, 20}, {250, 150}});
    QVERIFY(board().image() != first);
    if (then == "clear")
        board().clear();
    else if (then == "model")
        board().show_model_answer(QStringLiteral("川"));

    board().undo();
    QCOMPARE(board().image(), first);
    board().undo();
    QCOMPARE(board().image(), first);
}

void TestCanvas::eraser_then_pen_gives_white() {
    stroke(canvas_.get(), {{20, 50}, {200, 50}});
    board().set_pen_color(QColor(255, 0, 0));
    board().eraser();
    stroke(canvas_.get(), {{20, 50}, {200, 50}});
    QCOMPARE(board().image(), plain(chalkboard_green));

    board().pen();
    QCOMPARE(board().pen_color(), chalk_white);
    stroke(canvas_.get(), {{20, 100}, {200, 100}});
    QCOMPARE(board().image().pixelColor(100, 100), chalk_white);
}

void TestCanvas::model_answer_is_grey_and_leaves_a_white_pen() {
    stroke(canvas_.get(), {{10, 190}, {290, 190}});
    board().eraser();
    board().set_font_face(QStringLiteral("ＭＳ 明朝"), false, false);
    board().set_text_size(100);
    board().show_model_answer(QStringLiteral("川"));

    QCOMPARE(board().pen_color(), chalk_white);
    QCOMPARE(board().current_point(), QPoint(0, 0));
    const QImage &image = board().image();
    int grey = 0;
    int left = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            QVERIFY2(pixel != chalk_white, "the earlier drawing is cleared");
            if (pixel == model_grey) {
                ++grey;
                left = std::min(left, x);
            }
        }
    QVERIFY(grey > 100);
    // The text starts at the left edge: 100 points are about 133 pixels, the glyph's first
    // stroke lies well inside the first third of that.
    QVERIFY(left < 45);
}

void TestCanvas::copy_stretches_the_whole_canvas_into_the_rectangle() {
    // The left half of the canvas white, the right half green.
    board().set_pen_width(300);
    stroke(canvas_.get(), {{0, -100}, {0, 300}});
    QImage sheet(400, 200, QImage::Format_RGB32);
    sheet.fill(Qt::blue);
    const QImage before = board().image();

    board().copy_into(sheet, QRect(100, 50, 60, 40));
    QCOMPARE(board().image(), before);
    QCOMPARE(sheet.pixelColor(102, 52), chalk_white);
    QCOMPARE(sheet.pixelColor(127, 87), chalk_white);
    QCOMPARE(sheet.pixelColor(133, 52), chalkboard_green);
    QCOMPARE(sheet.pixelColor(159, 89), chalkboard_green);
    for (const QPoint &outside :
         {QPoint(99, 60), QPoint(160, 60), QPoint(120, 49), QPoint(120, 90)})
        QCOMPARE(sheet.pixelColor(outside), QColor(Qt::blue));
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
