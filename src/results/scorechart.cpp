#include "scorechart.h"

#include "shell/controls.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

namespace {

const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");

// The score of a record: one to three digits followed by "点".
std::optional<int> points_of(const QString &score) {
    const qsizetype digits = score.size() - 1;
    if (digits < 1 || digits > 3 || !score.endsWith(u'点'))
        return std::nullopt;
    int points = 0;
    for (const QChar digit : QStringView(score).first(digits)) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        points = points * 10 + (digit.unicode() - u'0');
    }
    return points;
}

QLineSeries *line(const QString &name, const QList<QPointF> &points, const QColor &colour) {
    auto *series = new QLineSeries;
    series->setName(name);
    series->append(points);
    series->setPointsVisible(true);
    QPen pen(colour);
    pen.setWidth(2);
    series->setPen(pen);
    return series;
}

} // namespace

ScoreSeries score_series(const GradeBook &book) {
    ScoreSeries series;
    for (qsizetype i = 0; i < book.records.size(); ++i) {
        const GradeRecord &record = book.records[i];
        const std::optional<int> points = points_of(record.score);
        if (!points)
            continue;
        const QPointF point(qreal(i + 1), qreal(*points));
        if (record.lesson.startsWith(QStringLiteral("よむ,")))
            series.reading.append(point);
        else if (record.lesson.startsWith(QStringLiteral("かく,")))
            series.writing.append(point);
    }
    return series;
}

ScoreChart::ScoreChart(QWidget *parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
}

void ScoreChart::show_book(const GradeBook &book) {
    show_book_later(book);
    build();
}

void ScoreChart::show_book_later(const GradeBook &book) {
    shown_ = score_series(book);
    record_count_ = int(book.records.size());
    later_ = true;
}

void ScoreChart::build() {
    if (!later_)
        return;
    later_ = false;
    build_chart();
}

void ScoreChart::showEvent(QShowEvent *event) {
    build();
    QChartView::showEvent(event);
}

void ScoreChart::build_chart() {
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("とくてん"));
    chart->setTitleFont(face_font(p_gothic, 11, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(face_font(p_gothic, 9));
    chart->setMargins(QMargins(4, 4, 4, 4));

    // Ticks on whole lessons, at most about six of them.
    auto *lessons = new QValueAxis;
    lessons->setTitleText(QStringLiteral("回"));
    lessons->setLabelFormat(QStringLiteral("%d"));
    const int count = qMax(2, record_count_);
    lessons->setRange(0.5, count + 0.5); // half a lesson each side: no point on the frame
    lessons->setTickType(QValueAxis::TicksDynamic);
    lessons->setTickAnchor(1);
    lessons->setTickInterval(qMax(1, (count - 1 + 4) / 5));
    auto *points = new QValueAxis; // the title says they are points
    points->setLabelFormat(QStringLiteral("%d"));
    points->setRange(0, 100);
    points->setTickCount(6);
    for (QValueAxis *axis : {lessons, points}) {
        axis->setLabelsFont(face_font(p_gothic, 8));
        axis->setTitleFont(face_font(p_gothic, 9));
    }
    chart->addAxis(lessons, Qt::AlignBottom);
    chart->addAxis(points, Qt::AlignLeft);

    for (QLineSeries *series : {line(QStringLiteral("よむ"), shown_.reading, QColor(0, 0, 255)),
                                line(QStringLiteral("かく"), shown_.writing, QColor(255, 0, 0))}) {
        chart->addSeries(series);
        series->attachAxis(lessons);
        series->attachAxis(points);
    }
    QChart *old = this->chart();
    setChart(chart);
    delete old;
}
