#include "OVChangeDisplayModeCommand.h"

#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVDisplayPane.h"
#include "OVNotificationCenter.h"
#include "OVUsageEvent.h"
#include "SplitViewNotifications.h"

namespace {

const char* DisplayModeUsageEvent(int mode)
{
    switch (mode) {
    case 0:
        return "Script Page View";
    case 1:
        return "Script Speed View";
    default:
        return "Script Normal View";
    }
}

} // namespace

OVChangeDisplayModeCommand::OVChangeDisplayModeCommand(OVDisplayPane* pane, int mode)
    : mPane(pane), mMode(mode)
{}

OVChangeDisplayModeCommand::~OVChangeDisplayModeCommand() = default;

int OVChangeDisplayModeCommand::CorrectionForScale(int before, int after, int scale)
{
    // Multiplying first keeps the scales below 100 % from dividing by zero.
    if (scale <= 0)
        return before - after;
    return static_cast<int>(static_cast<long long>(before - after) * 1000 / scale);
}

bool OVChangeDisplayModeCommand::Execute()
{
    PostUsageEvent(DisplayModeUsageEvent(mMode));
    if (mPane == nullptr || mMode == mPane->GetDisplayMode())
        return true;
    // The pane keeps the selection where it was in the view and draws the
    // new layout, by whatever road its mode is set.
    mPane->SetDisplayMode(mMode);
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(SplitViewNotifications::kChangeDisplayMode, static_cast<const void*>(mPane));
    return true;
}

bool OVChangeDisplayModeCommand::UpdateUI(OVCommandUIObject& item)
{
    const bool allowed = mPane != nullptr && mPane->CanSetDisplayMode(mMode);
    item.SetEnabled(!OVCollabFactory::IsSessionActive() && allowed);
    item.SetChecked(mPane != nullptr && mPane->GetDisplayMode() == mMode);
    return true;
}
