#include "OVScalingMenuCommand.h"

#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVTextNotifications.h"

OVScalingMenuCommand::OVScalingMenuCommand(OVTextInterface* text, const void* targetPane,
                                           std::int32_t scale)
    : OVQuireCommand(text), mTargetPane(targetPane), mScale(scale)
{}

OVScalingMenuCommand::~OVScalingMenuCommand() = default;

bool OVScalingMenuCommand::Execute()
{
    OVQuireText* text = GetText();
    if (text == nullptr)
        return false;
    text->SetScale(mScale);
    text->UpdateWrapRect();
    text->Invalidate();
    OVNotificationCenter::Instance()->Post(kAppearanceChangedNotification, mTargetPane);
    text->PostNotification(kCheckMaxScrollNotification);
    return true;
}

bool OVScalingMenuCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    item.SetChecked(GetText() != nullptr && GetText()->GetScale() == mScale);
    return true;
}
