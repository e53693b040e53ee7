/*
 * Counts nested autosave passes and suspends the autosave manager while the count is above 0.
 */
#include "OVAutoSaveActivity.h"

#include "OVApp.h"
#include "OVAutoSaveMgr.h"

namespace {

int sActivityCount = 0;

// The application's autosave manager, or null.
OVAutoSaveMgr* GetAutoSaveMgr()
{
    OVApp* app = OVApp::GetApp();
    return app != nullptr ? app->GetAutoSaveMgr() : nullptr;
}

} // namespace

void BeginAutoSaveActivity()
{
    // Only the outermost pass suspends: two nested ones count 0, 1, 2, 1, 0, and the manager
    // resumes at the last step.
    if (sActivityCount == 0) {
        if (OVAutoSaveMgr* manager = GetAutoSaveMgr())
            manager->SetSuspended(true);
    }
    ++sActivityCount;
}

void EndAutoSaveActivity()
{
    if (sActivityCount > 0)
        --sActivityCount;
    if (sActivityCount == 0) {
        if (OVAutoSaveMgr* manager = GetAutoSaveMgr())
            manager->SetSuspended(false);
    }
}

int GetAutoSaveActivityCount()
{
    return sActivityCount;
}
