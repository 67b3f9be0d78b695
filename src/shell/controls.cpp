#include "controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// Draws a chosen option button over the application's own style: the face much darker than the
// style's slight shade, light text where the darker face needs it, a thick frame, and the caption
// pressed in by a pixel.
class OptionButtonStyle : public QProxyStyle {
public:
    explicit OptionButtonStyle(const QString &base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element != PE_PanelButtonCommand || !(option->state & State_On)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton chosen(*button);
            chosen.palette.setColor(QPalette::Button, chosen_face(option->palette));
            QProxyStyle::drawPrimitive(element, &chosen, painter, widget);
        } else {
            QStyleOption chosen(*option);
            chosen.palette.setColor(QPalette::Button, chosen_face(option->palette));
            QProxyStyle::drawPrimitive(element, &chosen, painter, widget);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(
            QPen(QColor(32, 32, 32), frame_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const int inset = frame_width / 2;
        painter->drawRect(option->rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element == CE_PushButtonLabel && button && (option->state & State_On)) {
            QStyleOptionButton pressed(*button);
            if (qGray(chosen_face(option->palette).rgb()) < 110)
                pressed.palette.setColor(QPalette::ButtonText, Qt::white);
            pressed.rect.translate(1, 1);
            QProxyStyle::drawControl(element, &pressed, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    static QColor chosen_face(const QPalette &palette) {
        return palette.color(QPalette::Button).darker(160);
    }

    static constexpr int frame_width = 3;
};

} // namespace

QColor designed_color(quint32 value) {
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

void make_option_button(QPushButton *button) {
    // One style for every option button of the program; it lives as long as the application.
    static QPointer<QProxyStyle> style;
    const QString base = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != base) {
        style = new OptionButtonStyle(base);
        style->setParent(qApp);
    }
    button->setCheckable(true);
    // Enter goes to the window's default button, never to the option that has the focus.
    button->setAutoDefault(false);
    button->setStyle(style);
}

bool press_default_button(const QKeyEvent *event, QPushButton *button) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!button->isHidden() && button->isEnabled())
        button->click();
    return true;
}
