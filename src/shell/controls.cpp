#include "controls.h"

#include "layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// Draws the push buttons whose colour the screens give: the face flat in that colour in every
// state, inside a raised edge (sunken while pressed), where the application's own style would lay
// a gradient over it that washes the colour out. A chosen option button is much darker, with a
// thick frame and its caption pressed in by a pixel; a disabled button keeps its face and etches
// its caption in grey.
class DesignedButtonStyle : public QProxyStyle {
public:
    explicit DesignedButtonStyle(const QString &base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element != PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const bool chosen = option->state & State_On;
        const QColor designed = option->palette.color(QPalette::Button);
        const QRect rect = option->rect;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(rect, chosen ? chosen_face(option->palette) : designed);
        if (chosen) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(
                QPen(QColor(32, 32, 32), frame_width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            const int inset = frame_width / 2;
            painter->drawRect(rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        } else {
            const bool pressed = option->state & State_Sunken;
            const QColor light(255, 255, 255), shadow(160, 160, 160), dark(64, 64, 64);
            draw_edge(painter, rect, pressed ? dark : light, pressed ? light : dark);
            draw_edge(painter, rect.adjusted(1, 1, -1, -1), pressed ? shadow : light,
                      pressed ? light : shadow);
        }
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButtonLabel || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton label(*button);
        if (!(option->state & State_Enabled)) {
            // Etched: the caption in white a pixel down and right, then in grey over it.
            QStyleOptionButton etch(*button);
            etch.palette.setColor(QPalette::ButtonText, Qt::white);
            etch.rect.translate(1, 1);
            QProxyStyle::drawControl(element, &etch, painter, widget);
            label.palette.setColor(QPalette::ButtonText, QColor(128, 128, 128));
        } else if (option->state & State_On) {
            if (qGray(chosen_face(option->palette).rgb()) < 110)
                label.palette.setColor(QPalette::ButtonText, Qt::white);
            label.rect.translate(1, 1);
        }
        QProxyStyle::drawControl(element, &label, painter, widget);
    }

    static QColor chosen_face(const QPalette &palette) {
        return palette.color(QPalette::Button).darker(160);
    }

    static constexpr int frame_width = 3;

private:
    // One pixel wide: top and left in one colour, bottom and right in the other, the bottom-left
    // and top-right corners in the second. Filled as rectangles: a line goes through the pen's
    // stroker, which made these edges a tenth of the reading drill's opening with its ninety keys.
    static void draw_edge(QPainter *painter, const QRect &rect, const QColor &top_left,
                          const QColor &bottom_right) {
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), top_left);
        painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), top_left);
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottom_right);
        painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottom_right);
    }
};

// One style for every button of the program whose colour is designed; it lives as long as the
// application and follows the application's style.
QStyle *designed_button_style() {
    static QPointer<QProxyStyle> style;
    const QString base = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != base) {
        style = new DesignedButtonStyle(base);
        style->setParent(qApp);
    }
    return style;
}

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
    if (auto *button = qobject_cast<QPushButton *>(control))
        button->setStyle(designed_button_style());
}

void set_fore_color(QWidget *control, const QColor &color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

QFont face_font(const QString &face, qreal points, bool bold, bool italic) {
    // Asked for by the face that serves it: a face the system lacks sends Qt to fontconfig for
    // fallbacks in every script of every caption before the substitution applies, a third of the
    // fonts' share of the start-up.
    QFont font(QFont::substitute(face));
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
    // By the face that serves it, as face_font does: a drill's large captions in a face the system
    // lacks sent Qt through fontconfig's fallbacks for every script at the drill's opening.
    font.setFamily(face_standing_for(face));
    font.setBold(bold);
    font.setItalic(italic);
    control->setFont(font);
}

void make_option_button(QPushButton *button) {
    button->setCheckable(true);
    // Enter goes to the window's default button, never to the option that has the focus.
    button->setAutoDefault(false);
    button->setStyle(designed_button_style());
}

bool press_default_button(const QKeyEvent *event, QPushButton *button) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // One rule on every screen: a push button that has the focus takes Enter; an option button is
    // no push button in this sense. A button that presses itself on Enter (auto-default) has done
    // so already when the key reaches the screen, so the key was meant for another control.
    auto *focused = qobject_cast<QPushButton *>(button->window()->focusWidget());
    if (focused && !focused->isCheckable() && !focused->autoDefault() && !focused->isHidden() &&
        focused->isEnabled())
        focused->click();
    else if (!button->isHidden() && button->isEnabled())
        button->click();
    return true;
}
