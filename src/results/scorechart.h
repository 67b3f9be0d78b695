#pragma once

// The grade book's scores as a chart: one line for reading lessons and one for writing lessons,
// each point a record of the book at its place in the table (1回目, 2回目, ...).

#include "gradebook.h"

#include <QChartView>
#include <QList>
#include <QPointF>

struct ScoreSeries {
    QList<QPointF> reading; // (record number, score) of each よむ lesson
    QList<QPointF> writing; // (record number, score) of each かく lesson

    bool operator==(const ScoreSeries &) const = default;
};

// The points of a book's records; a record whose lesson names no drill or whose score is no
// number of points has none.
ScoreSeries score_series(const GradeBook &book);

// The chart of the grade book screen.
class ScoreChart : public QChartView {
    Q_OBJECT

public:
    // Blank until it is given a book: a chart takes long to build, so it is built once.
    explicit ScoreChart(QWidget *parent = nullptr);

    // Shows the book's scores.
    void show_book(const GradeBook &book);
    // Takes the book's scores at once but builds the chart only when it is first shown or told to
    // build it, whichever comes first.
    void show_book_later(const GradeBook &book);
    // Builds the chart of a book taken for later; does nothing if it is built.
    void build();

    const ScoreSeries &shown() const { return shown_; }
    // A book was taken for later and its chart is not built yet.
    bool waiting() const { return later_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build_chart();

    ScoreSeries shown_;
    int record_count_ = 0;
    bool later_ = false;
};
