#include "OMScriptDisplay.h"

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

#include <utility>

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
    if (mode == kSpeedView)
        text->SetContinuousView();
    else if (mode == kPageView)
        text->SetPageView();
    else
        text->SetNormalView();
    mModeSet = true;
    Invalidate();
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
