/*
 * Stands in for the base style's two toolbar extension-button icons with icons that ask the base
 * style for the real icon only when one is first painted, sized or queried. Every other standard
 * icon comes from the base style at once. The engine forwards each call to that icon, made once
 * and held behind a shared pointer, so an engine cloned after the icon exists shares it.
 */
#include "lazystandardicons.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

#include <memory>

namespace {

// Stands for the base style's icon, which it makes when it is first needed.
class LazyIconEngine : public QIconEngine {
public:
    // The QPointer turns null if the base style is deleted, and icon() then yields an empty icon
    // instead of calling into it.
    LazyIconEngine(QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The scale is handed on as the device pixel ratio of QIcon::pixmap.
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // A clone made before the first use copies a null pointer and makes its own icon later.
    QIconEngine *clone() const override {
        auto *copy = new LazyIconEngine(style_, which_);
        copy->icon_ = icon_;
        return copy;
    }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }

private:
    QIcon icon() {
        if (!icon_) {
            icon_ = std::make_shared<QIcon>(style_ ? style_->standardIcon(which_) : QIcon());
        }
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    std::shared_ptr<QIcon> icon_;
};

class LazyStandardIconsStyle : public QProxyStyle {
public:
    explicit LazyStandardIconsStyle(QStyle *base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override {
        // Only these two are deferred, since every menu bar asks for them as it is made.
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new LazyIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle *with_lazy_standard_icons(QStyle *base) {
    return new LazyStandardIconsStyle(base);
}
