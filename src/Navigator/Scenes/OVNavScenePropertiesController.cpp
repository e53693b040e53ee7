/*
 * Fills the fields of a scene properties view from the scenes selected in a pane or picked in a
 * list, and writes what was typed back to the script. Loading ends in LoadScenes, which records
 * the script, the scene indexes and, for a single scene, the values shown. Writing goes through
 * the Apply methods, which compare a field with its scene, track an undo, change the scene and
 * post a notification. They write to whichever scenes are recorded at that moment, so edits must
 * be committed before other scenes are loaded.
 */
#include "OVNavScenePropertiesController.h"

#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVEdit.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNullPaneNavigator.h"
#include "OVScene.h"
#include "OVScenePane.h"
#include "OVScenePropertiesView.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectSceneMessage.h"
#include "OVSplitView.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVUndoable.h"
#include "OVView.h"
#include "OVXMLStringKey.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <memory>

namespace {

// What the heading field shows over several scenes.
constexpr const char* kSeveralScenesHeadingKey = "42839";
constexpr const char* kScenePropertiesChanged = "scene properties changed";
constexpr const char* kSceneDoubleClick = "scene double click";

// The scene is named by its offset as text, so a scene at offset 120 posts "120". The script must
// not be null.
void PostScenePropertiesChanged(OVScript* script, const OVScene& scene)
{
    OVNotificationCenter::Instance()->Post(kScenePropertiesChanged,
                                           std::to_string(scene.GetOffset()), script->GetSender());
}

} // namespace

OVNavScenePropertiesController::OVNavScenePropertiesController(OVScenePropertiesView* view)
    : mView(view)
{
    // Observing lasts from here to the destructor, so that the centre does not go on calling a
    // deleted object.
    StartObserving();
}

OVNavScenePropertiesController::~OVNavScenePropertiesController()
{
    StopObserving();
}

void OVNavScenePropertiesController::StartObserving()
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->AddObserver(this, OVNavigateSceneMessage::kName);
    centre->AddObserver(this, OVSelectSceneMessage::kName);
    centre->AddObserver(this, kSceneDoubleClick);
}

void OVNavScenePropertiesController::StopObserving()
{
    // Looked up with a call that may give null, since this runs during destruction and the centre
    // may have gone first.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

void OVNavScenePropertiesController::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == OVNavigateSceneMessage::kName) {
        // The payload's type is checked as well as the name; a notification without such a message
        // is ignored.
        if (const auto* message =
                dynamic_cast<const OVNavigateSceneMessage*>(notification.mMessage))
            NavigateFrontPane(message->GetSceneIndex());
    } else if (name == OVSelectSceneMessage::kName) {
        const auto* message = dynamic_cast<const OVSelectSceneMessage*>(notification.mMessage);
        OVScriptPaneInterface* front = OVNavigator::GetFrontScriptPane();
        // The front pane's script comes first; the script last loaded serves when no front pane
        // has one.
        OVScript* script = front && front->GetScript() ? front->GetScript() : mScript;
        if (message && message->GetSceneIndex() >= 0 && script) {
            // What was typed for the former scene lands in that scene.
            CommitEdits();
            LoadScene(script, message->GetSceneIndex());
        }
    } else if (name == kSceneDoubleClick) {
        NavigateOtherPaneToClickedScene();
    }
}

void OVNavScenePropertiesController::NavigateFrontPane(int sceneIndex)
{
    OVDisplayMgr* displays = OVDisplayMgr::Instance();
    OVDisplayPane* pane = displays ? displays->GetFrontDisplayPane() : nullptr;
    if (!pane)
        return;
    // The navigator is owned here and deleted on return, after the jump is done.
    const std::unique_ptr<OVPaneNavigator> navigator(OVNullPaneNavigator::Create(pane));
    navigator->GoToScene(sceneIndex);
    if (auto* text = dynamic_cast<OVTextDisplay*>(pane))
        text->UpdateAll();
    pane->Focus();
}

// Shows the scene clicked in a scene pane in the other half of a split window. With the first pane
// active the target is the second, otherwise the first. Nothing happens unless the front pane is a
// scene pane with a current scene and the view is split.
void OVNavScenePropertiesController::NavigateOtherPaneToClickedScene()
{
    OVDisplayMgr* displays = OVDisplayMgr::Instance();
    if (!displays)
        return;
    auto* scenes = dynamic_cast<OVScenePane*>(displays->GetFrontDisplayPane());
    OVSplitView* split = displays->GetFrontSplitView();
    if (!scenes || !split || !split->IsSplit())
        return;
    const int scene = scenes->GetCurrentScene();
    if (scene < 0)
        return;
    OVView* active = split->GetActivePane();
    OVView* other =
        active == split->GetFirstPane() ? split->GetSecondPane() : split->GetFirstPane();
    OVDisplayPane* pane = other ? other->GetDisplayPane() : nullptr;
    if (!pane)
        return;
    const std::unique_ptr<OVPaneNavigator> navigator(OVNullPaneNavigator::Create(pane));
    split->ActivatePane(other);
    navigator->GoToScene(scene);
}

void OVNavScenePropertiesController::SetPane(OVScriptPaneInterface* pane)
{
    // Another window may come forward before the palette's field has ended
    // its editing: what was typed lands in the scene it was loaded from
    // before the fields follow the new pane. The same pane activated again
    // (a new window being made) reloads the fields too, so it commits alike.
    // The former pane may be gone, so it is never reached again.
    const bool commit = pane && mScript && mView;
    mPane = pane;
    if (commit) {
        // Only what the writer changed since the fields were loaded: a field
        // the script changed meanwhile is not written back.
        mCommitting = true;
        // Compared with the value loaded, not with the scene's present one. If "A" was loaded and
        // the script has since made it "B", a field still holding "A" is left alone instead of
        // putting "A" back.
        if (mView->GetTitle() != mLoadedTitle)
            ApplyTitle();
        if (mView->GetSummary() != mLoadedSummary)
            ApplySummary();
        // For several scenes the loaded colour is recorded as 0 even when they share colour 3, so
        // the comparison would take an untouched field for an edit.
        if (mScenes.size() == 1 && mView->GetColorIndex() != mLoadedColor)
            ApplyColor();
        // Until here Refresh returned at once, so an observer of the title's notification could
        // not reload the summary field before it was read.
        mCommitting = false;
    }
    mFollowPane = true;
    if (!pane) {
        // The script must go too: Refresh would otherwise load its scenes again instead of
        // emptying the fields.
        mScript = nullptr;
        mScenes.clear();
    }
    Refresh();
}

void OVNavScenePropertiesController::ScriptChanged()
{
    // Done before the index lookups below, so that they meet an updated scene list when the front
    // pane shows this same script. The fields are not reloaded here; the next Refresh does that.
    if (mScript)
        mScript->UpdateScenes();
    mFollowPane = true;
    // The lists follow the pane's scene again: the one scene its selection
    // touches, none for several.
    OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
    OVScript* script = pane ? pane->GetScript() : nullptr;
    if (!script)
        return;
    const std::vector<OVScene> selected = pane->GetSelectedScenes();
    int index = -1;
    if (selected.size() == 1)
        index = script->IndexOfScene(selected.front());
    else if (selected.empty())
        index = script->IndexOfScene(pane->GetSelectedScene());
    WriteSceneTabIndex(pane, index);
}

void OVNavScenePropertiesController::WriteSceneTabIndex(OVScriptPaneInterface* pane, int index)
{
    if (!pane || !pane->GetScript())
        return;
    // Read, changed in one member and written back whole, so that anything else stored for the tab
    // is kept.
    OVSceneNavigatorTabValues values = pane->GetSceneTabValues();
    values.sceneIndex = index;
    pane->SetSceneTabValues(values);
}

void OVNavScenePropertiesController::Refresh()
{
    // The fields are read whole before they follow anything else.
    if (mCommitting)
        return;
    // A pane switched to another kind while no window was in front never
    // told the navigator it went.
    if (mPane && !OVScriptPaneInterface::IsLive(mPane))
        mPane = nullptr;
    if (!mPane || (!mFollowPane && mScript)) {
        // Fields loaded from the list stay until the script goes away.
        if (mScript)
            LoadScenes(mScript, mScenes);
        else
            LoadScenes(nullptr, {});
        return;
    }
    OVScript* script = mPane->GetScript();
    if (!script) {
        LoadScenes(nullptr, {});
        return;
    }
    std::vector<int> indexes;
    for (const OVScene& scene : mPane->GetSelectedScenes()) {
        const int index = script->IndexOfScene(scene);
        if (index >= 0)
            indexes.push_back(index);
    }
    // With no usable scene in the selection, the pane's single selected scene stands in.
    if (indexes.empty()) {
        const int index = script->IndexOfScene(mPane->GetSelectedScene());
        if (index >= 0)
            indexes.push_back(index);
    }
    LoadScenes(script, indexes);
}

void OVNavScenePropertiesController::LoadScene(OVScript* script, int sceneIndex)
{
    // The scene picked in the list stays until the front pane moves; the
    // lists select it for the pane showing that script.
    mFollowPane = false;
    // An index means something only within its own script; stored in a pane showing another one,
    // it would point at an unrelated scene.
    OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
    if (pane && script && pane->GetScript() == script)
        WriteSceneTabIndex(pane, sceneIndex);
    LoadScenes(script, sceneIndex >= 0 ? std::vector<int>{sceneIndex} : std::vector<int>{});
}

// The indexes are taken by value because Refresh passes mScenes itself, which is cleared before it
// is refilled; through a reference the loop would find nothing. Indexes out of range are dropped:
// with five scenes, 4 stays and 5 goes.
void OVNavScenePropertiesController::LoadScenes(OVScript* script, std::vector<int> sceneIndexes)
{
    mScript = script;
    mScenes.clear();
    if (script)
        for (int index : sceneIndexes)
            if (index >= 0 && index < script->GetSceneCount())
                mScenes.push_back(index);
    if (!mView)
        return;
    // Reset for none or several scenes, so that SetPane finds the empty text fields equal to what
    // was loaded.
    mLoadedTitle.clear();
    mLoadedSummary.clear();
    mLoadedColor = 0;
    if (mScenes.empty()) {
        mView->SetFields("", "", 0, "");
    } else if (mScenes.size() == 1) {
        const OVScene scene = script->GetScene(mScenes.front());
        mLoadedTitle = scene.GetTitle();
        mLoadedSummary = scene.GetSummary();
        mLoadedColor = scene.GetColorIndex();
        mView->SetFields(scene.GetTitle(), scene.GetSummary(), scene.GetColorIndex(),
                         scene.GetHeadingText());
    } else {
        // Colours 2, 2 and 2 show 2; colours 2 and 3 show 0.
        const int color = script->GetScene(mScenes.front()).GetColorIndex();
        const bool same = std::all_of(mScenes.begin(), mScenes.end(), [&](int index) {
            return script->GetScene(index).GetColorIndex() == color;
        });
        mView->SetFields("", "", same ? color : 0,
                         OVString(OVXMLStringKey(kSeveralScenesHeadingKey)).mString);
    }
    const bool one = mScenes.size() == 1;
    mView->EnableTitle(one);
    mView->EnableSummary(one);
    mView->EnableHeading(one);
    mView->EnableColor(!mScenes.empty());
}

// The count is checked again because the script may have lost scenes since the load: index 7 of a
// script now holding seven scenes gives -1.
int OVNavScenePropertiesController::SingleScene() const
{
    if (!mScript || mScenes.size() != 1 || mScenes.front() >= mScript->GetSceneCount())
        return -1;
    return mScenes.front();
}

// Returns true only if the scene changed. A field equal to the scene's present title leaves no
// undo entry and posts nothing, so repeated commits have no effect.
bool OVNavScenePropertiesController::ApplyTitle()
{
    const int index = SingleScene();
    if (index < 0 || !mView)
        return false;
    OVScene scene = mScript->GetScene(index);
    const std::string title = mView->GetTitle();
    if (!scene.IsValid() || title == scene.GetTitle())
        return false;
    {
        StUndoGroup group(mScript, kTitleUndoAction);
        const std::vector<OVScene> former{scene};
        // The undo key is made before SetTitle runs, while the scene still has its former title.
        OVUndoable::TrackEdit(mScript, kTitleUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(former), nullptr);
        scene.SetTitle(title);
    }
    PostScenePropertiesChanged(mScript, scene);
    return true;
}

bool OVNavScenePropertiesController::ApplySummary()
{
    const int index = SingleScene();
    if (index < 0 || !mView)
        return false;
    OVScene scene = mScript->GetScene(index);
    const std::string summary = mView->GetSummary();
    if (!scene.IsValid() || summary == scene.GetSummary())
        return false;
    {
        // The group closes with this block, before the notification goes out, and is separate from
        // the title's.
        StUndoGroup group(mScript, kSummaryUndoAction);
        const std::vector<OVScene> former{scene};
        OVUndoable::TrackEdit(mScript, kSummaryUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(former), nullptr);
        scene.SetSummary(summary);
    }
    PostScenePropertiesChanged(mScript, scene);
    return true;
}

// Writes to all the loaded scenes that differ. With colours 2, 3 and 3 and the field at 3, only
// the first is changed and put in the undo key.
bool OVNavScenePropertiesController::ApplyColor()
{
    if (!mScript || mScenes.empty() || !mView)
        return false;
    const int color = mView->GetColorIndex();
    std::vector<OVScene> changing;
    for (int index : mScenes)
        if (index < mScript->GetSceneCount()) {
            OVScene scene = mScript->GetScene(index);
            // Scenes already of that colour are left alone.
            if (scene.IsValid() && scene.GetColorIndex() != color)
                changing.push_back(scene);
        }
    if (changing.empty())
        return false;
    {
        StUndoGroup group(mScript, kColorUndoAction);
        OVUndoable::TrackEdit(mScript, kColorUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(changing), nullptr);
        for (OVScene& scene : changing)
            scene.SetColorIndex(color);
    }
    // Decided by the scenes loaded, not by those changed: two loaded and one changed still posts
    // no offset.
    if (mScenes.size() == 1) {
        PostScenePropertiesChanged(mScript, changing.front());
    } else {
        // Several rows changed: no one offset, so the lists rebuild.
        OVNotificationCenter::Instance()->Post(kScenePropertiesChanged, std::string(),
                                               mScript->GetSender());
    }
    return true;
}

void OVNavScenePropertiesController::CommitEdits()
{
    // Disabled fields are never written: one scene has all three, several
    // only the colour.
    ApplyTitle();
    ApplySummary();
    // Several scenes of colours 2 and 3 show 0, and committing that on a mere loss of focus would
    // recolour them all. Their colour is written only by calling ApplyColor directly.
    if (mScenes.size() == 1)
        ApplyColor();
}

void OVNavScenePropertiesController::PaneDeactivated(OVScriptPaneInterface* /*pane*/)
{
    CommitEdits();
}

void OVNavScenePropertiesController::EditLostFocus()
{
    CommitEdits();
}

void OVNavScenePropertiesController::SetMessageHandler(std::shared_ptr<OVMessageHandler> handler)
{
    // A null handler simply replaces the former one; the dispatcher is set only when the handler,
    // the view and its summary edit all exist.
    mHandler = std::move(handler);
    if (mHandler && mView)
        if (OVEdit* edit = mView->GetSummaryEdit())
            mHandler->SetDispatcher(edit);
}

int OVNavScenePropertiesController::GetSelectedIndex(OVScriptPaneInterface* pane)
{
    OVScript* script = pane ? pane->GetScript() : nullptr;
    if (!script)
        return -1;
    // A stored index wins over the pane's selection, so a scene picked in the list stays selected
    // while the caret is elsewhere. Only -1 falls through to the pane's scene.
    const int tabIndex = pane->GetSceneTabValues().sceneIndex;
    if (tabIndex != -1)
        return tabIndex;
    const OVScene scene = pane->GetSelectedScene();
    return scene.IsValid() ? script->IndexOfScene(scene) : -1;
}
