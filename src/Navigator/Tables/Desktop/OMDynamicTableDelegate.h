#pragma once

#include <QStyledItemDelegate>

// Draws a navigator table's cells: an image cell shows its picture where
// its column's alignment puts it (a colour swatch centred), not at the
// text's place at the left; a line parts each cell from the next column.
class OMDynamicTableDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    void PaintContent(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index) const;
};
