/*
 * Keeps a cast list and an arc beat editor in step with the scene and character selected in the
 * front script pane. Selections arrive from notifications or pane changes, are held in mSceneIndex
 * and mCharacterName, and are shown by Refresh through SelectCharacter and ShowArcBeat.
 * ShowArcBeat also records the pane, script, scene and character its text came from. SaveArcBeat
 * writes to that record, not to the current selection, so typed text has to be saved before
 * another beat is shown. Adding, renaming and removing go through OVCastListHelper and need a
 * valid scene.
 */
#include "OVNavCastListController.h"

#include "OVCastListHelper.h"
#include "OVEdit.h"
#include "OVMessageHandler.h"
#include "OVNavScenePropertiesController.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVScene.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectCharacterArcMessage.h"
#include "OVSelectSceneMessage.h"
#include "OVString.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"
#include "StUndoGroup.h"

#include <vector>

namespace {

// The heading over several scenes.
constexpr const char* kCastPaneSeveralScenesHeadingKey = "42839";
constexpr const char* kCastPaneSceneDoubleClick = "scene double click";
constexpr const char* kCastPaneScenePropertiesChanged = "scene properties changed";

// A front pane that is no longer live counts as no pane, so callers have just null to test for.
OVScriptPaneInterface* CastPaneFrontPane()
{
    OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
    return pane && OVScriptPaneInterface::IsLive(pane) ? pane : nullptr;
}

OVScript* CastPaneFrontPaneScript()
{
    OVScriptPaneInterface* pane = CastPaneFrontPane();
    return pane ? pane->GetScript() : nullptr;
}

} // namespace

OVNavCastListController::OVNavCastListController()
{
    // With no pane given, this starts from the front pane. It sets fields and touches no control.
    UpdateFromPane(nullptr);
}

OVNavCastListController::~OVNavCastListController()
{
    StopObserving();
}

// The constructor does not call this, so the controller hears no notifications until it is called.
void OVNavCastListController::StartObserving()
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->AddObserver(this, OVNavigateSceneMessage::kName);
    centre->AddObserver(this, kCastPaneSceneDoubleClick);
    centre->AddObserver(this, OVSelectCharacterArcMessage::kName);
    centre->AddObserver(this, OVSelectSceneMessage::kName);
}

void OVNavCastListController::StopObserving()
{
    // FindInstance may answer null, and then there is nothing to leave; the destructor comes
    // through here too.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

// Each cast checks the message's type, so a notification of the right name with another payload
// selects nothing.
void OVNavCastListController::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == OVNavigateSceneMessage::kName) {
        if (const auto* message =
                dynamic_cast<const OVNavigateSceneMessage*>(notification.mMessage))
            OVNavScenePropertiesController::NavigateFrontPane(message->GetSceneIndex());
    } else if (name == kCastPaneSceneDoubleClick) {
        OVNavScenePropertiesController::NavigateOtherPaneToClickedScene();
    } else if (name == OVSelectSceneMessage::kName) {
        // The character is cleared here, so the Refresh below falls back to the first member of
        // the new scene's cast.
        if (const auto* message = dynamic_cast<const OVSelectSceneMessage*>(notification.mMessage))
            SetSelection(message->GetSceneIndex(), std::string());
        Refresh();
    } else if (name == OVSelectCharacterArcMessage::kName) {
        if (const auto* message =
                dynamic_cast<const OVSelectCharacterArcMessage*>(notification.mMessage)) {
            SelectCharacter(message->GetCharacterName());
            // Shows the beat of the row that ended up selected, which need not be the character in
            // the message.
            ShowArcBeat(GetSelectedCharacterName());
        }
    }
}

OVScene OVNavCastListController::GetCurrentScene()
{
    OVScript* script = CastPaneFrontPaneScript();
    if (!script || mSceneIndex < 0)
        return OVScene();
    // A scene index past the last scene is no scene.
    return script->GetScene(mSceneIndex);
}

std::string OVNavCastListController::GetSelectedCharacterName()
{
    const int row = GetSelectedRow();
    return row < 0 ? std::string() : GetStringAtRow(row);
}

// Reads the pane's remembered scene and character into the fields without updating any control.
// When the pane remembers no scene (-1), a single selected scene is used; with several selected,
// the index stays -1.
void OVNavCastListController::UpdateFromPane(OVScriptPaneInterface* pane)
{
    if (!pane)
        pane = CastPaneFrontPane();
    OVScript* script = pane ? pane->GetScript() : nullptr;
    if (!script) {
        mSceneIndex = -1;
        mCharacterName.clear();
        return;
    }
    const OVSceneNavigatorTabValues values = pane->GetSceneTabValues();
    mSceneIndex = values.sceneIndex;
    if (mSceneIndex == -1) {
        const std::vector<OVScene> selected = pane->GetSelectedScenes();
        if (selected.size() == 1)
            mSceneIndex = script->IndexOfScene(selected.front());
    }
    const OVScene scene = script->GetScene(mSceneIndex);
    const OVCastList cast = scene.GetCastList();
    // The remembered position may lie outside this scene's cast, in which case no character is
    // selected.
    if (values.characterIndex >= 0 && values.characterIndex < static_cast<int>(cast.Size()))
        mCharacterName = cast.GetName(values.characterIndex);
    else
        mCharacterName.clear();
}

// Stores the selection here and in the pane, which remembers the character by position, or -1 if
// the name is not in the cast. The fields are set first because GetCurrentScene reads mSceneIndex;
// they are kept even when there is no pane.
void OVNavCastListController::SetSelection(int sceneIndex, const std::string& name)
{
    mSceneIndex = sceneIndex;
    mCharacterName = name;
    OVScriptPaneInterface* pane = CastPaneFrontPane();
    if (!pane || !pane->GetScript())
        return;
    // A name the cast holds only in another case is no character.
    int characterIndex = -1;
    const OVCastList cast = GetCurrentScene().GetCastList();
    int position = 0;
    for (auto member = cast.Begin(); member != cast.End(); ++member, ++position)
        if (member->GetName() == name) {
            characterIndex = position;
            break;
        }
    pane->SetSceneTabValues({mSceneIndex, characterIndex});
}

// More than a getter: it also enables or disables the list and its two buttons to suit the current
// scene. Code that just needs the cast asks GetCurrentScene instead.
OVCastList OVNavCastListController::GetCastList()
{
    if (mSceneIndex < 0 || !CastPaneFrontPane()) {
        DisableCastList();
        SetAddButtonEnabled(false);
        SetRemoveButtonEnabled(false);
        return OVCastList();
    }
    EnableCastList();
    const OVScene scene = GetCurrentScene();
    const OVCastList cast = scene.GetCastList();
    SetCastListEnabled(true);
    // A scene the pane remembers but the script no longer has takes nothing.
    SetAddButtonEnabled(scene.IsValid());
    UpdateRemoveButton();
    return cast;
}

// Allows a change for a character who is in the scene but does not speak there; UpdateRemoveButton
// uses the same test for the Remove button.
bool OVNavCastListController::CanEditCharacter(const std::string& name)
{
    OVScript* script = CastPaneFrontPaneScript();
    if (!script)
        return false;
    const OVScene scene = GetCurrentScene();
    const OVCastListHelper helper(script);
    return scene.IsValid() && helper.IsInScene(name, scene) &&
           !helper.IsSpeakingInScene(name, scene);
}

void OVNavCastListController::UpdateRemoveButton()
{
    const bool enabled = CastPaneFrontPaneScript() && GetCurrentScene().GetCastList().Size() > 0 &&
                         CanEditCharacter(GetSelectedCharacterName());
    SetRemoveButtonEnabled(enabled);
}

void OVNavCastListController::ShowArcBeat(const std::string& name)
{
    if (!name.empty()) {
        // Records where the text comes from, so that SaveArcBeat can store it there after the
        // selection has moved on.
        mArcPane = CastPaneFrontPane();
        mArcScript = mArcPane ? mArcPane->GetScript() : nullptr;
        mArcSceneIndex = mSceneIndex;
        mArcCharacter = name;
        SetArcBeatText(GetCurrentScene().GetCharacterArc(name));
        EnableArcBeat();
    } else {
        // Without a script and a name SaveArcBeat stops at its first check, so the pane and scene
        // index left in the record are not used.
        mArcScript = nullptr;
        mArcCharacter.clear();
        SetArcBeatText(std::string());
        DisableArcBeat();
        DeselectAll();
    }
}

// Selects the named member's row, or the first row when the cast lacks the name. The name is taken
// by value because Refresh passes mCharacterName, which the first SetSelection clears; a reference
// would turn empty before the search.
void OVNavCastListController::SelectCharacter(std::string name)
{
    SetSelection(mSceneIndex, std::string());
    const OVCastList cast = GetCurrentScene().GetCastList();
    int row = -1;
    int position = 0;
    for (auto member = cast.Begin(); member != cast.End(); ++member, ++position)
        if (member->GetName() == name) {
            SetSelection(mSceneIndex, name);
            row = position;
            break;
        }
    if (row < 0 && !cast.Contains(name)) {
        // Refresh finds mCharacterName cleared and calls back with the first member's name. That
        // name is in the cast, so the nested call matches and does not come here again.
        if (GetCastList().Size() > 0)
            Refresh();
        row = 0;
    }
    // A name the cast holds only in another case selects no row.
    if (row < 0) {
        mCharacterName.clear();
        DeselectAll();
        return;
    }
    // While SaveArcBeat is posting its change, the row selection is left as it is.
    if (!mSavingArcBeat)
        SelectRow(row);
}

// Brings the controls in line with the stored selection. GetCastList comes first because it also
// sets the list and button states; the beat comes after the character has been settled. An empty
// cast clears the character, and ShowArcBeat then empties and disables the editor.
void OVNavCastListController::Refresh()
{
    std::string heading;
    const OVCastList cast = GetCastList();
    if (cast.Size() == 0)
        mCharacterName.clear();
    else if (!mCharacterName.empty())
        SelectCharacter(mCharacterName);
    else
        SelectCharacter(cast.GetName(0));
    ShowArcBeat(mCharacterName);
    if (OVScriptPaneInterface* pane = CastPaneFrontPane()) {
        const std::size_t selected = pane->GetSelectedScenes().size();
        if (selected == 1) {
            heading = GetCurrentScene().GetHeadingText();
            SetHeadingEnabled(true);
        } else if (selected > 1) {
            heading = OVString(OVXMLStringKey(kCastPaneSeveralScenesHeadingKey)).mString;
            SetHeadingEnabled(false);
        }
    }
    SetHeadingText(heading);
}

// Follows the pane when exactly one scene is selected there and keeps the character's name for the
// new scene. No selected scene, or several, clears both.
void OVNavCastListController::SelectSceneFromPane()
{
    OVScriptPaneInterface* pane = CastPaneFrontPane();
    OVScript* script = pane ? pane->GetScript() : nullptr;
    if (script && pane->GetSelectedScenes().size() == 1) {
        const OVScene scene = pane->GetSelectedScene();
        const OVGenericRange<int> range = scene.GetRange();
        // The first scene collected from the selected scene's range gives the index. If none is
        // collected, the selection stays as it was.
        const std::vector<OVScene> inside =
            script->CollectScenes(OVRangeSpec(range.mStart, range.mEnd));
        if (!inside.empty())
            SetSelection(script->IndexOfScene(inside.front()), mCharacterName);
        return;
    }
    SetSelection(-1, std::string());
}

// Prefers the scene the pane remembers over the one selected in the script, and gives -1 when
// there is neither.
int OVNavCastListController::GetSelectedIndex(OVScriptPaneInterface* pane)
{
    OVScript* script = pane ? pane->GetScript() : nullptr;
    if (!script)
        return -1;
    const int index = pane->GetSceneTabValues().sceneIndex;
    if (index != -1)
        return index;
    const OVScene scene = pane->GetSelectedScene();
    return scene.IsValid() ? script->IndexOfScene(scene) : -1;
}

// Stores the edited beat as one undo step. The pane passed in is just tested for null; the target
// is the record made by ShowArcBeat.
void OVNavCastListController::SaveArcBeat(OVScriptPaneInterface* pane)
{
    // The text lands in the script, scene and character it was loaded for,
    // even when another pane has come forward before the editor ended.
    OVScript* script = mArcScript;
    const std::string name = mArcCharacter;
    // The pane it was loaded through still shows the script: the script
    // has not gone with its document.
    if (name.empty() || !script || !pane || !GetArcBeatEdit() ||
        !OVScriptPaneInterface::IsLive(mArcPane) || mArcPane->GetScript() != script)
        return;
    const std::string text = GetArcBeatText();
    const OVScene scene = script->GetScene(mArcSceneIndex);
    OVSPParagraphRun* run = scene.IsValid() ? scene.GetParagraphRun() : nullptr;
    // Unchanged text makes no undo step and posts nothing, so the several events that end editing
    // can each call this.
    if (run && text != scene.GetCharacterArc(name)) {
        PostUsageEvent("Arc Beat Edited");
        const int sortKind = script->GetCastListSortOrder();
        // The run holds a member for the name before the step records it.
        run->SetCharacterArc(name, run->GetCharacterArc(name), sortKind);
        {
            StUndoGroup group(script, kArcBeatUndoAction);
            const std::vector<OVScene> scenes{scene};
            // The edit is tracked while the run still holds the old beat; setting the new text
            // first would leave the step without it.
            OVUndoable::TrackEdit(script, kArcBeatUndoAction,
                                  OVScenePropertyUndoObject::ScenesAsKey(scenes), &name);
            run->SetCharacterArc(name, text, sortKind);
            // Set before the post, so that an observer leading back to SelectCharacter does not
            // select a row in the middle of the save.
            mSavingArcBeat = true;
            OVNotificationCenter::Instance()->Post(kCastPaneScenePropertiesChanged,
                                                   std::to_string(scene.GetOffset()),
                                                   script->GetSender());
        }
    }
    mSavingArcBeat = false;
}

void OVNavCastListController::SaveEdits()
{
    SaveArcBeat(CastPaneFrontPane());
}

void OVNavCastListController::CommitEdits()
{
    SaveEdits();
}

void OVNavCastListController::EditLostFocus()
{
    SaveEdits();
}

void OVNavCastListController::PaneDeactivated(OVScriptPaneInterface* pane)
{
    SaveArcBeat(pane);
}

// Passing null drops the beat record and then falls back to the front pane in UpdateFromPane.
void OVNavCastListController::SetPane(OVScriptPaneInterface* pane)
{
    // Another window may come forward before the editor has ended its
    // editing: what was typed is stored before the pane follows the new
    // front pane. A closed document's script is never written to.
    if (pane)
        SaveArcBeat(pane);
    else
        mArcScript = nullptr;
    UpdateFromPane(pane);
}

void OVNavCastListController::ScriptChanged()
{
    SelectSceneFromPane();
}

void OVNavCastListController::SetMessageHandler(std::shared_ptr<OVMessageHandler> handler)
{
    mHandler = std::move(handler);
    // A null handler is accepted and simply replaces the old one; the beat editor is connected
    // when both exist.
    if (mHandler)
        if (OVEdit* edit = GetArcBeatEdit())
            mHandler->SetDispatcher(edit);
}

// Adds a non-speaking character under a generated name and opens that name for editing.
void OVNavCastListController::AddCharacter()
{
    OVScript* script = CastPaneFrontPaneScript();
    OVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid())
        return;
    const OVCastListHelper helper(script);
    const std::string name = helper.MakeNewCharacterName(scene);
    helper.AddNonSpeakingCharacter(name, scene);
    // Makes the rename that follows the add go without an undo record of its own. It has to be
    // cleared before EditCharacter, since the editing leads to RenameCharacter.
    mRecordRenameUndo = false;
    EditCharacter(name);
    SelectCharacter(GetSelectedCharacterName());
    ShowArcBeat(mCharacterName);
}

void OVNavCastListController::RemoveSelectedCharacter()
{
    const int row = GetSelectedRow();
    if (row == -1)
        return;
    OVScript* script = CastPaneFrontPaneScript();
    OVScene scene = GetCurrentScene();
    if (script && scene.IsValid())
        OVCastListHelper(script).RemoveNonSpeakingCharacter(GetStringAtRow(row), scene);
    // If the removal left no row selected, the row above is taken: removing row 3 selects row 2,
    // and removing row 0 selects row 0.
    if (GetSelectedRow() == -1)
        SelectRow(row > 0 ? row - 1 : 0);
    SelectCharacter(GetSelectedCharacterName());
    ShowArcBeat(mCharacterName);
}

// Ends a name edit. An unchanged name just turns undo recording for renames back on, so a new
// character who keeps the generated name does not affect the next rename.
void OVNavCastListController::RenameCharacter(const std::string& oldName,
                                              const std::string& newName)
{
    OVScript* script = CastPaneFrontPaneScript();
    OVScene scene = GetCurrentScene();
    if (!script || !scene.IsValid())
        return;
    if (oldName == newName) {
        mRecordRenameUndo = true;
        return;
    }
    const OVCastListHelper helper(script);
    // A refused name reopens the editor on the old one. The undo flag is left alone, so another
    // try after an add is still treated as part of that add.
    if (!helper.ValidateNonSpeakingName(newName, scene)) {
        EditCharacter(oldName);
        return;
    }
    // Recording is turned back on after a rename that succeeded; a failed one keeps the flag for
    // the next try.
    if (helper.RenameCharacterInScene(oldName, newName, scene, mRecordRenameUndo))
        mRecordRenameUndo = true;
}
