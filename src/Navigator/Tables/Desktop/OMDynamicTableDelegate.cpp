/*
 * Paints a cell in two steps: its content, then a line down its right edge in the style's grid
 * colour. Text cells go to Qt's own delegate, while for picture cells the style draws an empty
 * cell and the picture is placed on top.
 */
#include "OMDynamicTableDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

void OMDynamicTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    PaintContent(painter, option, index);
    // The columns are parted by vertical lines only; rows by their colours.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QColor grid = QColor::fromRgba(
        static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
    // The same painter goes on to other cells, so the pen is put back.
    painter->save();
    painter->setPen(grid);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

void OMDynamicTableDelegate::PaintContent(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QVariant picture = index.data(Qt::DecorationRole);
    // A null pixmap still converts, so a cell without a picture takes the path below and gets just
    // its background.
    if (!picture.canConvert<QPixmap>() || !index.data(Qt::DisplayRole).toString().isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row's background and selection as for any cell, without content.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // initStyleOption has just filled in icon and text from the model, so they are cleared after
    // it; otherwise the style would draw the picture too.
    plain.features &= ~QStyleOptionViewItem::HasDecoration;
    plain.icon = QIcon();
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QPixmap pixmap = picture.value<QPixmap>();
    if (pixmap.isNull())
        return;
    const QVariant aligned = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        aligned.isValid() ? aligned.value<Qt::Alignment>() : Qt::AlignCenter;
    // The size is in logical units: a 24 pixel picture with a device ratio of 2 takes up 12.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    // The cell is narrowed by 2 on either side, which keeps a picture off the line at the right.
    const QRect place = QStyle::alignedRect(option.direction, alignment | Qt::AlignVCenter, size,
                                            option.rect.adjusted(2, 0, -2, 0));
    painter->drawPixmap(place, pixmap);
}
