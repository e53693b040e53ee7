/*
 * Holds the scene a card shows and paints the parts common to scene cells: the colour, the drop
 * bar and the selection frame. The drawing is arranged around ContentBounds, which leaves a margin
 * on each side; the drop bar fills one strip of that margin while the selection frame stays inside
 * the content. Changing the scene or the drop side asks for a new paint, and edits in a field are
 * announced through the scene's text.
 */
#include "OMSceneCellView.h"

#include "OMColorConversion.h"
#include "OVColor.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVTextInterface.h"
#include "SceneCardColor.h"
#include "ScriptDocumentNotifications.h"

#include <QPainter>
#include <QPen>

namespace {

constexpr int kSceneCellMargin = 5;

} // namespace

OMSceneCellView::OMSceneCellView(const QString& identifier, OMScenePaneViewController* controller)
    : OMGridViewCell(identifier), mController(controller)
{}

OMSceneCellView::~OMSceneCellView() = default;

void OMSceneCellView::SetScene(const OVScene& scene)
{
    mScene = scene;
    update();
}

void OMSceneCellView::SetDropIndicatorSide(int side)
{
    // Repeated calls with the same side, as during a drag, cost no repaint.
    if (side == mDropIndicatorSide)
        return;
    mDropIndicatorSide = side;
    repaint();
}

QRect OMSceneCellView::ContentBounds() const
{
    return rect().adjusted(kSceneCellMargin, kSceneCellMargin, -kSceneCellMargin,
                           -kSceneCellMargin);
}

void OMSceneCellView::SetDocumentModified()
{
    OVSPText* text = mScene.GetSPText();
    if (text == nullptr)
        return;
    // The cast to OVTextInterface comes before the one to void because a base class pointer may
    // hold a different address, and observers compare senders by address.
    OVNotificationCenter::Instance()->Post(
        kDocModifiedNotification, static_cast<const void*>(static_cast<OVTextInterface*>(text)));
}

void OMSceneCellView::DrawSceneColor(QPainter& painter, const QRect& rect) const
{
    painter.fillRect(rect, ToQColor(SceneCardColor(mScene.GetColor().GetColor())));
}

void OMSceneCellView::DrawDropIndicator(QPainter& painter) const
{
    const QRect bounds = rect();
    const QRect content = ContentBounds();
    QRect bar;
    // QRect::bottom() and right() name the last pixel inside, hence the + 1. In a cell 60 high the
    // content ends at 54, so the bottom bar starts at 55 and is 59 - 54 = 5 high.
    switch (mDropIndicatorSide) {
    case 1:
        bar = QRect(content.x(), bounds.y(), content.width(), content.y() - bounds.y());
        break;
    case 2:
        bar = QRect(content.x(), content.bottom() + 1, content.width(),
                    bounds.bottom() - content.bottom());
        break;
    case 3:
        bar = QRect(bounds.x(), content.y(), content.x() - bounds.x(), content.height());
        break;
    case 4:
        bar = QRect(content.right() + 1, content.y(), bounds.right() - content.right(),
                    content.height());
        break;
    default:
        return;
    }
    painter.fillRect(bar, Qt::red);
}

void OMSceneCellView::DrawCellSelection(QPainter& painter) const
{
    if (!IsSelected() || !GetDrawSelection())
        return;
    const double thickness = 4.0;
    QPen pen(Qt::black);
    pen.setWidthF(thickness);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double half = thickness / 2.0;
    // A pen is centred on its path, so insetting by half of 4 puts the outer edge of the stroke on
    // the content bounds.
    painter.drawRect(QRectF(ContentBounds()).adjusted(half, half, -half, -half));
}
