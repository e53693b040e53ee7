#include "OVScenePane.h"

#include "OVCommandUIObject.h"
#include "OVDocumentRangeSpec.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
#include "OVScenePaneCommandFactory.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVSelectionRangeSpec.h"
#include "OVUsageEvent.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kSceneDoubleClickNotification = "scene double click";

} // namespace

OVScenePane::OVScenePane(int viewMode, OVScript* script) : mViewMode(viewMode), mScript(script) {}

OVScenePane::~OVScenePane()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
}

void OVScenePane::SetDisplayMode(int mode)
{
    SetViewMode(mode);
}

bool OVScenePane::CanSetDisplayMode(int mode)
{
    return mode >= kSummaryCardsMode && mode <= kOutlineMode;
}

void OVScenePane::SetViewMode(int mode)
{
    EndEditing();
    mViewMode = mode;
    ViewModeChanged();
}

OVSPText* OVScenePane::GetScriptText() const
{
    return mScript != nullptr ? mScript->GetText() : nullptr;
}

int OVScenePane::GetSceneCount() const
{
    return mScript != nullptr ? mScript->GetSceneCount() : 0;
}

OVScene OVScenePane::GetSceneAt(int index) const
{
    return mScript != nullptr ? mScript->GetScene(index) : OVScene();
}

bool OVScenePane::IsSceneEditable(int index) const
{
    return !GetSceneAt(index).IsOmitted();
}

void OVScenePane::SetFont(const OVFontSpec& font)
{
    mFont = font;
    ViewModeChanged();
}

void OVScenePane::SetAndStoreFont(const OVFontSpec& font)
{
    SetFont(font);
    if (OVSPText* text = GetScriptText())
        text->GetTextData().mSceneNavPrefs.mFontSpec.SetFont(font.GetFont());
}

std::vector<OVScene> OVScenePane::GetSelectedScenes()
{
    std::vector<OVScene> scenes;
    for (int index : GetSelectedSceneIndexes())
        scenes.push_back(GetSceneAt(index));
    return scenes;
}

OVScene OVScenePane::GetSelectedScene()
{
    const std::vector<OVScene> scenes = GetSelectedScenes();
    return scenes.empty() ? OVScene() : scenes.back();
}

bool OVScenePane::IsSceneSelected(int index) const
{
    const std::vector<int> selected = GetSelectedSceneIndexes();
    return std::find(selected.begin(), selected.end(), index) != selected.end();
}

int OVScenePane::GetLastSelectedScene() const
{
    const std::vector<int> selected = GetSelectedSceneIndexes();
    return selected.empty() ? -1 : selected.back();
}

bool OVScenePane::IsLastSceneSelected() const
{
    return GetSceneCount() == GetLastSelectedScene() + 1;
}

void OVScenePane::RestoreSelection(const std::vector<int>& indexes)
{
    DeselectAll();
    const int count = GetSceneCount();
    if (count == 0)
        return;
    for (int index : indexes)
        AddToSelection(std::min(index, count - 1));
}

void OVScenePane::CopySelectionFrom(const OVScenePane& other)
{
    DeselectAll();
    for (int index : other.GetSelectedSceneIndexes())
        AddToSelection(index);
}

void OVScenePane::SelectScenesInRange(const OVRangeSpec& range)
{
    if (mScript == nullptr)
        return;
    DeselectAll();
    const auto scenes = mScript->CollectScenes(range);
    if (scenes.empty())
        return;
    SelectSceneRange(mScript->GetSceneIndexAt(scenes.front().GetOffset()),
                     mScript->GetSceneIndexAt(scenes.back().GetOffset()));
}

void OVScenePane::SelectScenesOfTextSelection()
{
    SelectScenesInRange(OVSelectionRangeSpec());
}

void OVScenePane::SelectAllScenes()
{
    SelectScenesInRange(OVDocumentRangeSpec());
    ViewModeChanged();
}

std::vector<OVGenericRange<int>> OVScenePane::GetSelectedRanges()
{
    std::vector<OVGenericRange<int>> ranges;
    for (const OVScene& scene : GetSelectedScenes())
        ranges.push_back(scene.GetRange());
    return ranges;
}

void OVScenePane::SelectRanges(const std::vector<OVGenericRange<int>>& ranges)
{
    if (ranges.empty() || mScript == nullptr)
        return;
    DeselectAll();
    std::vector<int> collected;
    for (const OVGenericRange<int>& range : ranges)
        for (const OVScene& scene : mScript->CollectScenes(OVRangeSpec(range.mStart, range.mEnd)))
            collected.push_back(mScript->IndexOfScene(scene));
    for (int index : collected)
        AddToSelection(index);
    ScrollToItem(mScript->GetSceneIndexAt(ranges.back().mStart));
}

bool OVScenePane::IsAtFirstField() const
{
    return GetLastSelectedScene() == 0 && GetEditedField() == kHeadingField;
}

void OVScenePane::TabToNextField()
{
    if (IsAtLastField())
        return;
    const int field = GetEditedField();
    const int index = GetLastSelectedScene();
    EndEditing();
    EditNextField(field, index);
    ScrollToItem(GetCurrentScene());
}

void OVScenePane::TabToPreviousField()
{
    if (IsAtFirstField())
        return;
    const int field = GetEditedField();
    const int index = GetLastSelectedScene();
    EndEditing();
    EditPreviousField(field, index);
    ScrollToItem(GetCurrentScene());
}

void OVScenePane::SetModified()
{
    mModified = true;
    if (OVSPText* text = GetScriptText())
        OVNotificationCenter::Instance()->Post(
            kDocModifiedNotification,
            static_cast<const void*>(static_cast<OVTextInterface*>(text)));
}

void OVScenePane::SetCommandFactory(std::shared_ptr<OVScenePaneCommandFactory> factory)
{
    mCommandFactory = std::move(factory);
}

bool OVScenePane::UpdateCommand(OVCommandUIObject& item)
{
    if (mCommandFactory == nullptr)
        return false;
    const OVCommand command = mCommandFactory->CreateCommand(item.GetTag(), *this);
    return command.IsValid() && command.UpdateUI(item);
}

bool OVScenePane::ExecuteCommand(int commandId)
{
    struct TrackedCommand
    {
        int mId;
        const char* mEvent;
    };
    static constexpr TrackedCommand kTracked[] = {
        {1708, "ShowHide Action"}, {1709, "ShowHide SceneTitle"}, {1707, "ShowHide Summary"},
        {1701, "New Scene"},       {1702, "Send to Script"},
    };
    for (const TrackedCommand& tracked : kTracked)
        if (tracked.mId == commandId)
            PostUsageEvent(tracked.mEvent);
    if (mCommandFactory == nullptr)
        return false;
    const OVCommand command = mCommandFactory->CreateCommand(commandId, *this);
    return command.IsValid() && command.Execute();
}

void OVScenePane::HandleDoubleClick()
{
    OVNotificationCenter::Instance()->Post(kSceneDoubleClickNotification, GetPaneSender());
    EndEditing();
}

bool OVScenePane::DropScenes(OVSceneCopyScrap& scrap, bool fromThisProcess)
{
    OVSPText* text = GetScriptText();
    if (!mScript || !text)
        return false;
    int target = mDropIndex;
    if (!scrap.CanDropAt(mScript, GetSceneCount(), target, fromThisProcess))
        return false;
    constexpr int kMoveScenesUndo = 1003;
    {
        StUndoGroup group(text, kMoveScenesUndo);
        if (fromThisProcess && scrap.IsFromScript(mScript)) {
            // A move: the dragged scenes leave first, and the target shifts
            // down by those that stood before it.
            std::vector<OVScene> dragged;
            int before = 0;
            for (const std::int32_t index : scrap.GetSceneIndexes()) {
                dragged.push_back(GetSceneAt(index));
                if (index < target)
                    ++before;
            }
            mScript->DeleteScenes(dragged);
            mScript->RebuildScenes();
            target -= before;
        }
        mScript->PasteSceneScrap(scrap, target);
        mScript->RebuildScenes();
    }
    constexpr std::int32_t kTextEventFlags = 16;
    text->PostTextEvent(kTextEventFlags, 1);
    RefreshItems();
    DeselectAll();
    for (int index = target; index < target + scrap.GetSceneCount(); ++index)
        AddToSelection(index);
    OVNotificationCenter::Instance()->Post(kDragAndDropSceneNotification, GetPaneSender());
    return true;
}

void OVScenePane::RedrawScene(const OVScene& /*scene*/)
{
    // Items draw from the script's present texts: a refresh shows the scene.
    RefreshItems();
}

OVScene OVScenePane::GetCurrentItemScene() const
{
    return GetSceneAt(GetCurrentScene());
}

void OVScenePane::RefreshFrom(OVSceneListPane& other)
{
    auto* pane = dynamic_cast<OVScenePane*>(&other);
    // Only a pane of the same script has items in an order that means
    // anything here.
    if (pane == nullptr || pane == this || pane->GetScript() != mScript || mScript == nullptr)
        return;
    mScript->UpdateScenes();
    RefreshItems();
    CopySelectionFrom(*pane);
}

void OVScenePane::ObserveScript(OVScript* script)
{
    if (script == nullptr)
        return;
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    const void* sender = script->GetSender();
    centre.AddObserver(this, kScriptChangedNotification, sender);
    centre.AddObserver(this, kScriptDestroyedNotification, sender);
    centre.AddObserver(this, kScenePropertiesChangedNotification, sender);
    // The text posts the same changes from its own side.
    if (OVSPText* text = script->GetText()) {
        const void* textSender = static_cast<const void*>(static_cast<OVTextInterface*>(text));
        centre.AddObserver(this, kScriptChangedNotification, textSender);
    }
    // A heading commit posts its change without a sender.
    centre.AddObserver(this, kScenePropertiesChangedNotification, nullptr);
}

void OVScenePane::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    // Properties are heard from every sender; only this script's count.
    if (name == kScenePropertiesChangedNotification && notification.mSender != nullptr &&
        (mScript == nullptr || notification.mSender != mScript->GetSender()))
        return;
    if (name == kScriptChangedNotification || name == kScenePropertiesChangedNotification)
        ScriptChanged(name);
    else if (name == kScriptDestroyedNotification) {
        EndEditing();
        mScript = nullptr;
    }
}

void OVScenePane::ScriptChanged(const std::string& name)
{
    if (IsEditing())
        return;
    const std::vector<int> selected = GetSelectedSceneIndexes();
    RefreshItems();
    if (name == kScriptChangedNotification)
        RestoreSelection(selected);
}

const void* OVScenePane::GetPaneSender() const
{
    return static_cast<const void*>(static_cast<const OVSubject*>(this));
}
