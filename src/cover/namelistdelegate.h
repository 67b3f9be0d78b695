#pragma once

// Rows of a list of names, sized without laying out each name's text.
//
// A list view places every row before it paints any, and asking the standard delegate for a
// row's size lays out that row's text: for a problem folder of two thousand files that was most
// of the cover's opening. Here every row is one line high, as the standard delegate makes a row
// of one line, and as wide as the widest name: the sum of its characters' advances, each measured
// once, which kerning can only shorten. The view then needs a single size for all its rows
// (QListView::setUniformItemSizes).
//
// A plain row (not selected, current or hovered, with no decoration) is painted from its name laid
// out once and kept: the standard delegate lays the name out three times at every paint, to size
// it, to see whether it must be elided and to draw it, which was most of the list's paint when a
// pupil comes back to the cover after a lesson. The text lands on the pixels the standard delegate
// puts it on; any other row is left to the standard delegate.

#include <QStyledItemDelegate>

class NameListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // For the rows of a QStringListModel; the standard size for other models' rows.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

// How many names have been laid out for painting since the program started.
qsizetype name_layouts_made();
