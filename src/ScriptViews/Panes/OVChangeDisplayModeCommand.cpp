#include "OVChangeDisplayModeCommand.h"

#include "OVCaretHider.h"
#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVDisplayPane.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextDisplay.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "SplitViewNotifications.h"

#include <optional>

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

// How far below the top of the view the selection starts, in view pixels.
int SelectionDistanceFromTop(OVQuireText& text)
{
    const std::int32_t start = text.GetRange(OVSelectionRangeSpec()).mStart;
    const OVGenericRect<int> caret = text.GetCaretRectInView(OVTextPosition(start));
    return caret.mY - text.GetViewBounds().mY;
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
    auto* display = dynamic_cast<OVTextDisplay*>(mPane);
    auto* text =
        display != nullptr ? dynamic_cast<OVQuireText*>(display->GetTextInterface()) : nullptr;
    if (text == nullptr) {
        mPane->SetDisplayMode(mMode);
        if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
            centre->Post(SplitViewNotifications::kChangeDisplayMode,
                         static_cast<const void*>(mPane));
        return true;
    }
    {
        OVCaretHider hider(*text);
        OVTextLocker locker(text, true);
        const int before = SelectionDistanceFromTop(*text);
        mPane->SetDisplayMode(mMode);
        if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
            centre->Post(SplitViewNotifications::kChangeDisplayMode,
                         static_cast<const void*>(mPane));
        display->ScrollToShow(0, OVSelectionRangeSpec());
        const int after = SelectionDistanceFromTop(*text);
        const int correction = CorrectionForScale(before, after, text->GetScale());
        if (correction != 0)
            display->ScrollBy(0, correction);
    }
    display->SyncScrollPosition();
    display->Invalidate();
    return true;
}

bool OVChangeDisplayModeCommand::UpdateUI(OVCommandUIObject& item)
{
    const bool allowed = mPane != nullptr && mPane->CanSetDisplayMode(mMode);
    item.SetEnabled(!OVCollabFactory::IsSessionActive() && allowed);
    item.SetChecked(mPane != nullptr && mPane->GetDisplayMode() == mMode);
    return true;
}
