#include "results/scorechart.h"

#include <QApplication>
#include <QLineSeries>
#include <QTest>

class TestScoreChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void series_data();
    void series();
    void chart_shows_the_series();
    void chart_built_later_data();
    void chart_built_later();
};

// Records as "lesson score" pairs separated by ";".
static GradeBook book(const QString &rows) {
    GradeBook result;
    for (const QString &part : rows.split(u';', Qt::SkipEmptyParts)) {
        const QStringList item = part.trimmed().split(u' ');
        result.records.append({{}, u"26/04/02"_qs, u"６年"_qs, item[0], item[1]});
    }
    return result;
}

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
    QTest::newRow("reading and writing apart, at their places in the book")
        << "よむ,01 70点; かく,01 60点; よむ,02 100点"
        << "1:70 3:100"
        << "2:60";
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

void TestScoreChart::chart_shows_the_series() {
    ScoreChart chart;
    chart.show_book(book(u"よむ,01 70点; かく,01 60点; よむ,02 100点"_qs));
    const QList<QAbstractSeries *> shown = chart.chart()->series();
    QCOMPARE(shown.size(), 2);
    auto *reading = qobject_cast<QLineSeries *>(shown[0]);
    auto *writing = qobject_cast<QLineSeries *>(shown[1]);
    QCOMPARE(reading->name(), u"よむ"_qs);
    QCOMPARE(writing->name(), u"かく"_qs);
    QCOMPARE(points(reading->points()), u"1:70 3:100"_qs);
    QCOMPARE(points(writing->points()), u"2:60"_qs);
}

void TestScoreChart::chart_built_later_data() {
    QTest::addColumn<bool>("by_showing");
    QTest::newRow("told to build") << false;
    QTest::newRow("shown") << true;
}

void TestScoreChart::chart_built_later() {
    QFETCH(bool, by_showing);
    ScoreChart chart;
    chart.show_book(book(u"よむ,01 30点"_qs)); // a chart of another book, built at once
    chart.show_book_later(book(u"よむ,01 70点; かく,01 60点; よむ,02 100点"_qs));
    // The scores are taken at once; the chart still shows the book before.
    QVERIFY(chart.waiting());
    QCOMPARE(points(chart.shown().reading), u"1:70 3:100"_qs);
    QCOMPARE(points(qobject_cast<QLineSeries *>(chart.chart()->series()[0])->points()), u"1:30"_qs);
    if (by_showing)
        chart.show();
    else
        chart.build();
    QVERIFY(!chart.waiting());
    const QList<QAbstractSeries *> shown = chart.chart()->series();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(points(qobject_cast<QLineSeries *>(shown[0])->points()), u"1:70 3:100"_qs);
    QCOMPARE(points(qobject_cast<QLineSeries *>(shown[1])->points()), u"2:60"_qs);
}

QTEST_MAIN(TestScoreChart)
#include "test_scorechart.moc"
