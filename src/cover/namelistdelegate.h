#pragma once

// Rows of a list of names, sized without laying out each name's text.
//
// A list view places every row before it paints any, and asking the standard delegate for a
// row's size lays out that row's text: for a problem folder of two thousand files that was most
// of the cover's opening. Here every row is one line high, as the standard delegate makes a row
// of one line, and as wide as the widest name: the sum of its characters' advances, each measured
// once, which kerning can only shorten. The view then needs a single size for all its rows
// (QListView::setUniformItemSizes).

#include <QStyledItemDelegate>

class NameListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // For the rows of a QStringListModel; the standard size for other models' rows.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
