/*
 * Applies one colour to the pane's selected scenes. The undo step is recorded before the first
 * scene changes, because it has to hold the old colours. Only then is the command id turned into
 * an index and set on each scene, and the notification comes last so that observers find the new
 * colours.
 */
#include "OVSceneColorCommand.h"

#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "OVScene.h"
#include "OVScenePane.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVUndoable.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <vector>

int OVSceneColorCommand::ColorIndexOf(int commandId)
{
    constexpr int kNoneCommand = 1424;
    constexpr int kGreyCommand = 1431;
    // The lower bound is strict: 1424 gives 0, 1427 gives 3, and 1432 is past the end and gives 0
    // again.
    return commandId > kNoneCommand && commandId <= kGreyCommand ? commandId - kNoneCommand : 0;
}

bool OVSceneColorCommand::Execute()
{
    constexpr int kSceneColorUndo = 1015;
    OVScript* script = mPane->GetScript();
    const std::vector<OVScene> scenes = mPane->GetSelectedScenes();
    if (script != nullptr && !scenes.empty()) {
        // The step keeps each scene's colour before the change.
        {
            StUndoGroup group(script, kSceneColorUndo);
            OVUndoable::TrackEdit(script, kSceneColorUndo,
                                  OVScenePropertyUndoObject::ScenesAsKey(scenes), nullptr);
        }
        const int index = ColorIndexOf(mCommandId);
        for (OVScene scene : scenes)
            scene.SetColorIndex(index);
    }
    OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification,
                                           script != nullptr ? script->GetSender()
                                                             : static_cast<const void*>(nullptr));
    return true;
}

bool OVSceneColorCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
