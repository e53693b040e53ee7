/*
 * Links a segmented control to the command chain in both directions. Validate looks for a text
 * view as the window's first responder, picks a validator and lets each command set the control's
 * state; PerformSegment turns a click into a temporary menu item, sends it from the control's
 * window and validates again. Subclasses change the route through the virtual methods.
 */
#include "OMSegmentedControlToolbarItem.h"

#include "OMChain.h"
#include "OMCommandRouting.h"
#include "OMCommandValidator.h"
#include "OMQuireTextView.h"
#include "OMSegmentedControl.h"
#include "OMSegmentedControlCommandUIObject.h"
#include "OVCommandUIObject.h"

#include <QAction>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

constexpr const char* kSegmentPerformAction = "performCommand:";

} // namespace

OMSegmentedControlToolbarItem::OMSegmentedControlToolbarItem(OMSegmentedControl* control,
                                                             std::vector<Command> commands)
    : QObject(control), mControl(control), mCommands(std::move(commands))
{
    // Needs a control that is not null. The item is the control's child and goes with it, which
    // keeps the captured this valid for clicks.
    mControl->SetClickHandler([this](int commandId) { PerformSegment(commandId); });
}

bool OMSegmentedControlToolbarItem::SendsToTextView() const
{
    return false;
}

bool OMSegmentedControlToolbarItem::ClearsSelectionWhenInactive() const
{
    return true;
}

std::string OMSegmentedControlToolbarItem::SegmentAction() const
{
    return kSegmentPerformAction;
}

void OMSegmentedControlToolbarItem::PrepareSegmentItem(QAction&, int) const {}

QObject* OMSegmentedControlToolbarItem::FrontTextViewOf(QWidget* control)
{
    QWidget* window = control ? control->window() : nullptr;
    QObject* first = window ? GetFirstResponder(window) : nullptr;
    return dynamic_cast<OMQuireTextView*>(first) ? first : nullptr;
}

// Starts at the parent, not at the link itself, and asks the window before stopping there, so
// nothing above the window is reached.
OMCommandValidator* OMSegmentedControlToolbarItem::ValidatorAbove(QObject* link)
{
    for (QObject* each = link ? link->parent() : nullptr; each; each = each->parent()) {
        if (auto* validator = dynamic_cast<OMCommandValidator*>(each))
            return validator;
        if (auto* widget = qobject_cast<QWidget*>(each); widget && widget->isWindow())
            break;
    }
    return nullptr;
}

OMCommandValidator* OMSegmentedControlToolbarItem::DestinationFor(QObject* textView) const
{
    if (SendsToTextView())
        return dynamic_cast<OMCommandValidator*>(textView);
    return mValidator ? mValidator() : ValidatorAbove(textView);
}

void OMSegmentedControlToolbarItem::Validate()
{
    if (!mControl)
        return;
    QObject* textView = FrontTextViewOf(mControl);
    if (!textView) {
        mControl->setEnabled(false);
        if (ClearsSelectionWhenInactive())
            mControl->SetSelectedSegment(-1);
        return;
    }
    OMCommandValidator* destination = DestinationFor(textView);
    if (SendsToTextView() && !destination)
        return;
    // Undoes what the last round switched off, so a command refused then does not keep the control
    // disabled now.
    mControl->setEnabled(true);
    for (int index = 0; index < mControl->GetSegmentCount(); ++index)
        mControl->SetSegmentEnabled(index, true);
    for (const Command& command : mCommands) {
        auto* state = new OMSegmentedControlCommandUIObject(mControl, command.mId, command.mIndex);
        OVCommandUIObject item(state);
        // One unanswered command disables the whole control, as SetEnabled acts on all segments at
        // once, unless a later command enables it again.
        if (!destination || !destination->UpdateCommand(item))
            item.SetEnabled(false);
    }
}

void OMSegmentedControlToolbarItem::PerformSegment(int commandId)
{
    if (!mControl)
        return;
    // Lives just for this call; a click on the bold segment, for example, sends setStyle: with 402
    // as its data.
    QAction command;
    command.setData(commandId);
    SetMenuItemAction(command, SegmentAction());
    PrepareSegmentItem(command, commandId);
    PerformMenuItem(command, mControl->window());
    Validate();
}

OMSegmentedControl* OMSegmentedControlToolbarItem::GetSegmentedControl() const
{
    return mControl;
}
