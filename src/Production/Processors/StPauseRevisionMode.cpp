/*
 * Switches revision mode off on construction and back on in the destructor, but only if it was on.
 * A null script, a script without text or a mode already off leaves nothing to restore.
 */
#include "StPauseRevisionMode.h"

#include "OVRevisionMgr.h"
#include "OVSPText.h"
#include "OVScript.h"

StPauseRevisionMode::StPauseRevisionMode(OVScript* script) : mScript(script)
{
    OVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    OVRevisionMgr& revisions = text->GetTextData().mRevisionMgr;
    if (!revisions.GetRevisionMode())
        return;
    mRevisions = &revisions;
    mPaused = true;
    revisions.SetRevisionMode(false);
}

StPauseRevisionMode::~StPauseRevisionMode()
{
    if (!mPaused)
        return;
    mRevisions->SetRevisionMode(true);
    if (OVSPText* text = mScript->GetText())
        text->ReselectInsertionPoint();
}
