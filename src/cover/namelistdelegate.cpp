#include "namelistdelegate.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStringListModel>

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

} // namespace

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
