/*
 * Lets a segmented control drive the window's split view: a click carries the segment's position,
 * and validation puts each of the three commands to the split view. The base class holds the
 * control and the command list. Validation here takes the place of the base's own pass and looks
 * the split view up afresh each time, so no pointer to it is kept that could go stale.
 */
#include "OMSplitSegmentToolbarItem.h"

#include "OMCommandValidator.h"
#include "OMSPSplitView.h"
#include "OMSegmentedControl.h"
#include "OMSegmentedControlCommandUIObject.h"
#include "OVCommandUIObject.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

OMSplitSegmentToolbarItem::OMSplitSegmentToolbarItem(OMSegmentedControl* control)
    : OMSegmentedControlToolbarItem(
          control,
          {{kSplitVerticallyCommand, -1}, {kSplitHorizontallyCommand, -1}, {kUnsplitCommand, -1}})
{}

std::string OMSplitSegmentToolbarItem::SegmentAction() const
{
    return OMSPSplitView::kSplitViewCommandAction;
}

void OMSplitSegmentToolbarItem::PrepareSegmentItem(QAction& item, int commandId) const
{
    const OMSegmentedControl* control = GetSegmentedControl();
    if (control)
        item.setProperty(OMSPSplitView::kSegmentProperty, control->IndexOfTag(commandId));
}

void OMSplitSegmentToolbarItem::Validate()
{
    OMSegmentedControl* control = GetSegmentedControl();
    QWidget* window = control ? control->window() : nullptr;
    // Hidden with its window, or clipped into the overflow.
    if (!control || !window || !window->isVisible() || !control->isVisible())
        return;
    auto* splitView = window->findChild<OMSPSplitView*>();
    control->setEnabled(splitView != nullptr);
    for (const Command& command : GetCommands()) {
        auto* state = new OMSegmentedControlCommandUIObject(control, command.mId, command.mIndex);
        OVCommandUIObject item(state);
        // With no split view the query is skipped and the command is disabled; a command that the
        // split view answers with false is disabled as well.
        if (!splitView || !splitView->UpdateCommand(item))
            item.SetEnabled(false);
    }
}
