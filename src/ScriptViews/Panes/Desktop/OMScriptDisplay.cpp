#include "OMScriptDisplay.h"

#include "OVMultiPageText.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVScriptKeyHandlerFactoryMaker.h"

OMScriptDisplay::OMScriptDisplay(OMQuireTextView* view) : OMQuireTextPP(view) {}

OMScriptDisplay::~OMScriptDisplay() = default;

void OMScriptDisplay::Plug(const std::weak_ptr<OVQuireText>& text)
{
    OMQuireTextPP::Plug(text);
    OVSPText* script = GetSPText();
    OVScriptKeyHandlerFactoryMaker* maker = OVScriptKeyHandlerFactoryMaker::GetInstalled();
    if (script && maker)
        SetKeyHandlerFactory(maker->MakeFactory(*script));
}

OVMultiPageText* OMScriptDisplay::GetPagedText() const
{
    return dynamic_cast<OVMultiPageText*>(GetQuireText());
}

OVSPText* OMScriptDisplay::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetQuireText());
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
