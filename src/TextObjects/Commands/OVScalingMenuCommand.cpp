#include "OVScalingMenuCommand.h"

#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVTextNotifications.h"
#include "QuireScrolling.h"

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
    // A smaller zoom shows more of the text, so its scroll maximum is
    // lower: a view at the end would stay past the new end, on a blank sheet.
    quire_pin_scroll(text->GetQuireRef(), OVQuireText::kDrawNone);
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
