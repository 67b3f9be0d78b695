#include "controls.h"

#include <QWidget>

QColor vb_color(quint32 value) {
    switch (value) {
    case 0x80000005u: // window background
        return QColor(255, 255, 255);
    case 0x80000008u: // window text
        return QColor(0, 0, 0);
    default:
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
}

void set_back_color(QWidget *control, const QColor &color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void set_fore_color(QWidget *control, const QColor &color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

QFont face_font(const QString &face, qreal points, bool bold, bool italic) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void set_font_size(QWidget *control, qreal points) {
    QFont font = control->font();
    font.setPointSizeF(points);
    control->setFont(font);
}

void set_font_face(QWidget *control, const QString &face, bool bold, bool italic) {
    QFont font = control->font();
    font.setFamily(face);
    font.setBold(bold);
    font.setItalic(italic);
    control->setFont(font);
}
