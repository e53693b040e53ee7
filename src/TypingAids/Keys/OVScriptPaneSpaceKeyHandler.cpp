/*
 * Sends a blank typed in a blank paragraph to the installed Scribefill handoff, and any other to
 * the fallback.
 */
#include "OVScriptPaneSpaceKeyHandler.h"

#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVTextKeyEvent.h"

OVScriptPaneSpaceKeyHandler::OVScriptPaneSpaceKeyHandler(OVSPText& text, const OVKeyEvent& event,
                                                         OVKeyHandler* fallback)
    : mText(text), mEvent(event), mFallback(fallback)
{}

OVScriptPaneSpaceKeyHandler::~OVScriptPaneSpaceKeyHandler() = default;

bool OVScriptPaneSpaceKeyHandler::HandleKey()
{
    // Once the handoff is asked, its answer is final: the fallback is not tried even if it returns
    // false.
    if (mText.IsParagraphBlank())
        if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
            return scribefill->PreviewKey(
                OVTextKeyEvent(mEvent, mText, mText.GetElementAt(kSelectionStartPosition)));
    return mFallback ? mFallback->HandleKey() : false;
}
