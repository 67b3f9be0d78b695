#pragma once

// Mouse events as the platform delivers them to a canvas: the button that changed and the set of
// buttons held afterwards.

#include <QCoreApplication>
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
