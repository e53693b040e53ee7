/*
 * Turns the answers of a command validation into changes of a segmented control; text and marks
 * are ignored.
 */
#include "OMSegmentedControlCommandUIObject.h"

#include "OMSegmentedControl.h"

OMSegmentedControlCommandUIObject::OMSegmentedControlCommandUIObject(OMSegmentedControl* control,
                                                                     int commandId, int index)
    : mControl(control), mCommandId(commandId), mIndex(index)
{}

void OMSegmentedControlCommandUIObject::SetText(const std::string&) {}

std::string OMSegmentedControlCommandUIObject::GetText() const
{
    return kText;
}

void OMSegmentedControlCommandUIObject::SetEnabled(bool enabled)
{
    if (mControl)
        mControl->setEnabled(enabled);
}

// Checking finds the segment by command id and unchecking by index, so for {402, 0} an uncheck
// clears segment 0, while for {2206, -1} it changes nothing.
void OMSegmentedControlCommandUIObject::SetChecked(bool checked)
{
    if (!mControl)
        return;
    if (checked)
        mControl->SetSegmentSelected(mControl->IndexOfTag(mCommandId), true);
    else if (mIndex != -1)
        mControl->SetSegmentSelected(mIndex, false);
}

void OMSegmentedControlCommandUIObject::SetMarked(bool) {}

int OMSegmentedControlCommandUIObject::GetTag() const
{
    return mCommandId;
}
