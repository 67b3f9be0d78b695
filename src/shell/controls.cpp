#include "controls.h"

#include "captionsahead.h"
#include "largetext.h"
#include "layout.h"

#include <QApplication>
#include <QCache>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// Everything that decides the pixels of a button's caption image, or of its face image: for a
// face, the colour is the caption's, back the face's, and flags the button's state and features.
struct ButtonImageKey {
    QString text;
    QFont font;
    QRgb colour = 0;
    QRgb back = 0;
    QSize size;
    int flags = 0;
    qreal ratio = 1;
    bool operator==(const ButtonImageKey &other) const {
        return text == other.text && colour == other.colour && back == other.back &&
               size == other.size && flags == other.flags && ratio == other.ratio &&
               font == other.font;
    }
};

size_t qHash(const ButtonImageKey &key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.colour, key.back, key.size.width(),
                      key.size.height(), key.flags);
}

// An image a button keeps, and what it shows.
struct ButtonImage {
    ButtonImageKey key;
    QImage image;
};

} // namespace

Q_DECLARE_METATYPE(ButtonImage)

namespace {

// Button images not yet taken by a button that shows them: drawn beforehand, or by a button since
// gone. Their cost in bytes.
QCache<ButtonImageKey, QImage> &button_images() {
    static QCache<ButtonImageKey, QImage> images(8 * 1024 * 1024);
    return images;
}

qsizetype images_drawn = 0;

// Whether a button is being drawn beforehand (draw_button_beforehand), and whether the face image
// of one is being drawn, which draws its caption straight into it, as the painter draws text.
bool drawing_beforehand = false;
bool drawing_face = false;

// The button whose caption is being drawn: it keeps the image it shows (shared, not copied), which
// goes with it.
const QWidget *caption_owner = nullptr;
const char *const caption_property = "caption_image";
const char *const face_property = "face_image";

// The image that the widget keeps under the property, if it is the one for the key, or else one
// drawn beforehand; a null image when there is neither.
QImage kept_button_image(const QWidget *owner, const char *property, const ButtonImageKey &key) {
    const QVariant shown = owner->property(property);
    if (shown.metaType() == QMetaType::fromType<ButtonImage>()) {
        const auto *kept = static_cast<const ButtonImage *>(shown.constData());
        if (kept->key == key)
            return kept->image;
    }
    if (const QImage *prepared = button_images().object(key))
        return *prepared;
    return {};
}

void keep_button_image(const QWidget *owner, const char *property, ButtonImageKey key,
                       const QImage &image) {
    const QVariant shown = owner->property(property);
    if (shown.metaType() == QMetaType::fromType<ButtonImage>() &&
        static_cast<const ButtonImage *>(shown.constData())->key == key)
        return;
    const_cast<QWidget *>(owner)->setProperty(
        property, QVariant::fromValue(ButtonImage{std::move(key), image}));
}

// A transparent image of the size in device-independent pixels, at the device's pixel ratio.
QImage blank_button_image(const QSize &size, qreal ratio) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// A button image just drawn, offered to the next button that shows the same.
void remember_button_image(const ButtonImageKey &key, const QImage &image) {
    ++images_drawn;
    button_images().insert(key, new QImage(image), image.sizeInBytes());
}

// Draws the text as QStyle::drawItemText does, from an image of the caption drawn once: the text
// is laid out in a rectangle of the same size at a whole-pixel offset, so that every glyph falls
// on the pixels it would fall on drawn in place. False when the caption is not one for an image.
bool draw_caption_image(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                        bool enabled, const QString &text, QPalette::ColorRole role) {
    if (!caption_owner || !enabled || text.isEmpty() || role == QPalette::NoRole ||
        rect.isEmpty() || palette.brush(role).style() != Qt::SolidPattern ||
        !is_large_text(painter) || !whole_pixel_placement(painter))
        return false;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QColor colour = palette.color(role);
    ButtonImageKey key{text, painter->font(), colour.rgba(), 0, rect.size(), flags, ratio};
    QImage image = kept_button_image(caption_owner, caption_property, key);
    if (image.isNull()) {
        image = blank_button_image(rect.size(), ratio);
        QPainter caption(&image);
        caption.setRenderHints(painter->renderHints());
        caption.setFont(painter->font());
        caption.setPen(colour);
        caption.drawText(QRect(QPoint(0, 0), rect.size()), flags, text);
        caption.end();
        remember_button_image(key, image);
    }
    keep_button_image(caption_owner, caption_property, std::move(key), image);
    painter->drawImage(rect.topLeft(), image);
    return true;
}

// Small buttons shown by the dozen (the reading drill's ninety kana keys) are drawn whole from an
// image of the button, made when the button was drawn beforehand: one copy in place of a face, two
// edges and a caption each. Only in the button's resting states, where it shows no focus, press
// or hover; a button whose image was not drawn beforehand is drawn as before.
constexpr int largest_face_area = 128 * 128;

template <typename Draw>
bool draw_face_image(const QStyleOptionButton *button, QPainter *painter, const QWidget *widget,
                     Draw draw) {
    constexpr auto unsteady =
        QStyle::State_Sunken | QStyle::State_HasFocus | QStyle::State_MouseOver;
    const QSize size = button->rect.size();
    if (!widget || drawing_face || (button->state & unsteady) || !button->icon.isNull() ||
        (button->features & QStyleOptionButton::Flat) || size.isEmpty() ||
        size.width() * size.height() > largest_face_area || !whole_pixel_placement(painter))
        return false;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QPalette &palette = button->palette;
    ButtonImageKey key{
        button->text,
        painter->font(),
        palette.color(QPalette::ButtonText).rgba(),
        palette.color(QPalette::Button).rgba(),
        size,
        int(button->state & (QStyle::State_Enabled | QStyle::State_On | QStyle::State_Raised)) |
            int(button->features) << 24,
        ratio};
    QImage image = kept_button_image(widget, face_property, key);
    if (image.isNull()) {
        if (!drawing_beforehand)
            return false;
        image = blank_button_image(size, ratio);
        QPainter face(&image);
        face.setRenderHints(painter->renderHints());
        face.setFont(painter->font());
        face.setPen(painter->pen());
        face.setBrush(painter->brush());
        face.setLayoutDirection(painter->layoutDirection());
        QStyleOptionButton at_origin(*button);
        at_origin.rect.moveTo(0, 0);
        drawing_face = true;
        draw(&at_origin, &face);
        drawing_face = false;
        face.end();
        image = without_alpha_if_opaque(std::move(image));
        remember_button_image(key, image);
    }
    keep_button_image(widget, face_property, std::move(key), image);
    painter->drawImage(button->rect.topLeft(), image);
    return true;
}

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
        if (element == CE_PushButton && button &&
            draw_face_image(button, painter, widget,
                            [this, widget](const QStyleOptionButton *whole, QPainter *face) {
                                drawControl(CE_PushButton, whole, face, widget);
                            }))
            return;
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
        // The label draws its text through drawItemText, which knows no widget.
        caption_owner = widget;
        QProxyStyle::drawControl(element, &label, painter, widget);
        caption_owner = nullptr;
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole role = QPalette::NoRole) const override {
        // A face image is drawn beforehand, its caption as the painter draws it.
        if (drawing_face) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        // A button's own caption is the painter's text, here or in its caption image; any other
        // text (the etch of a disabled caption) may come from large glyph images.
        const CaptionDrawing drawing = caption_owner && role != QPalette::NoRole
                                           ? CaptionDrawing::PainterText
                                           : CaptionDrawing::LargeGlyphImages;
        if (draw_caption_ahead(this, drawing, painter, rect, flags, palette, enabled, text, role))
            return;
        if (!draw_caption_image(painter, rect, flags, palette, enabled, text, role) &&
            !draw_large_item_text(painter, rect, flags, palette, enabled, text, role))
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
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
    // By name, under the application's own layers.
    const QString base = style_under_proxies(QApplication::style())->name();
    if (!style || style->baseStyle()->name() != base) {
        style = new DesignedButtonStyle(base);
        style->setParent(qApp);
    }
    return style;
}

} // namespace

const QStyle *style_under_proxies(const QStyle *style) {
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return style;
}

bool whole_pixel_placement(const QPainter *painter) {
    const QTransform transform = painter->deviceTransform();
    return transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::round(transform.dx()) &&
           transform.dy() == std::round(transform.dy());
}

void draw_off_display(QWidget *widget) {
    QImage scratch(widget->size() * widget->devicePixelRatioF(),
                   QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(widget->devicePixelRatioF());
    widget->render(&scratch);
}

void draw_button_beforehand(QPushButton *button) {
    drawing_beforehand = true;
    draw_off_display(button);
    drawing_beforehand = false;
}

void clear_button_images() {
    button_images().clear();
}

qsizetype button_images_drawn() {
    return images_drawn;
}

QImage without_alpha_if_opaque(QImage image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        return image;
    // A row's pixels are and-ed together four at a time: a test of each pixel's alpha, with the
    // image's width fetched at each, was a quarter of the cover picture's drawing.
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QRgb all[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
        int x = 0;
        for (; x + 4 <= width; x += 4)
            for (int i = 0; i < 4; ++i)
                all[i] &= line[x + i];
        for (; x < width; ++x)
            all[0] &= line[x];
        if (qAlpha(all[0] & all[1] & all[2] & all[3]) != 255)
            return image;
    }
    // An opaque pixel has the same bits in all three formats.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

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
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        // The designed style fills the whole face itself: a background filled first would only be
        // painted over (a tenth of the reading drill's first paint with its ninety keys).
        button->setStyle(designed_button_style());
        return;
    }
    control->setAutoFillBackground(true);
}

void set_fore_color(QWidget *control, const QColor &color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    control->setPalette(palette);
}

void set_points(QFont &font, qreal points) {
    font.setPointSizeF(points);
    // Large captions go unhinted. Hinting moves a large glyph's edges by a fraction of a pixel,
    // but FreeType's hinter first analyses every glyph it draws and every face it opens: more than
    // a third of the cover's first paint and of each drill's opening. Small text stays hinted,
    // where snapping to pixels keeps it sharp.
    font.setHintingPreference(points >= unhinted_points ? QFont::PreferNoHinting
                                                        : QFont::PreferDefaultHinting);
}

QFont face_font(const QString &face, qreal points, bool bold, bool italic) {
    // Asked for by the face that serves it: a face the system lacks sends Qt to fontconfig for
    // fallbacks in every script of every caption before the substitution applies, a third of the
    // fonts' share of the start-up.
    QFont font(QFont::substitute(face));
    set_points(font, points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void set_font_size(QWidget *control, qreal points) {
    QFont font = control->font();
    set_points(font, points);
    control->setFont(font);
}

namespace {

QFont with_face(QFont font, const QString &face, bool bold, bool italic) {
    // By the face that serves it, as face_font does: a drill's large captions in a face the system
    // lacks sent Qt through fontconfig's fallbacks for every script at the drill's opening.
    font.setFamily(face_standing_for(face));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

void set_font_face(QWidget *control, const QString &face, bool bold, bool italic) {
    control->setFont(with_face(control->font(), face, bold, italic));
}

void set_font_face_and_size(QWidget *control, const QString &face, bool bold, bool italic,
                            qreal points) {
    QFont font = with_face(control->font(), face, bold, italic);
    set_points(font, points);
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
