#pragma once

// Mouse events as the platform delivers them to a canvas: the button that changed and the set of
// buttons held afterwards.

#include <QCoreApplication>
#include <QLineF>
#include <QList>
#include <QMouseEvent>
#include <QWidget>

inline void send_mouse(QWidget *widget, QEvent::Type type, const QPoint &point,
                       Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Press at the first point, one move to each further point, release: all with held buttons.
inline void stroke(QWidget *widget, const QList<QPoint> &points,
                   Qt::MouseButtons held = Qt::LeftButton) {
    const Qt::MouseButton button = held.testFlag(Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
    send_mouse(widget, QEvent::MouseButtonPress, points.first(), button, held);
    for (qsizetype i = 1; i < points.size(); ++i)
        send_mouse(widget, QEvent::MouseMove, points[i], Qt::NoButton, held);
    send_mouse(widget, QEvent::MouseButtonRelease, points.last(), button, Qt::NoButton);
}

// A kanji written as strokes given in a unit box (0 to 1, y down, in writing order) fitted into
// the box on the widget, each stroke moved through in steps of a few pixels as a hand moves.
inline void write_kanji(QWidget *widget, const QList<QList<QPointF>> &strokes, const QRectF &box) {
    for (const QList<QPointF> &unit : strokes) {
        QList<QPoint> points;
        for (qsizetype i = 0; i < unit.size(); ++i) {
            const QPointF at(box.left() + unit[i].x() * box.width(),
                             box.top() + unit[i].y() * box.height());
            if (i > 0) {
                const QPointF from = QPointF(points.last());
                const int steps = std::max(1, int(QLineF(from, at).length() / 6));
                for (int s = 1; s < steps; ++s)
                    points.append((from + (at - from) * s / steps).toPoint());
            }
            points.append(at.toPoint());
        }
        stroke(widget, points);
    }
}
