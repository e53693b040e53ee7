/*
 * Routes a navigation key by the state of Scribefill. With a session under way the key goes to the
 * list window and counts as handled; otherwise a session is started for the current element and
 * offered the key, and the fallback runs only if it is declined.
 */
#include "OVScriptPaneNavKeyHandler.h"

#include "OVElement.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "OVScribefillWindow.h"
#include "OVTextKeyEvent.h"

OVScriptPaneNavKeyHandler::OVScriptPaneNavKeyHandler(OVSPText& text, const OVKeyEvent& event,
                                                     OVKeyHandler* fallback)
    : mText(text), mEvent(event), mFallback(fallback)
{}

OVScriptPaneNavKeyHandler::~OVScriptPaneNavKeyHandler() = default;

bool OVScriptPaneNavKeyHandler::HandleKey()
{
    OVScribefillMgr* scribefill = OVScribefillMgr::GetInstalledMgr();
    if (scribefill && scribefill->GetSessionState() != OVScribefillMgr::kIdle)
        return HandleKeyInSession();
    return HandleKeyOutsideSession();
}

bool OVScriptPaneNavKeyHandler::HandleKeyInSession()
{
    // HandleKey comes here only after finding an installed manager, so the pointer is used
    // untested.
    OVScribefillMgr* scribefill = OVScribefillMgr::GetInstalledMgr();
    scribefill->GetWindow().HandleKey(mEvent.GetKey().GetId());
    // Another row offers another rest of the name.
    scribefill->RedrawText();
    return true;
}

bool OVScriptPaneNavKeyHandler::HandleKeyOutsideSession()
{
    if (OVScribefillMgr* scribefill = OVScribefillMgr::GetInstalledMgr()) {
        OVElement* element = mText.GetElementAt(kSelectionStartPosition);
        scribefill->StartSession(mText, OVElement::GetTypeCode(element));
        if (scribefill->HandleKey(OVTextKeyEvent(mEvent, mText, element)))
            return true;
    }
    // With no fallback the key is reported as not handled.
    return mFallback ? mFallback->HandleKey() : false;
}
