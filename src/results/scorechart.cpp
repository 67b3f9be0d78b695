/*
 * Draws a grade book's scores as two lines in a widget painted by hand. score_series turns each
 * record with a readable score into a (record number, points) pair for reading or writing.
 * lesson_axis sets the lesson range and tick spacing from the record count. show_book stores the
 * series and count and asks for a repaint. paintEvent then lays out the title, grid, labels,
 * lines, point marks and legend in the rectangle from plot_area. position_in maps points into that
 * rectangle, and the public position_of uses the same mapping.
 */
#include "scorechart.h"

#include "shell/controls.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
const QColor reading_blue(0, 0, 255);
const QColor writing_red(255, 0, 0);
const QColor grid_grey(220, 220, 220);
const QColor axis_grey(120, 120, 120);
constexpr int point_ticks = 5; // 0, 20, ..., 100
constexpr qreal point_radius = 3;
constexpr qreal margin = 4;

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

// A point's mark: a dot of the line's colour, edged by the line's pen.
QImage point_mark(const QColor &colour, qreal pixel_ratio) {
    // side is 2 × (3 + 2) = 10 logical pixels, enough for the radius plus the 2-wide pen. At pixel
    // ratio 1.5 the image is 15 × 15 device pixels.
    const qreal side = 2 * (point_radius + 2);
    QImage mark(QSize(int(std::ceil(side * pixel_ratio)), int(std::ceil(side * pixel_ratio))),
                QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter draws in logical units and drawImage places the mark at its
    // logical size.
    mark.setDevicePixelRatio(pixel_ratio);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(side / 2, side / 2), point_radius, point_radius);
    return mark;
}

} // namespace

ScoreSeries score_series(const GradeBook &book) {
    ScoreSeries series;
    for (qsizetype i = 0; i < book.records.size(); ++i) {
        const GradeRecord &record = book.records[i];
        const std::optional<int> points = points_of(record.score);
        if (!points)
            continue;
        // x is the record's 1-based place in the whole book, so skipped records leave gaps. For
        // example, records reading, unscored, writing give reading at x 1 and writing at x 3.
        // Records of any other lesson are dropped.
        const QPointF point(qreal(i + 1), qreal(*points));
        if (record.lesson.startsWith(QStringLiteral("よむ,")))
            series.reading.append(point);
        else if (record.lesson.startsWith(QStringLiteral("かく,")))
            series.writing.append(point);
    }
    return series;
}

// At least two lessons, so the axis never has zero width; 0 records gives 0.5 to 2.5. The interval
// is the ceiling of (count − 1) / 5: 12 records give (11 + 4) / 5 = 3, ticks at 1, 4, 7, 10; 3
// records give 1.
LessonAxis lesson_axis(int record_count) {
    const int count = qMax(2, record_count);
    // Half a lesson each side: no point on the frame.
    return {0.5, count + 0.5, qMax(1, (count - 1 + 4) / 5)};
}

ScoreChart::ScoreChart(QWidget *parent)
    : QWidget(parent), title_font_(face_font(p_gothic, 11, true)),
      legend_font_(face_font(p_gothic, 9)), label_font_(face_font(p_gothic, 8)) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void ScoreChart::show_book(const GradeBook &book) {
    shown_ = score_series(book);
    record_count_ = int(book.records.size());
    update();
}

QRectF ScoreChart::plot_area() const {
    const QFontMetricsF title(title_font_, this);
    const QFontMetricsF legend(legend_font_, this);
    const QFontMetricsF labels(label_font_, this);
    // The title takes 1.6 of its line heights above the plot.
    const qreal top = margin + title.height() * 1.6;
    // The left side fits the widest point label, "100", plus a gap before the axis.
    const qreal left = margin + labels.horizontalAdvance(QStringLiteral("100")) + 8;
    // Below the plot: the lessons' labels, the axis title "回" and the legend.
    const qreal bottom = height() - margin - legend.height() * 2 - labels.height() * 2 - 8;
    const qreal right = width() - margin - 12;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPointF ScoreChart::position_of(const QPointF &point) const {
    return position_in(plot_area(), point);
}

QPointF ScoreChart::position_in(const QRectF &plot, const QPointF &point) const {
    const LessonAxis lessons = lesson_axis(record_count_);
    // For 2 lessons (0.5 to 2.5), x 1 lies a quarter of the width from the left.
    const qreal x =
        plot.left() + (point.x() - lessons.from) / (lessons.to - lessons.from) * plot.width();
    const qreal y = plot.bottom() - point.y() / 100 * plot.height();
    return {x, y};
}

void ScoreChart::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plot_area();
    const LessonAxis lessons = lesson_axis(record_count_);
    // The plot is computed once per paint, and this lambda hides the member, so plot_area's font
    // metrics are not recomputed for every point.
    const auto position_of = [&](const QPointF &point) { return position_in(plot, point); };
    // Each line with its name and colour, for the plot and the legend.
    struct Line {
        const QList<QPointF> *points;
        QString name;
        QColor colour;
    };
    const Line lines[] = {{&shown_.reading, QStringLiteral("よむ"), reading_blue},
                          {&shown_.writing, QStringLiteral("かく"), writing_red}};

    painter.setFont(title_font_);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, margin, width(), plot.top() - margin),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("とくてん"));

    // The grid and the axes' labels.
    painter.setFont(label_font_);
    const QFontMetricsF labels(painter.font());
    // point_ticks 5 gives lines at 0, 20, 40, 60, 80, 100.
    for (int tick = 0; tick <= point_ticks; ++tick) {
        const int points = tick * 100 / point_ticks;
        const qreal y = position_of({lessons.from, qreal(points)}).y();
        painter.setPen(grid_grey);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(margin, y - labels.height() / 2, plot.left() - margin - 6, labels.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(points));
    }
    // Ticks run from lesson 1 while below to; with 12 lessons and interval 3 they fall at 1, 4, 7
    // and 10.
    for (int lesson = 1; lesson < lessons.to; lesson += lessons.tick_interval) {
        const qreal x = position_of({qreal(lesson), 0}).x();
        painter.setPen(grid_grey);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x - 20, plot.bottom() + 4, 40, labels.height()),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(lesson));
    }
    painter.setPen(axis_grey);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.setFont(legend_font_);
    painter.setPen(Qt::black);
    const QFontMetricsF legend(painter.font());
    // The axis title sits just below the lesson labels, which start 4 pixels under the plot.
    const qreal axis_title_top = plot.bottom() + 4 + labels.height() + 2;
    painter.drawText(QRectF(plot.left(), axis_title_top, plot.width(), legend.height()),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("回"));

    // The lines, each point marked.
    painter.save();
    // The clip reaches a mark's radius past the plot, so marks on its edges are drawn whole.
    painter.setClipRect(
        plot.adjusted(-point_radius - 1, -point_radius - 1, point_radius + 1, point_radius + 1));
    for (const Line &line : lines) {
        const QList<QPointF> *points = line.points;
        painter.setPen(QPen(line.colour, 2));
        // Each stretch on its own: a hundred lessons stroked as one path cost 65 M instructions
        // of joins; the points' marks cover the stretches' ends.
        QList<QLineF> stretches;
        for (qsizetype i = 1; i < points->size(); ++i)
            stretches.append(QLineF(position_of(points->at(i - 1)), position_of(points->at(i))));
        painter.drawLines(stretches);
        // One mark drawn, then copied to every point.
        const QImage mark = point_mark(line.colour, devicePixelRatioF());
        // The centre is in logical units: the image's device size divided by its pixel ratio.
        const QPointF centre(mark.width() / mark.devicePixelRatio() / 2,
                             mark.height() / mark.devicePixelRatio() / 2);
        for (const QPointF &point : *points)
            painter.drawImage(position_of(point) - centre, mark);
    }
    painter.restore();

    // The legend, centred below: a square of each line's colour before its name.
    const qreal square = legend.height() * 0.6;
    const qreal gap = legend.height();
    qreal total = 0;
    for (const Line &line : lines)
        total += square + 4 + legend.horizontalAdvance(line.name);
    total += gap;
    qreal x = plot.center().x() - total / 2;
    // The legend sits one and a half of its line heights above the bottom margin, below the axis
    // title.
    const qreal legend_top = height() - margin - legend.height() * 1.5;
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Line &line : lines) {
        painter.fillRect(QRectF(x, legend_top + (legend.height() - square) / 2, square, square),
                         line.colour);
        x += square + 4;
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(x, legend_top, legend.horizontalAdvance(line.name) + 1, legend.height()),
            Qt::AlignLeft | Qt::AlignVCenter, line.name);
        x += legend.horizontalAdvance(line.name) + gap;
    }
}
