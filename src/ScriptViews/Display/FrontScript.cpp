/*
 * Reaches the front script through the manager's front document; the dynamic_cast turns a missing
 * or non-script document into null.
 */
#include "FrontScript.h"

#include "OVDisplayMgr.h"
#include "OVSPDocument.h"

OVScript* GetFrontScript(OVDisplayMgr* manager)
{
    if (!manager)
        return nullptr;
    auto* document = dynamic_cast<OVSPDocument*>(manager->GetFrontDocument());
    return document ? document->GetScript() : nullptr;
}

OVScript* GetFrontScript()
{
    return GetFrontScript(OVDisplayMgr::Instance());
}
