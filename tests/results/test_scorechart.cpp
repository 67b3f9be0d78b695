/*
 * Checks the score chart from data to pixels: score_series turns a grade book into reading and
 * writing point lists, lesson_axis picks the x range and tick step for a record count, and
 * ScoreChart draws both lines. Books are built from short "lesson score" strings by book(), and
 * point lists are compared as text by points(). The drawing tests hard-code no pixel: they ask the
 * chart's own position_of where a lesson and score land, then sample the grabbed image there,
 * expecting reading in blue and writing in red.
 */
#include "results/scorechart.h"

#include <QApplication>
#include <QImage>
#include <QTest>

class TestScoreChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void series_data();
    void series();
    void lessons_axis_data();
    void lessons_axis();
    void chart_draws_the_series();
    void a_new_book_replaces_the_drawing();
};

// Records as "lesson score" pairs separated by ";".
static GradeBook book(const QString &rows) {
    GradeBook result;
    // Each non-empty part is trimmed and split at spaces: the first word becomes the lesson
    // description and the second the score text, while every record gets the same other fields.
    for (const QString &part : rows.split(u';', Qt::SkipEmptyParts)) {
        const QStringList item = part.trimmed().split(u' ');
        result.records.append({{}, u"26/04/02"_qs, u"６年"_qs, item[0], item[1]});
    }
    return result;
}

// Writes each point as x:y joined by spaces, so an empty list gives an empty string and points
// (1,70) and (3,100) give "1:70 3:100".
static QString points(const QList<QPointF> &list) {
    QStringList parts;
    for (const QPointF &point : list)
        parts.append(u"%1:%2"_qs.arg(point.x()).arg(point.y()));
    return parts.join(u' ');
}

void TestScoreChart::series_data() {
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("writing");
    QTest::newRow("empty book") << ""
                                << ""
                                << "";
    // x is the record's place in the whole book, counted from 1, so the writing record between two
    // reading ones sits at 2 and the reading line skips it.
    QTest::newRow("reading and writing apart, at their places in the book")
        << "よむ,01 70点; かく,01 60点; よむ,02 100点"
        << "1:70 3:100"
        << "2:60";
    // An empty score, a description that is neither よむ nor かく, and the full-width ７０点 give no
    // point, while 0点 is a real zero; every record still takes its place, so that zero lands at 3.
    QTest::newRow("no score and no drill give no point")
        << "よむ,01 点; ほか 50点; かく,02 0点; よむ,03 ７０点"
        << ""
        << "3:0";
}

void TestScoreChart::series() {
    QFETCH(QString, records);
    const ScoreSeries series = score_series(book(records));
    QTEST(points(series.reading), "reading");
    QTEST(points(series.writing), "writing");
}

void TestScoreChart::lessons_axis_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<qreal>("to");
    QTest::addColumn<int>("interval");
    // Every row expects the axis to start at 0.5 and end half a lesson past the last record, with
    // room for two lessons when there are none; the tick step widens so a long book keeps only a
    // few ticks.
    QTest::newRow("empty book: room for two lessons") << 0 << 2.5 << 1;
    QTest::newRow("six lessons, a tick on each") << 6 << 6.5 << 1;
    QTest::newRow("ten lessons, every other") << 10 << 10.5 << 2;
    QTest::newRow("a hundred lessons, about six ticks") << 100 << 100.5 << 20;
}

void TestScoreChart::lessons_axis() {
    QFETCH(int, records);
    const LessonAxis axis = lesson_axis(records);
    QCOMPARE(axis.from, 0.5);
    QTEST(axis.to, "to");
    QTEST(axis.tick_interval, "interval");
}

namespace {

enum class Ink { Blue, Red, Other };

// The colour around a point of the chart: the line's colour if any pixel within a pixel of it
// has it.
Ink ink_at(const QImage &image, QPointF at) {
    bool blue = false, red = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor colour =
                image.pixelColor(int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
            blue |= colour.blue() > 200 && colour.red() < 80 && colour.green() < 80;
            red |= colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
        }
    return blue ? Ink::Blue : red ? Ink::Red : Ink::Other;
}

QImage drawn(ScoreChart &chart) {
    // A fixed size keeps the plot area large enough for the checks below, and grab() renders the
    // chart into an image to sample.
    chart.resize(350, 300);
    return chart.grab().toImage();
}

} // namespace

void TestScoreChart::chart_draws_the_series() {
    ScoreChart chart;
    chart.show_book(book(u"よむ,01 70点; かく,01 60点; よむ,02 100点"_qs));
    const QImage image = drawn(chart);
    // The plot runs from half a lesson before the first to half a lesson after the third, and
    // from 0 to 100 points.
    const QRectF plot = chart.plot_area();
    QVERIFY(plot.width() > 200 && plot.height() > 150);
    QCOMPARE(chart.position_of({0.5, 0}), plot.bottomLeft());
    QCOMPARE(chart.position_of({3.5, 100}), plot.topRight());
    // Each point in its line's colour, the reading line drawn between its points, nothing where
    // there is no point.
    QCOMPARE(ink_at(image, chart.position_of({1, 70})), Ink::Blue);
    QCOMPARE(ink_at(image, chart.position_of({3, 100})), Ink::Blue);
    // (2, 85) is halfway between the reading points (1, 70) and (3, 100), so blue there shows the
    // line joining them, not only its markers.
    QCOMPARE(ink_at(image, chart.position_of({2, 85})), Ink::Blue);
    QCOMPARE(ink_at(image, chart.position_of({2, 60})), Ink::Red);
    QCOMPARE(ink_at(image, chart.position_of({2, 30})), Ink::Other);
    QCOMPARE(ink_at(image, chart.position_of({3, 50})), Ink::Other);
}

void TestScoreChart::a_new_book_replaces_the_drawing() {
    ScoreChart chart;
    chart.show_book(book(u"よむ,01 30点; かく,01 90点"_qs));
    const QImage before = drawn(chart);
    QCOMPARE(ink_at(before, chart.position_of({1, 30})), Ink::Blue);
    chart.show_book(book(u"かく,01 70点"_qs));
    QCOMPARE(points(chart.shown().reading), QString());
    QCOMPARE(points(chart.shown().writing), u"1:70"_qs);
    const QImage image = drawn(chart);
    // The old reading point is gone: show_book replaces what was drawn instead of adding to it.
    QCOMPARE(ink_at(image, chart.position_of({1, 30})), Ink::Other);
    QCOMPARE(ink_at(image, chart.position_of({1, 70})), Ink::Red);
}

QTEST_MAIN(TestScoreChart)
#include "test_scorechart.moc"
