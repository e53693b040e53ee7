/*
 * Keeps a cell's selected and hovering flags and paints a frame round the content bounds while the
 * cell is selected, with a repaint requested only when a flag really changes.
 */
#include "OMGridViewCell.h"

#include <QPainter>
#include <QPen>

OMGridViewCell::OMGridViewCell(const QString& identifier, QWidget* parent)
    : QWidget(parent), mCellIdentifier(identifier)
{}

OMGridViewCell::~OMGridViewCell() = default;

void OMGridViewCell::SetSelected(bool selected)
{
    if (mSelected == selected)
        return;
    mSelected = selected;
    update();
}

void OMGridViewCell::SetHovering(bool hovering)
{
    if (mHovering == hovering)
        return;
    mHovering = hovering;
    update();
}

QRect OMGridViewCell::ContentBounds() const
{
    return rect();
}

void OMGridViewCell::PrepareForReuse()
{
    // The flags are written directly, so no repaint is requested and an overridden SetSelected
    // does not run. Selection colour and thickness survive reuse.
    mSelected = false;
    mHovering = false;
    mDrawSelection = true;
}

void OMGridViewCell::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawSelectionFrame(painter);
}

void OMGridViewCell::DrawSelectionFrame(QPainter& painter) const
{
    if (!mSelected || !mDrawSelection)
        return;
    QPen pen(mSelectionColor);
    pen.setWidthF(mSelectionThickness);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ContentBounds());
}
