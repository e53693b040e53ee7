/*
 * Opens a sample document chosen by the command id and reports its use. Two switches map the id to
 * a file name and to an event; a new sample needs a case in both, since Execute stops at an empty
 * name and otherwise posts the event without testing it.
 */
#include "OVTutorialCommand.h"

#include "OVApp.h"
#include "OVCommandUIObject.h"
#include "OVDirectoryFactory.h"
#include "OVDirectorySpec.h"
#include "OVFileSpec.h"
#include "OVUsageEvent.h"
#include "OVUsageTracker.h"

std::string OVTutorialCommand::TutorialFileName(int commandId)
{
    switch (commandId) {
    case kOutlineCommandId:
        return "Vizarara - Outline.ovxt";
    case kScriptCommandId:
        return "Vizarara - Script.ovxt";
    case kShootingScriptCommandId:
        return "Vizarara - Shooting Script.ovxt";
    default:
        return std::string();
    }
}

std::string OVTutorialCommand::TutorialUsageEvent(int commandId)
{
    switch (commandId) {
    case kOutlineCommandId:
        return OVUsageTracker::kHelpOutlineEvent;
    case kScriptCommandId:
        return OVUsageTracker::kHelpScriptEvent;
    case kShootingScriptCommandId:
        return OVUsageTracker::kHelpShootingEvent;
    default:
        return std::string();
    }
}

bool OVTutorialCommand::Execute()
{
    const std::string name = TutorialFileName(mCommandId);
    // Ids without a sample leave here, before an empty file name could be joined to the folder or
    // an empty event posted.
    if (name.empty())
        return true;
    if (OVDirectoryFactory* folders = OVDirectoryFactory::Instance()) {
        const OVFileSpec file(folders->GetTutorialDirectorySpec(), name);
        // The file is tested first, so a missing sample is passed over without an attempt to open
        // it.
        if (OVApp* app = OVApp::GetApp(); app && file.Exists())
            app->OpenDocument(file);
    }
    PostUsageEvent(TutorialUsageEvent(mCommandId));
    return true;
}

bool OVTutorialCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
