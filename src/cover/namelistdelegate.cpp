#include "namelistdelegate.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStringListModel>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The name's width as the sum of its characters' advances; advances holds those measured so far.
qreal advance_sum(QStringView name, const QFontMetricsF &metrics,
                  QHash<char32_t, qreal> &advances) {
    qreal sum = 0;
    for (qsizetype i = 0; i < name.size();) {
        const bool pair =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t code =
            pair ? QChar::surrogateToUcs4(name[i], name[i + 1]) : char32_t(name[i].unicode());
        auto found = advances.constFind(code);
        if (found == advances.cend())
            found =
                advances.insert(code, metrics.horizontalAdvance(name.mid(i, length).toString()));
        sum += *found;
        i += length;
    }
    return sum;
}

// The size found last, for the names and the font it was found for: a pupil comes back to the
// cover after every lesson, and the folder's listing is kept (shared) while the folder is as it
// was.
struct FoundSize {
    QStringList names;
    QFont font;
    QSize size;
};

FoundSize &found_last() {
    static FoundSize found;
    return found;
}

// A name laid out as the standard delegate lays it out to draw it, on one line in the row's font.
// Laid out once for any room: a line of a single name aligned to the left is drawn the same
// whatever room it is given.
struct LaidOutName {
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

// Names laid out lately, for the rows in view of this cover and the next: a pupil comes back to
// the same list after every lesson.
constexpr int kept_names = 256;
qsizetype layouts_made = 0;

const LaidOutName &laid_out(const QString &name, const QFont &font) {
    static QCache<QString, LaidOutName> kept(kept_names);
    // The font's key leaves out its hinting, which moves the glyphs.
    const QString key =
        font.key() + QChar(0) + QString::number(font.hintingPreference()) + QChar(0) + name;
    if (const LaidOutName *found = kept.object(key))
        return *found;
    ++layouts_made;
    auto *laid = new LaidOutName;
    laid->layout.setText(name);
    laid->layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    laid->layout.setTextOption(option);
    laid->layout.beginLayout();
    QTextLine line = laid->layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    laid->layout.endLayout();
    laid->width = line.naturalTextWidth();
    laid->height = line.height();
    kept.insert(key, laid);
    return *kept.object(key);
}

// A row the standard delegate draws as its text alone, in the Text colour, at the left and
// centred in height: nothing behind it, no mark, no focus frame, one line.
bool is_plain_row(const QStyleOptionViewItem &item) {
    constexpr auto marked = QStyle::State_Selected | QStyle::State_HasFocus |
                            QStyle::State_MouseOver | QStyle::State_Editing;
    constexpr auto extras = QStyleOptionViewItem::WrapText |
                            QStyleOptionViewItem::HasCheckIndicator |
                            QStyleOptionViewItem::HasDecoration;
    return !item.text.isEmpty() && !(item.state & marked) && !(item.features & extras) &&
           item.direction == Qt::LeftToRight &&
           item.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) &&
           item.backgroundBrush.style() == Qt::NoBrush && !item.text.contains(u'\n') &&
           !item.text.contains(QChar::LineSeparator);
}

} // namespace

void NameListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (!is_plain_row(item)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The text's box in the row, as the style places it: as wide as the text and its margins
    // (the whole row when the style shows selections across it), centred in height.
    const QRect &row = item.rect;
    const LaidOutName &name = laid_out(item.text, item.font);
    QRect box = row;
    if (!item.showDecorationSelected) {
        const QSize text_size(int(std::ceil(name.width)) + 2 * margin, int(std::ceil(name.height)));
        box = QStyle::alignedRect(Qt::LeftToRight, item.displayAlignment,
                                  text_size.boundedTo(row.size()), row);
    }
    const QRect room = box.adjusted(margin, 0, -margin, 0);
    // A name wider than its room is elided by the standard delegate.
    if (name.width > room.width()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The line centred in the room, its height rounded as the standard delegate rounds it there.
    const int top = room.top() + (room.height() - qRound(name.height)) / 2;
    QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setClipRect(row);
    painter->setPen(item.palette.color(group, QPalette::Text));
    name.layout.draw(painter, QPointF(room.left(), top));
    painter->restore();
}

QSize NameListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    const auto *model = qobject_cast<const QStringListModel *>(index.model());
    const QStringList names = model ? model->stringList() : QStringList();
    if (names.isEmpty())
        return QStyledItemDelegate::sizeHint(option, index);
    // Lists that share their data compare at once.
    FoundSize &found = found_last();
    if (found.size.isValid() && found.font == option.font && found.names == names)
        return found.size;
    // The standard size of one row gives the height and the margins around the text.
    const QFontMetricsF metrics(option.font);
    QHash<char32_t, qreal> advances;
    const QSize one_row = QStyledItemDelegate::sizeHint(option, index);
    const qreal margins = one_row.width() - advance_sum(index.data().toString(), metrics, advances);
    qreal widest = 0;
    for (const QString &name : names)
        widest = std::max(widest, advance_sum(name, metrics, advances));
    found =
        FoundSize{names, option.font,
                  QSize(int(std::ceil(widest + std::max<qreal>(margins, 0))), one_row.height())};
    return found.size;
}

qsizetype name_layouts_made() {
    return layouts_made;
}
