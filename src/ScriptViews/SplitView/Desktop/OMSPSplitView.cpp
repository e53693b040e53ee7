#include "OMSPSplitView.h"

#include "OMSplitView.h"
#include "OVSplitViewCommandFactory.h"
#include "OVUsageEvent.h"

#include <QList>

#include <algorithm>

namespace {

struct CommandEvent
{
    int mCommandID;
    const char* mEventName;
};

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
}

OMSPSplitView::~OMSPSplitView() = default;

void OMSPSplitView::SetDividerPosition(int position)
{
    if (count() < 2)
        return;
    const int total =
        orientation() == Qt::Horizontal ? contentsRect().width() : contentsRect().height();
    QList<int> sizes = this->sizes();
    sizes[0] = position;
    sizes[1] = std::max(0, total - position - handleWidth());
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
