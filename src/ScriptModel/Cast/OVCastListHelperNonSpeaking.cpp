/*
 * Carries out the edits of characters who are in a scene without speaking, from checking or
 * proposing a name to adding, renaming and removing. Add, rename and remove pass their change to
 * EditScene, which sets up the undo step, runs the change and announces it.
 * AddNonSpeakingCharacter checks nothing itself, so a caller who wants blank or repeated names
 * refused calls ValidateNonSpeakingName first.
 */
#include "OVCastListHelper.h"

#include "OVDialogFactory.h"
#include "OVDialogType.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVUndoable.h"
#include "OVXMLStringKey.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"
#include "UniqueName.h"

#include <optional>
#include <vector>

namespace {

std::string UpperCasedCastName(std::string name)
{
    UpperCaseRange(name.data(), name.data() + name.size());
    return name;
}

void ShowNonSpeakingMessage(const std::string& message)
{
    OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kOKButtons,
                                    kNoteDialogType);
}

} // namespace

bool OVCastListHelper::ValidateNonSpeakingName(const std::string& name, const OVScene& scene) const
{
    if (name.empty()) {
        ShowNonSpeakingMessage(OVString(OVXMLStringKey("kNonSpeakingBlankName")).mString);
        return false;
    }
    // Speaking members count too, so a character who has a cue in the scene cannot be added again
    // as a silent one.
    if (IsInScene(name, scene)) {
        ShowAlreadyInSceneMessage(name);
        return false;
    }
    return true;
}

void OVCastListHelper::ShowAlreadyInSceneMessage(const std::string& name)
{
    ShowNonSpeakingMessage(UpperCasedCastName(name) +
                           OVString(OVXMLStringKey("kNonSpeakingAlreadyInScene")).mString);
}

std::string OVCastListHelper::MakeNewCharacterName(const OVScene& scene) const
{
    const OVCastList castList = scene.GetCastList();
    std::vector<std::string> names;
    for (auto member = castList.Begin(); member != castList.End(); ++member)
        names.push_back(member->GetName());
    return MakeUniqueName(names, OVString(OVXMLStringKey("kNonSpeakingDefaultName")).mString);
}

template <typename Change>
void OVCastListHelper::EditScene(OVScene& scene, bool recordUndo, Change change) const
{
    // A helper made without a script can still record undo through the script of the scene.
    OVScript* script = mScript ? mScript : scene.GetScript();
    {
        // The group lives to the end of the inner block, so the change and the notification both
        // happen while it exists.
        std::optional<StUndoGroup> group;
        if (recordUndo && script) {
            group.emplace(script, kUndoSceneCastList);
            // The scene-property steps take the scenes themselves as the key.
            const std::vector<OVScene> scenes{scene};
            // The edit is tracked before the change runs, while the scene still has its old state.
            // The key points to a local vector that ends with this block.
            OVUndoable::TrackEdit(script, kUndoSceneCastList,
                                  reinterpret_cast<const OVKey*>(&scenes), nullptr);
        }
        change();
        // Posted after the change, so that observers who read the scene find the new cast.
        if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
            centre->Post(kScenePropertiesChangedNotification, IntToString(scene.GetOffset()),
                         script ? script->GetSender() : nullptr);
    }
}

void OVCastListHelper::AddNonSpeakingCharacter(const std::string& name, OVScene& scene) const
{
    EditScene(scene, true, [&] { scene.AddCharacter(name, std::string(), false); });
}

bool OVCastListHelper::RenameCharacterInScene(const std::string& oldName,
                                              const std::string& newName, OVScene& scene,
                                              bool recordUndo) const
{
    const std::string from = UpperCasedCastName(oldName);
    const std::string to = UpperCasedCastName(newName);
    // Both names are in upper case by now, so renaming "anna" to "Anna" compares ANNA with itself
    // and is refused before an undo step is opened.
    if (IsInScene(to, scene) || !SceneCastListContains(from, scene))
        return false;
    EditScene(scene, recordUndo, [&] { scene.RenameCharacter(from, to); });
    return true;
}

bool OVCastListHelper::RemoveNonSpeakingCharacter(const std::string& name, OVScene& scene) const
{
    const std::string upper = UpperCasedCastName(name);
    EditScene(scene, true, [&] { scene.RemoveCharacter(upper); });
    // True means that the removal was run, not that a member went.
    return true;
}
