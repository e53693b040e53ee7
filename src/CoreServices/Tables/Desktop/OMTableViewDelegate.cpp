/*
 * Aligns cells by adjusting the style option Qt prepares before a cell is painted. SetAlignment
 * stores a number under a column title; initStyleOption reads the title back from the model's
 * header, looks the number up and turns it into Qt flags. Because the title is the key, columns
 * with equal titles share an alignment, and a renamed column needs a new entry.
 */
#include "OMTableViewDelegate.h"

#include "OMStringConversion.h"

#include <QAbstractItemModel>

namespace {

constexpr int kCenterAlignment = 1;
constexpr int kRightAlignment = 2;
constexpr int kJustifiedAlignment = 3;

Qt::Alignment TextAlignment(int alignment)
{
    switch (alignment) {
    case kCenterAlignment:
        return Qt::AlignHCenter;
    case kRightAlignment:
        return Qt::AlignRight;
    case kJustifiedAlignment:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

Qt::Alignment ImageAlignment(Qt::Alignment textAlignment)
{
    if (textAlignment == Qt::AlignLeft)
        return Qt::AlignLeft;
    if (textAlignment == Qt::AlignRight)
        return Qt::AlignRight;
    // Justifying means nothing for an image, so number 3 ends up centred like number 1.
    return Qt::AlignHCenter;
}

} // namespace

OMTableViewDelegate::OMTableViewDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void OMTableViewDelegate::SetAlignment(int alignment, const std::string& columnTitle)
{
    mColumnAlignments[columnTitle] = alignment;
}

int OMTableViewDelegate::GetAlignment(const QModelIndex& index) const
{
    const QAbstractItemModel* model = index.model();
    if (model == nullptr)
        return 0;
    const QString title = model->headerData(index.column(), Qt::Horizontal).toString();
    const auto found = mColumnAlignments.find(QStringToStdString(title));
    return found != mColumnAlignments.end() ? found->second : 0;
}

void OMTableViewDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const
{
    // The base call comes first: it fills in the features tested below and the alignments whose
    // vertical part is kept.
    QStyledItemDelegate::initStyleOption(option, index);
    const Qt::Alignment horizontal = TextAlignment(GetAlignment(index));
    const bool imageOnly = option->features.testFlag(QStyleOptionViewItem::HasDecoration) &&
                           !option->features.testFlag(QStyleOptionViewItem::HasDisplay);
    if (imageOnly) {
        // Only the horizontal part is replaced: number 2 on a vertically centred image gives
        // AlignRight with AlignVCenter.
        option->decorationAlignment =
            ImageAlignment(horizontal) | (option->decorationAlignment & Qt::AlignVertical_Mask);
        // Only a decoration placed above its (empty) text spans the whole cell,
        // so only there does its horizontal alignment show.
        option->decorationPosition = QStyleOptionViewItem::Top;
    } else {
        option->displayAlignment = horizontal | (option->displayAlignment & Qt::AlignVertical_Mask);
    }
}
