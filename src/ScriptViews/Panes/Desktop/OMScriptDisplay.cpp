#include "OMScriptDisplay.h"

#include "OVCaretHider.h"
#include "OVChangeDisplayModeCommand.h"
#include "OVIgnoreUncapInParentheticals.h"
#include "OVKeyHandlerFactory.h"
#include "OVMultiPageText.h"
#include "OVPeriodicActionFactory.h"
#include "OVPeriodicActionInvoker.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillHandoff.h"
#include "OVScriptKeyHandlerFactoryMaker.h"
#include "OVScriptPaneCommandFactory.h"
#include "OVSecureScriptPaneCommandFactory.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"

#include <utility>

namespace {

// How far below the top of the view the selection starts, in view pixels.
int SelectionDistanceFromTop(OVQuireText& text)
{
    const std::int32_t start = text.GetRange(OVSelectionRangeSpec()).mStart;
    const OVGenericRect<int> caret = text.GetCaretRectInView(OVTextPosition(start));
    return caret.mY - text.GetViewBounds().mY;
}

} // namespace

OMScriptDisplay::OMScriptDisplay(OMQuireTextView* view)
    : OMQuireTextPP(view), mHeaderRefresher(*this)
{
    SetCommandFactory(new OVScriptPaneCommandFactory);
}

OMScriptDisplay::~OMScriptDisplay()
{
    mHeaderInvoker.reset();
}

void OMScriptDisplay::Plug(const std::weak_ptr<OVQuireText>& text)
{
    OMQuireTextPP::Plug(text);
    const std::shared_ptr<OVQuireText> plugged = text.lock();
    if (!plugged)
        return;
    // The script's keys come from the typing aids, installed at start-up.
    OVSPText* script = GetSPText();
    OVScriptKeyHandlerFactoryMaker* maker = OVScriptKeyHandlerFactoryMaker::GetInstalled();
    if (script && maker)
        SetKeyHandlerFactory(maker->MakeFactory(*script));
    // Chosen by the flag alone, so that an empty secure script does not
    // take a paste.
    if (plugged->IsSecure())
        SetCommandFactory(new OVSecureScriptPaneCommandFactory);
    else
        SetCommandFactory(new OVScriptPaneCommandFactory);
}

OVMultiPageText* OMScriptDisplay::GetPagedText() const
{
    return dynamic_cast<OVMultiPageText*>(GetQuireText());
}

OVSPText* OMScriptDisplay::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetQuireText());
}

OVGenericRange<int> OMScriptDisplay::GetSelection() const
{
    return OVTextDisplay::GetSelection();
}

int OMScriptDisplay::GetDisplayMode()
{
    OVMultiPageText* text = GetPagedText();
    if (!text)
        return kPageView;
    if (!text->IsPageView())
        return kSpeedView;
    return text->DrawsPageFrames() ? kPageView : kNormalView;
}

void OMScriptDisplay::SetDisplayMode(int mode)
{
    OVMultiPageText* text = GetPagedText();
    if (!text)
        return;
    if (mModeSet && GetDisplayMode() == mode)
        return;
    // The pop-up sits at a place of the old layout.
    if (OVScribefillHandoff* handoff = OVScribefillHandoff::GetInstalled())
        handoff->Dismiss();
    // A view on screen changes its layout with the text locked: unlocked,
    // the engine drew the new layout's lines at once, and the paint that
    // followed found them drawn and left the view blank. The old scroll
    // position may also lie past the new layout's end, or far from the
    // selection, so the view keeps the selection as far from its top as it
    // was. A view not on screen only takes the mode.
    if (GetView() == nullptr || !GetView()->isVisible()) {
        SwitchLayout(*text, mode);
        Invalidate();
        return;
    }
    {
        OVCaretHider hider(*text);
        OVTextLocker locker(text, true);
        const int before = SelectionDistanceFromTop(*text);
        SwitchLayout(*text, mode);
        ScrollToShow(0, OVSelectionRangeSpec());
        const int after = SelectionDistanceFromTop(*text);
        const int correction =
            OVChangeDisplayModeCommand::CorrectionForScale(before, after, text->GetScale());
        if (correction != 0)
            ScrollBy(0, correction);
    }
    SyncScrollPosition();
    Invalidate();
}

void OMScriptDisplay::SwitchLayout(OVMultiPageText& text, int mode)
{
    if (mode == kSpeedView)
        text.SetContinuousView();
    else if (mode == kPageView)
        text.SetPageView();
    else
        text.SetNormalView();
    mModeSet = true;
    // Pages came or went with no edit: what shows where the scenes lie
    // (the navigator's Page column) is told.
    text.PostNotification(kPageLayoutSwitchedNotification);
}

bool OMScriptDisplay::CanSetDisplayMode(int mode)
{
    if (mode != kSpeedView)
        return true;
    OVSPText* text = GetSPText();
    return text == nullptr || !text->GetTextData().mLockedPageMgr.HasLockedPages();
}

void OMScriptDisplay::SelectionDidChange(const OVGenericRange<int>& oldRange)
{
    OMQuireTextPP::SelectionDidChange(oldRange);
    CompareSelectedScenes(oldRange, GetSelection());
}

void OMScriptDisplay::TextDidChange()
{
    OMQuireTextPP::TextDidChange();
    StartHeaderRefresh();
}

void OMScriptDisplay::StartHeaderRefresh()
{
    OVSPText* text = GetSPText();
    if (text == nullptr || mHeaderInvoker != nullptr)
        return;
    if (!text->GetTextData().mRevisionMgr.GetRevisionMode())
        return;
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mHeaderInvoker = factory->CreateRepeating(&mHeaderRefresher, kHeaderRefreshPeriod);
}

void OMScriptDisplay::EndHeaderRefresh()
{
    // Ends the timer that is running this very tick: the invoker lets go
    // of its timer safely from inside the tick.
    mHeaderInvoker.reset();
}

const void* OMScriptDisplay::GetPaneSender() const
{
    return static_cast<const OVDisplayPane*>(this);
}

std::unique_ptr<OVIgnoreUncapPolicy> OMScriptDisplay::CreateIgnoreUncapPolicy()
{
    return std::make_unique<OVIgnoreUncapInParentheticals>(GetSPText());
}
