/*
 * Places the divider between two panes and passes split and panel commands on to the split view.
 * Positions set from code and positions dragged by the handle go through the same constraint. A
 * position set while the splitter is hidden is kept and applied in the show event, when there is a
 * size to resolve it against. Commands arrive through PerformAction, which picks the route by
 * action name and item; without a split view they answer false.
 */
#include "OMSPSplitView.h"

#include "CommandItemValidation.h"
#include "OMChain.h"
#include "OMCommandRouting.h"
#include "OMSPSplitterHandle.h"
#include "OMSplitView.h"
#include "OVSplitViewCommandFactory.h"
#include "OVUsageEvent.h"

#include <QAction>
#include <QList>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace {

struct CommandEvent
{
    int mCommandID;
    const char* mEventName;
};

// Only the ids listed here report an event; another id still runs, silently.
constexpr CommandEvent kCommandEvents[] = {
    {OVSplitViewCommandFactory::kScriptCardsCommandId, "Index Cards Script"},
    {OVSplitViewCommandFactory::kSceneViewCommandId, "Scene View"},
    {OVSplitViewCommandFactory::kSummaryCardsCommandId, "Index Cards Summary"},
    {OVSplitViewCommandFactory::kSplitHorizontallyCommandId, "Split Horizontally"},
    {OVSplitViewCommandFactory::kSplitVerticallyCommandId, "Split Vertically"},
    {OVSplitViewCommandFactory::kUnsplitCommandId, "Unsplit Panels"},
    {OVSplitViewCommandFactory::kSwapPanelsCommandId, "Swap Panels"},
};

} // namespace

OMSPSplitView::OMSPSplitView(QWidget* parent) : QSplitter(parent)
{
    // A pane is never collapsed away by a drag: the split view decides
    // when there are two.
    setChildrenCollapsible(false);
    // The panes follow the drag, so the constraint applies as it goes.
    setOpaqueResize(true);
}

int OMSPSplitView::ConstrainDividerPosition(int position) const
{
    return mConstraint ? mConstraint(position) : position;
}

QSplitterHandle* OMSPSplitView::createHandle()
{
    // QSplitter calls this itself whenever it needs a handle, which is how the constrained one
    // gets in.
    return new OMSPSplitterHandle(orientation(), this);
}

OMSPSplitView::~OMSPSplitView() = default;

void OMSPSplitView::SetDividerPosition(int position)
{
    if (!isVisible()) {
        // Only the latest position waits; a second call before the show replaces the first.
        mPositionWaits = true;
        mWaitingPosition = position;
        return;
    }
    mPositionWaits = false;
    ApplyDividerPosition(Resolve(position));
}

int OMSPSplitView::GetFirstExtent() const
{
    if (count() < 2)
        return 0;
    // The waiting position is resolved against the present size and has not been through the
    // constraint yet, so the extent may differ once the splitter shows.
    if (mPositionWaits)
        return Resolve(mWaitingPosition);
    return orientation() == Qt::Horizontal ? widget(0)->width() : widget(0)->height();
}

void OMSPSplitView::showEvent(QShowEvent* event)
{
    QSplitter::showEvent(event);
    if (mPositionWaits) {
        // The wait ends with this show, so hiding and showing the window again leaves the divider
        // where the user put it.
        mPositionWaits = false;
        ApplyDividerPosition(Resolve(mWaitingPosition));
    }
}

int OMSPSplitView::GetLength() const
{
    return orientation() == Qt::Horizontal ? contentsRect().width() : contentsRect().height();
}

int OMSPSplitView::Resolve(int position) const
{
    // With a length of 600, 0 gives 300, -200 gives 400 and 250 stays 250.
    if (position == 0)
        return GetLength() / 2;
    if (position < 0)
        return GetLength() + position;
    return position;
}

void OMSPSplitView::ApplyDividerPosition(int position)
{
    if (count() < 2)
        return;
    QList<int> sizes = this->sizes();
    // The constraint may answer anything, so a negative extent is raised to 0. The second pane
    // gets the rest less the handle: a length of 600, a first pane of 400 and a handle of 5 leave
    // 195.
    sizes[0] = std::max(0, ConstrainDividerPosition(position));
    sizes[1] = std::max(0, GetLength() - sizes[0] - handleWidth());
    setSizes(sizes);
}

bool OMSPSplitView::ProcessSegmentCommand(int segment)
{
    int commandID = 0;
    switch (segment) {
    case 0:
        commandID = OVSplitViewCommandFactory::kUnsplitCommandId;
        break;
    case 1:
        commandID = OVSplitViewCommandFactory::kSplitVerticallyCommandId;
        break;
    case 2:
        commandID = OVSplitViewCommandFactory::kSplitHorizontallyCommandId;
        break;
    default:
        break;
    }
    return ProcessCommandFactoryCommand(commandID);
}

bool OMSPSplitView::ProcessSplitViewCommand(int commandID)
{
    // The event goes out before the command runs, whether or not the command then succeeds.
    for (const CommandEvent& event : kCommandEvents)
        if (event.mCommandID == commandID)
            PostUsageEvent(event.mEventName);
    return ProcessCommandFactoryCommand(commandID);
}

bool OMSPSplitView::ProcessCommandFactoryCommand(int commandID)
{
    return mSplitView != nullptr && mSplitView->ExecuteCommand(commandID);
}

bool OMSPSplitView::UpdateCommand(OVCommandUIObject& item)
{
    return mSplitView != nullptr && mSplitView->UpdateCommand(item);
}

bool OMSPSplitView::RespondsToAction(const std::string& action) const
{
    return action == kSplitViewCommandAction || action == kFactoryCommandAction ||
           action == kValidateMenuItemAction;
}

bool OMSPSplitView::ValidateItem(QAction* item)
{
    // The split view runs only its own factory's commands: a pane's command
    // it does not know (Dual Dialogue with the cards in front) would do
    // nothing.
    if (!item || GetMenuItemAction(*item) != kFactoryCommandAction)
        return true;
    // Knowing the command and enabling it are separate answers, and the item needs both.
    bool known = false;
    const bool enabled = ValidateCommandUIItem(item, *this, &known);
    return known && enabled;
}

bool OMSPSplitView::PerformAction(const std::string& action, QAction* item)
{
    // Validation comes ahead of the null check because ValidateItem has its own answer for a null
    // item, which is true.
    if (action == kValidateMenuItemAction)
        return ValidateItem(item);
    if (!item)
        return false;
    // The segment property decides before the item's data: an item that carries it runs by segment
    // index and its data is not read.
    const QVariant segment = item->property(kSegmentProperty);
    if (action == kSplitViewCommandAction && segment.isValid())
        return ProcessSegmentCommand(segment.toInt());
    const int commandID = item->data().toInt();
    if (action == kSplitViewCommandAction)
        return ProcessSplitViewCommand(commandID);
    if (action == kFactoryCommandAction)
        return ProcessCommandFactoryCommand(commandID);
    return false;
}
