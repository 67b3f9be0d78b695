#pragma once

// The grade book's scores as a chart: one line for reading lessons and one for writing lessons,
// each point a record of the book at its place in the table (1回目, 2回目, ...).

#include "gradebook.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

struct ScoreSeries {
    QList<QPointF> reading; // (record number, score) of each よむ lesson
    QList<QPointF> writing; // (record number, score) of each かく lesson

    bool operator==(const ScoreSeries &) const = default;
};

// The points of a book's records; a record whose lesson names no drill or whose score is no
// number of points has none.
ScoreSeries score_series(const GradeBook &book);

// The lessons axis: from half a lesson before the first to half a lesson after the last (at
// least two), with a tick on the first lesson and then every so many, at most about six ticks.
struct LessonAxis {
    qreal from;
    qreal to;
    int tick_interval;
};
LessonAxis lesson_axis(int record_count);

// The chart of the grade book screen, drawn by the widget itself: a title, the points axis from
// 0 to 100, the lessons axis, a grid, the two lines with their points, and a legend below.
class ScoreChart : public QWidget {
    Q_OBJECT

public:
    explicit ScoreChart(QWidget *parent = nullptr);

    // Shows the book's scores.
    void show_book(const GradeBook &book);

    const ScoreSeries &shown() const { return shown_; }
    // Where a (record number, score) point is drawn in the widget.
    QPointF position_of(const QPointF &point) const;
    // The plot: the area inside the axes.
    QRectF plot_area() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointF position_in(const QRectF &plot, const QPointF &point) const;

    QFont title_font_;
    QFont legend_font_;
    QFont label_font_;
    ScoreSeries shown_;
    int record_count_ = 0;
};
