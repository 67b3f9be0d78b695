/*
 * Drives a Canvas with synthetic mouse events from strokes.h and checks the Chalkboard it owns.
 * The checks cover its picture, the snapshot that undo brings back, pen colour, width and eraser,
 * model answers, the stroke list and its marks, reuse of a prepared image, and stroke-order
 * numbers. init builds a fresh 300 by 200 canvas for each test function and each data row, and
 * cleanup destroys it, so no drawing or undo state carries from one row to the next. Picture
 * checks compare against plain(), a one-colour image of the canvas's size, or read single pixels
 * whose positions are worked out from the stroke geometry.
 */
#include "handwriting/strokedata.h"
#include "shell/prepared.h"
#include "strokes.h"
#include "writing/canvas.h"
#include "writing/strokenumbers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

#include <memory>

// Qt Test runs each private slot as a test, with init before it and cleanup after it; a slot
// ending in _data supplies the rows that the slot of the same name fetches.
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
    void prepared_image_taken_only_when_it_fits_data();
    void prepared_image_taken_only_when_it_fits();
    void undo_brings_back_the_last_press_data();
    void undo_brings_back_the_last_press();
    void eraser_then_pen_gives_white();
    void model_answer_is_grey_and_leaves_a_white_pen();
    void copy_stretches_the_whole_canvas_into_the_rectangle();
    void stroke_keeps_every_point_with_its_time();
    void stroke_list_follows_the_picture_data();
    void stroke_list_follows_the_picture();
    void quick_stroke_is_drawn_as_a_curve();
    void pen_edges_are_smoothed_and_the_eraser_leaves_no_fringe();
    void marks_show_over_the_picture_until_the_strokes_change();
    void face_draws_data();
    void face_draws();
    void stroke_numbers_sit_before_each_stroke_start_data();
    void stroke_numbers_sit_before_each_stroke_start();
    void stroke_order_uses_the_numbered_face_or_draws_numbers();

private:
    // Valid only while canvas_ exists, that is between init and cleanup.
    Chalkboard &board() { return canvas_->board(); }
    // Built at the canvas's current size, so it only matches board images made after the last
    // resize and reset.
    QImage plain(const QColor &color) const;

    std::unique_ptr<Canvas> canvas_;
};

// reset follows resize so the board builds its picture at 300 by 200; the prepared-image test
// relies on reset taking the widget's size. A pen width of 10 is the baseline that the pixel
// positions in the other tests are worked out from.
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

// Before any press, the picture is green but the snapshot is white, which is why an undo with
// nothing drawn gives white.
void TestCanvas::starts_green_with_a_white_snapshot() {
    QCOMPARE(board().image(), plain(chalkboard_green));
    QCOMPARE(board().snapshot(), plain(chalk_white));
    QCOMPARE(board().pen_color(), chalk_white);
}

// The second stroke is a bare click: press and release at one point with no move. It draws
// nothing, but it still records the current point and takes the snapshot, so the following undo
// brings back the same picture.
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

// The stroke helper reports the left button as the changed button whenever left is among the held
// buttons, so rows with left plus another button differ from "left alone" only in the held set.
void TestCanvas::only_the_left_button_alone_draws_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("draws");
    QTest::newRow("left alone") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("left and middle") << int(Qt::LeftButton | Qt::MiddleButton) << false;
}

// A refused press also leaves the snapshot white, so the canvas takes the snapshot only when it
// accepts the press.
void TestCanvas::only_the_left_button_alone_draws() {
    QFETCH(int, held);
    QFETCH(bool, draws);
    stroke(canvas_.get(), {{30, 30}, {100, 60}, {200, 60}}, Qt::MouseButtons(held));
    QCOMPARE(board().image() != plain(chalkboard_green), draws);
    QCOMPARE(board().snapshot() != plain(chalk_white), draws);
}

// At width 20 the line reaches 10 pixels either side of its centre; the checks stay within 8 so
// that the smoothed rim is never tested.
void TestCanvas::wide_pen_draws_a_continuous_line() {
    board().set_pen_width(20);
    // Two long segments meeting at a right angle.
    stroke(canvas_.get(), {{50, 100}, {150, 100}, {150, 180}});
    const QImage &image = board().image();
    for (int x = 50; x <= 150; ++x)
        for (int dy = -8; dy <= 8; ++dy)
            QCOMPARE(image.pixelColor(x, 100 + dy), chalk_white);
    // x = 158 is 8 pixels to the right of the vertical segment's centre line at x = 150.
    for (int y = 100; y <= 180; ++y)
        QCOMPARE(image.pixelColor(150 + 8, y), chalk_white);
    // Round caps reach past the ends and round joins fill the outer corner.
    QCOMPARE(image.pixelColor(43, 100), chalk_white);
    // 187 is 7 below the end point at 180, inside the round cap's radius of 10; (43, 100) is
    // likewise 7 before the start.
    QCOMPARE(image.pixelColor(150, 187), chalk_white);
    // (155, 95) lies outside both segments' rectangles, since x exceeds 150 and y is above 100,
    // but only about 7.1 from the corner (150, 100), so only a round join covers it. (162, 92) is
    // about 14.4 away and stays green.
    QCOMPARE(image.pixelColor(155, 95), chalk_white);
    QCOMPARE(image.pixelColor(162, 92), chalkboard_green);
    // 15 below the horizontal line's centre, beyond its half width of 10.
    QCOMPARE(image.pixelColor(100, 115), chalkboard_green);
}

// With no press yet, undo falls back to the initial white snapshot, not to the green picture.
void TestCanvas::undo_before_any_press_gives_white() {
    board().undo();
    QCOMPARE(board().image(), plain(chalk_white));
}

// The rows differ from the canvas by one pixel of width or by 24 dots per inch; only an exact
// match of both is taken.
void TestCanvas::prepared_image_taken_only_when_it_fits_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("dpi_more");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the canvas's size and resolution") << QSize(300, 200) << 0 << true;
    QTest::newRow("a pixel narrower") << QSize(299, 200) << 0 << false;
    QTest::newRow("another resolution") << QSize(300, 200) << 24 << false;
}

// The prepared image is taken out to read its cacheKey and then put back under the same name, so
// reset finds it as prepare_image left it.
void TestCanvas::prepared_image_taken_only_when_it_fits() {
    QFETCH(QSize, size);
    QFETCH(int, dpi_more);
    QFETCH(bool, taken);
    Chalkboard::prepare_image(size, canvas_->logicalDpiY() + dpi_more);
    QImage prepared = take_prepared_image(Chalkboard::prepared_image_name);
    const qint64 prepared_key = prepared.cacheKey();
    keep_prepared_image(Chalkboard::prepared_image_name, prepared);
    // Drops the test's own handle before reset, so the test holds no reference to the image while
    // the board decides whether to take it.
    prepared = QImage();

    canvas_->reset();
    // Equal cache keys mean the board uses the prepared image itself rather than a newly made one.
    QCOMPARE(board().image().cacheKey() == prepared_key, taken);
    QCOMPARE(board().image(), plain(chalkboard_green));
    // The picture always carries the widget's resolution: at 96 dpi, 96 / 0.0254 is about 3779.5,
    // which rounds to 3780 dots per metre.
    QCOMPARE(board().image().dotsPerMeterY(), qRound(canvas_->logicalDpiY() / 0.0254));
    // Taken or not, it is kept no longer.
    QVERIFY(take_prepared_image(Chalkboard::prepared_image_name).isNull());
}

// Each row adds something after the second stroke that must not move the undo point.
void TestCanvas::undo_brings_back_the_last_press_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("nothing more") << "";
    QTest::newRow("clear") << "clear";
    QTest::newRow("model answer") << "model";
}

// first is also the snapshot taken at the second press. Neither clear nor a model answer replaces
// that snapshot, so undo returns to it, and a second undo stays there because only one level is
// kept.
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

// The eraser paints board green whatever pen colour is set, and pen() restores white rather than
// the red set before.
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

// Draws first and switches to the eraser, to show that a model answer both wipes the picture and
// puts the tool back to a white pen.
void TestCanvas::model_answer_is_grey_and_leaves_a_white_pen() {
    stroke(canvas_.get(), {{10, 190}, {290, 190}});
    board().eraser();
    board().set_font_face(QStringLiteral("ＭＳ 明朝"), false, false);
    board().set_text_size(100);
    board().show_model_answer(QStringLiteral("川"));

    QCOMPARE(board().pen_color(), chalk_white);
    // A model answer moves the current point back to the top-left corner.
    QCOMPARE(board().current_point(), QPoint(0, 0));
    const QImage &image = board().image();
    // grey counts model_grey pixels, and left is the smallest x at which one appears.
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

// A pen 300 wide on the vertical line x = 0 covers x from -150 to 150, which is the left half of
// the 300-pixel canvas. The stroke runs from -100 to 300 so that its caps lie off the canvas.
void TestCanvas::copy_stretches_the_whole_canvas_into_the_rectangle() {
    // The left half of the canvas white, the right half green.
    board().set_pen_width(300);
    stroke(canvas_.get(), {{0, -100}, {0, 300}});
    QImage sheet(400, 200, QImage::Format_RGB32);
    sheet.fill(Qt::blue);
    const QImage before = board().image();

    // The 300 by 200 canvas scales by one fifth into 60 by 40, so canvas x = 150 lands at sheet x
    // = 100 + 30 = 130. Hence 127 is white and 133 is green; the board's own picture is unchanged.
    board().copy_into(sheet, QRect(100, 50, 60, 40));
    QCOMPARE(board().image(), before);
    QCOMPARE(sheet.pixelColor(102, 52), chalk_white);
    QCOMPARE(sheet.pixelColor(127, 87), chalk_white);
    QCOMPARE(sheet.pixelColor(133, 52), chalkboard_green);
    QCOMPARE(sheet.pixelColor(159, 89), chalkboard_green);
    // Pixels just outside the target rectangle on each side keep the sheet's blue.
    for (const QPoint &outside :
         {QPoint(99, 60), QPoint(160, 60), QPoint(120, 49), QPoint(120, 90)})
        QCOMPARE(sheet.pixelColor(outside), QColor(Qt::blue));
}

// The points include steps of 1 pixel ((60, 50) to (61, 50)), so the canvas must record every
// reported point without thinning, each with a timestamp in milliseconds that never decreases.
void TestCanvas::stroke_keeps_every_point_with_its_time() {
    const QList<QPoint> points{{20, 30}, {25, 34}, {60, 50}, {61, 50}, {140, 90}};
    stroke(canvas_.get(), points);
    QCOMPARE(board().strokes().size(), 1);
    const Stroke &written = board().strokes().first();
    QCOMPARE(written.size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        QCOMPARE(written[i].at, QPointF(points[i]));
        if (i > 0)
            QVERIFY(written[i].ms >= written[i - 1].ms);
    }
}

namespace {

// Strokes the table below writes by name: a long horizontal one, a short vertical one apart
// from it, and the first half of the horizontal one.
const QList<QPoint> long_stroke{{20, 40}, {90, 42}, {160, 40}, {230, 41}, {280, 40}};
// Starts at x = 60, well clear of the long stroke at y = 40.
const QList<QPoint> short_stroke{{60, 90}, {62, 140}, {60, 185}};
// first_half runs from x = 10 to 150, so with pen width 10 it wipes the long stroke from its start
// at 20 to about 150; second_half, from 140 to 290, covers the rest with some overlap.
const QList<QPoint> first_half{{10, 40}, {150, 40}};
const QList<QPoint> second_half{{140, 40}, {290, 40}};
// Crosses the long stroke at about x = 121: the eraser takes a notch out of it and leaves most of
// it drawn.
const QList<QPoint> across_long{{120, 10}, {122, 75}};

} // namespace

// starts lists the first point of each stroke expected to remain, in order. checkable is false
// only while a stroke is partly wiped, so that the list no longer matches the picture. Wiping it
// fully, undoing the wipe, or clearing makes it true again.
void TestCanvas::stroke_list_follows_the_picture_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QPoint>>("starts");
    QTest::addColumn<bool>("checkable");
    const QPoint a = long_stroke.first();
    const QPoint b = short_stroke.first();
    QTest::newRow("two strokes") << QStringList{"long", "short"} << QList<QPoint>{a, b} << true;
    QTest::newRow("a click adds none")
        << QStringList{"long", "click", "undo"} << QList<QPoint>{a} << true;
    QTest::newRow("undo takes the last stroke")
        << QStringList{"long", "short", "undo"} << QList<QPoint>{a} << true;
    QTest::newRow("a second undo changes nothing")
        << QStringList{"long", "short", "undo", "undo"} << QList<QPoint>{a} << true;
    QTest::newRow("clear") << QStringList{"long", "short", "clear"} << QList<QPoint>{} << true;
    QTest::newRow("undo after clear")
        << QStringList{"long", "short", "clear", "undo"} << QList<QPoint>{a} << true;
    QTest::newRow("model answer") << QStringList{"long", "model"} << QList<QPoint>{} << true;
    QTest::newRow("eraser along a whole stroke")
        << QStringList{"long", "short", "eraser", "long"} << QList<QPoint>{b} << true;
    QTest::newRow("eraser across a stroke only nicks it")
        << QStringList{"long", "short", "eraser", "across"} << QList<QPoint>{a, b} << true;
    QTest::newRow("eraser along half a stroke")
        << QStringList{"long", "short", "eraser", "first half"} << QList<QPoint>{a, b} << false;
    QTest::newRow("undo of the half wipe")
        << QStringList{"long", "short", "eraser", "first half", "undo"} << QList<QPoint>{a, b}
        << true;
    QTest::newRow("eraser along both halves in turn")
        << QStringList{"long", "short", "eraser", "first half", "second half"} << QList<QPoint>{b}
        << true;
    QTest::newRow("undo brings back the wiped stroke")
        << QStringList{"long", "short", "eraser", "long", "undo"} << QList<QPoint>{a, b} << true;
    QTest::newRow("clear after the half wipe")
        << QStringList{"long", "eraser", "first half", "clear", "pen", "short"} << QList<QPoint>{b}
        << true;
    QTest::newRow("the eraser adds no stroke")
        << QStringList{"eraser", "short"} << QList<QPoint>{} << true;
}

// Names found in the map are drawn with whatever tool is current, so "long" after "eraser" wipes
// along the long stroke. Names matching no branch are skipped without effect.
void TestCanvas::stroke_list_follows_the_picture() {
    QFETCH(QStringList, steps);
    QFETCH(QList<QPoint>, starts);
    QFETCH(bool, checkable);
    const QMap<QString, QList<QPoint>> strokes{
        {"long", long_stroke},        {"short", short_stroke}, {"first half", first_half},
        {"second half", second_half}, {"across", across_long}, {"click", {{200, 150}}}};
    for (const QString &step : steps) {
        if (strokes.contains(step))
            stroke(canvas_.get(), strokes[step]);
        else if (step == "undo")
            board().undo();
        else if (step == "clear")
            board().clear();
        else if (step == "model")
            board().show_model_answer(QStringLiteral("川"));
        else if (step == "eraser")
            board().eraser();
        else if (step == "pen")
            board().pen();
    }
    // Each remaining stroke is identified by its first point rounded to whole pixels.
    QList<QPoint> written;
    for (const Stroke &one : board().strokes())
        written.append(one.first().at.toPoint());
    QCOMPARE(written, starts);
    QCOMPARE(board().strokes_checkable(), checkable);
}

void TestCanvas::quick_stroke_is_drawn_as_a_curve() {
    // A half circle reported every 30 degrees, as a quick hand gives it: the line between two
    // reported points follows the circle, which runs 5 pixels outside the straight chord.
    board().set_pen_width(3);
    const QPointF centre(150, 30);
    const qreal radius = 140;
    QList<QPoint> points;
    for (int degrees = 0; degrees <= 180; degrees += 30) {
        const qreal angle = qDegreesToRadians(qreal(degrees));
        points.append((centre + radius * QPointF(std::cos(angle), std::sin(angle))).toPoint());
    }
    stroke(canvas_.get(), points);
    const QImage &image = board().image();
    // 45, 75, 105 and 135 degrees are the midpoints of the 30-degree spans between reported
    // points.
    for (int degrees = 45; degrees <= 135; degrees += 30) {
        const qreal angle = qDegreesToRadians(qreal(degrees));
        const QPoint on_arc =
            (centre + radius * QPointF(std::cos(angle), std::sin(angle))).toPoint();
        QVERIFY2(image.pixelColor(on_arc).green() > 200, "the line runs along the circle");
        // Radius times cos 15° puts this point on the straight chord at the span's midpoint, which
        // must stay board green.
        const QPoint on_chord = (centre + radius * std::cos(qDegreesToRadians(15.0)) *
                                              QPointF(std::cos(angle), std::sin(angle)))
                                    .toPoint();
        QCOMPARE(image.pixelColor(on_chord), chalkboard_green);
    }
}

// A line drawn at an angle gets smoothed edges whose pixels are neither white nor green; over 100
// such pixels shows smoothing is on.
void TestCanvas::pen_edges_are_smoothed_and_the_eraser_leaves_no_fringe() {
    const QList<QPoint> slanted{{20, 20}, {70, 60}, {130, 80}, {200, 150}, {260, 170}};
    stroke(canvas_.get(), slanted);
    int between = 0;
    const QImage &image = board().image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != chalk_white && pixel != chalkboard_green)
                ++between;
        }
    QVERIFY2(between > 100, "a slanted line has a smoothed rim");

    // The eraser along the same way takes the rim as well, and paints nothing but green.
    board().eraser();
    // The eraser wipes the stroke, and with it the only entry in the stroke list.
    stroke(canvas_.get(), slanted);
    QCOMPARE(board().image(), plain(chalkboard_green));
    QVERIFY(board().strokes().isEmpty());
}

// The marks are only visible in the widget's painting, so the canvas must be shown and exposed
// before grab() renders it.
void TestCanvas::marks_show_over_the_picture_until_the_strokes_change() {
    canvas_->show();
    QVERIFY(QTest::qWaitForWindowExposed(canvas_.get()));
    stroke(canvas_.get(), long_stroke);
    stroke(canvas_.get(), short_stroke);
    const QImage picture = board().image();
    // Counts exact mark_orange pixels in what the widget paints, not in the board's picture.
    const auto orange_pixels = [this] {
        const QImage shown = canvas_->grab().toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixelColor(x, y) == mark_orange;
        return count;
    };
    QCOMPARE(orange_pixels(), 0);

    // Index 1 in strokes() is the short stroke, drawn second.
    board().set_marks({StrokeMark{1, 2, false}});
    const QImage shown = canvas_->grab().toImage();
    // The short stroke is orange along its length; the long one stays white.
    for (const QPoint &point : {QPoint(61, 115), QPoint(61, 160)})
        QCOMPARE(shown.pixelColor(point), mark_orange);
    // (200, 40) lies on the long stroke.
    QCOMPARE(shown.pixelColor(200, 40), chalk_white);
    QVERIFY(orange_pixels() > 400);
    // The marks lie over the picture, not in it: the answer sheet takes the pupil's own strokes.
    QCOMPARE(board().image(), picture);

    // Any new stroke drops the marks, and so does undo.
    stroke(canvas_.get(), {{200, 100}, {250, 120}});
    QVERIFY(board().marks().isEmpty());
    QCOMPARE(orange_pixels(), 0);
    board().set_marks({StrokeMark{0, 1, true}});
    board().undo();
    QVERIFY(board().marks().isEmpty());
}

namespace {

// Loaded on first use and kept for the whole run; a failed load stops the test program through
// qFatal with the loader's error text.
const StrokeData &stroke_data() {
    static const StrokeData data = [] {
        QString error;
        std::optional<StrokeData> loaded = StrokeData::load(QStringLiteral(STROKE_FILE), &error);
        if (!loaded)
            qFatal("%s", qPrintable(error));
        return *loaded;
    }();
    return data;
}

// Sets the size in points, so the size in pixels depends on the resolution of the device it is
// measured on.
QFont sized(const QString &face, qreal points) {
    QFont font(face);
    font.setPointSizeF(points);
    return font;
}

} // namespace

// Text draws only if the face is installed and has every character: a second character the face
// lacks fails the whole text.
void TestCanvas::face_draws_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("draws");
    QTest::newRow("stroke order face, one kanji") << "KanjiStrokeOrders"
                                                  << "川" << true;
    QTest::newRow("stroke order face, two kanji") << "KanjiStrokeOrders"
                                                  << "砂浜" << true;
    QTest::newRow("a face that is not installed") << "No Such Face"
                                                  << "川" << false;
    QTest::newRow("a kanji the face lacks") << "KanjiStrokeOrders"
                                            << "川𠀋" << false;
    QTest::newRow("the drill's own face") << "IPAMincho"
                                          << "川" << true;
}

// The leading :: calls the free function, which this slot of the same name would otherwise hide.
void TestCanvas::face_draws() {
    QFETCH(QString, face);
    QFETCH(QString, text);
    QTEST(::face_draws(sized(face, 40), text), "draws");
}

// Numbering restarts at 1 for each kanji, and a character with no stroke data gets no numbers.
void TestCanvas::stroke_numbers_sit_before_each_stroke_start_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("川") << "川" << QList<int>{1, 2, 3};
    QTest::newRow("一") << "一" << QList<int>{1};
    QTest::newRow("two kanji") << "川口" << QList<int>{1, 2, 3, 1, 2, 3};
    QTest::newRow("no stroke data for a kana") << "川の" << QList<int>{1, 2, 3};
}

void TestCanvas::stroke_numbers_sit_before_each_stroke_start() {
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);
    // The text in black on white as the board draws it, to find its ink.
    QImage picture(600, 300, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dpi (3780 × 0.0254 = 96.01).
    picture.setDotsPerMeterX(3780);
    picture.setDotsPerMeterY(3780);
    picture.fill(Qt::white);
    const QFont font = sized(QStringLiteral("IPAMincho"), 150);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    // The picture is passed so the numbers are sized and placed for its resolution.
    const QList<StrokeNumber> placed = stroke_numbers(text, font, &picture, stroke_data());
    QList<int> found;
    for (const StrokeNumber &number : placed)
        found.append(number.number);
    QCOMPARE(found, numbers);

    const qreal size = stroke_number_size(font, &picture);
    // True if any pixel darker than mid-grey lies within reach of the centre; pixels off the
    // picture are ignored.
    const auto ink_within = [&](const QPointF &centre, qreal reach) {
        for (int y = int(centre.y() - reach); y <= int(centre.y() + reach); ++y)
            for (int x = int(centre.x() - reach); x <= int(centre.x() + reach); ++x)
                if (picture.valid(x, y) && QLineF(centre, QPointF(x, y)).length() <= reach &&
                    qGray(picture.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    for (const StrokeNumber &number : placed) {
        // Beside the ink, not on it: free around its centre, ink within two sizes.
        QVERIFY2(!ink_within(number.at, size * 0.3), qPrintable(QString::number(number.number)));
        QVERIFY2(ink_within(number.at, size * 2), qPrintable(QString::number(number.number)));
    }
    if (text.startsWith(QStringLiteral("川"))) {
        // Three strokes from the top, left to right: the numbers in a row along the top.
        QVERIFY(placed[0].at.x() < placed[1].at.x());
        QVERIFY(placed[1].at.x() < placed[2].at.x());
        for (int k = 0; k < 3; ++k)
            QVERIFY(placed[k].at.y() < 100);
    }
    if (text == QStringLiteral("川口")) {
        // Numbers to the right of 川's advance width belong to 口, which holds for exactly the last
        // three.
        const qreal second = QFontMetricsF(font, &picture).horizontalAdvance(QStringLiteral("川"));
        for (int k = 0; k < 6; ++k)
            QCOMPARE(placed[k].at.x() > second, k >= 3);
    }
}

// A larger 400 by 300 canvas with a 150-point face so the model kanji and its numbers fit. The
// test compares the numbered face's rendering with the board's own face, then forces the fallback
// that draws yellow numbers.
void TestCanvas::stroke_order_uses_the_numbered_face_or_draws_numbers() {
    canvas_->resize(400, 300);
    canvas_->reset();
    board().set_font_face(QStringLiteral("IPAMincho"), false, false);
    board().set_text_size(150);
    const auto count = [this](const QColor &colour) {
        int found = 0;
        const QImage &image = board().image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found += image.pixelColor(x, y) == colour;
        return found;
    };

    // The grey rows of the picture: where the model's ink starts and ends.
    const auto grey_rows = [this] {
        const QImage &image = board().image();
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == model_grey) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return std::pair(first, last);
    };
    // Reference rendering of 川 in the board's own face, without numbers.
    board().show_model_answer(QStringLiteral("川"));
    const QImage plain_model = board().image();
    const auto [plain_top, plain_bottom] = grey_rows();

    stroke(canvas_.get(), {{10, 10}, {300, 250}});
    board().eraser();
    // Returns the face it drew with. Like a model answer, it clears the pupil's strokes, leaving
    // no white and no stroke list, and puts the white pen back.
    QCOMPARE(board().show_stroke_order(QStringLiteral("川"), stroke_data()), "KanjiStrokeOrders");
    QVERIFY(board().strokes().isEmpty());
    QCOMPARE(board().pen_color(), chalk_white);
    QCOMPARE(count(chalk_white), 0);
    QVERIFY(count(model_grey) > 500);
    // The numbered face carries its numbers in its glyphs, so no yellow is drawn.
    QCOMPARE(count(stroke_number_yellow), 0);
    QVERIFY(board().image() != plain_model);
    // The numbered face's kanji starts where the board's face starts it (its number sits just
    // above), and ends on the canvas.
    const auto [top, bottom] = grey_rows();
    QVERIFY2(std::abs(top - plain_top) <= 20,
             qPrintable(QStringLiteral("%1 %2").arg(top).arg(plain_top)));
    // A last grey row above the bottom row shows the glyph ends on the canvas rather than running
    // off it.
    QVERIFY(bottom < board().image().height() - 1);
    QVERIFY(std::abs(bottom - plain_bottom) <= 30);

    // With a face that is not installed, it falls back to the board's face and reports that name.
    QCOMPARE(board().show_stroke_order(QStringLiteral("川"), stroke_data(),
                                       QStringLiteral("No Such Face")),
             "IPAMincho");
    QVERIFY(count(model_grey) > 500);
    // Each number drawn where stroke_numbers puts it.
    QImage image = board().image();
    for (const StrokeNumber &number :
         stroke_numbers(QStringLiteral("川"), board().font(), &image, stroke_data())) {
        int yellow = 0;
        // A 24 by 24 box centred on where stroke_numbers puts each number, clipped to the picture
        // by the valid() check below.
        const QRect around = QRectF(number.at - QPointF(12, 12), QSizeF(24, 24)).toRect();
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                yellow += image.valid(x, y) && image.pixelColor(x, y) == stroke_number_yellow;
        QVERIFY2(yellow > 10, qPrintable(QString::number(number.number)));
    }
}

QTEST_MAIN(TestCanvas)
#include "test_canvas.moc"
