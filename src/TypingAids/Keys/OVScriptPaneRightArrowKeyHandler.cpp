/*
 * Ends the open session and reports the key as handled, so the fallback never moves the caret.
 */
#include "OVScriptPaneRightArrowKeyHandler.h"

#include "OVScribefillMgr.h"

bool OVScriptPaneRightArrowKeyHandler::HandleKeyInSession()
{
    OVScribefillMgr::GetInstalledMgr()->EndSession(true);
    return true;
}
