/*
 * Holds what the scene panes share: the script shown, the one open edit area, selection helpers,
 * command dispatch, inserting and dropping scenes, and the answers to script notifications.
 * Subclasses supply the items, and rectangles are read off items built on demand. An edit goes
 * from SetCurrentArea to Activate and ends in EndEditing, which commits and tells observers, or in
 * DropCurrentArea, which writes nothing. Changes to the scene list follow one order: change the
 * script, rebuild its scenes, refresh the items, and only then select by index. The script pointer
 * may be null, and becomes so when the script is destroyed.
 */
#include "OVScenePane.h"

#include "OVCommandUIObject.h"
#include "OVContextMenu.h"
#include "OVDocumentRangeSpec.h"
#include "OVEdit.h"
#include "OVInactiveEditableArea.h"
#include "OVNamedColor.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
#include "OVSceneHeadingEditableArea.h"
#include "OVSceneItemImp.h"
#include "OVScenePaneCommandFactory.h"
#include "OVScenePaneEditorMessageHandler.h"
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
constexpr const char* kControlLostFocusNotification = "Control Lost Focus";
constexpr const char* kControlGainedFocusNotification = "Control Gained Focus";

} // namespace

// The inactive area stands for no edit, which lets the rest of the class use mCurrentArea without
// a null test. No observer is added yet; that is left to ObserveScript.
OVScenePane::OVScenePane(int viewMode, OVScript* script)
    : mCurrentArea(std::make_shared<OVInactiveEditableArea>()), mViewMode(viewMode),
      mScript(script), mEditorHandler(std::make_unique<OVScenePaneEditorMessageHandler>(this))
{}

OVScenePane::~OVScenePane()
{
    // FindInstance is tested for null, so a pane can be destroyed after the notification centre
    // has gone.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
    mEditorHandler.reset();
}

int OVScenePane::GetRowHeight() const
{
    return GetItemRect(0).mHeight;
}

void OVScenePane::DrawScene(const OVGraphics& graphics, int index,
                            const OVGenericDimension<int>& size, bool highlighted) const
{
    const std::shared_ptr<OVSceneItemImp> item(
        CreateItemForDrawing(graphics, index, size, highlighted));
    if (item)
        item->Draw();
}

OVGenericRect<int> OVScenePane::GetHeadingRect(int index) const
{
    return CreateItem(index)->GetHeadingTextRect();
}

OVGenericRect<int> OVScenePane::GetSummaryRect(int index) const
{
    // Only a card has a summary area; the row's summary is its text line.
    return CreateItem(index)->GetSummaryTextRect();
}

OVGenericRect<int> OVScenePane::GetTitleRect(int index) const
{
    return CreateItem(index)->GetTitleRect();
}

OVGenericRect<int> OVScenePane::GetSummaryTextRect(int index) const
{
    return CreateItem(index)->GetSummaryTextRect();
}

bool OVScenePane::IsEditing() const
{
    return mCurrentArea->GetEditState() != kNoField;
}

int OVScenePane::GetEditedField() const
{
    return mCurrentArea->GetEditState();
}

void OVScenePane::SetCurrentArea(std::shared_ptr<OVScenePaneArea> area)
{
    // A null area becomes the inactive one, which keeps mCurrentArea usable. The old area gets no
    // Deactivate here, so a field whose text matters is closed with EndEditing first.
    mCurrentArea = area ? std::move(area) : std::make_shared<OVInactiveEditableArea>();
}

void OVScenePane::EndEditing()
{
    // The area is swapped out first: its commit rebuilds the scene list,
    // whose notifications must find no edit open.
    const std::shared_ptr<OVScenePaneArea> area = mCurrentArea;
    mCurrentArea = std::make_shared<OVInactiveEditableArea>();
    area->Deactivate();
    // Without a change there is nothing to announce, so leaving an untouched field posts nothing.
    if (!mModified)
        return;
    // Read after the commit, since that may have rebuilt the list. Of several selected scenes only
    // the first one's offset goes out with the notification.
    const std::vector<OVScene> selected = GetSelectedScenes();
    if (!selected.empty() && mScript != nullptr) {
        OVNotificationCenter& centre = *OVNotificationCenter::Instance();
        centre.Post(kControlLostFocusNotification);
        centre.Post(kScenePropertiesChangedNotification,
                    std::to_string(selected.front().GetOffset()), mScript->GetSender());
        centre.Post(kControlGainedFocusNotification);
    }
    mModified = false;
}

std::shared_ptr<OVScenePaneArea> OVScenePane::GetAreaAt(int /*index*/,
                                                        const OVGenericPoint<int>& /*point*/)
{
    return std::make_shared<OVInactiveEditableArea>();
}

void OVScenePane::EditHeading(int index, const OVGenericPoint<int>& point)
{
    SetCurrentArea(std::make_shared<OVSceneHeadingEditableArea>(this, index, point));
    mCurrentArea->Activate();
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
    // The field is closed while the old mode is still set, because the area was opened under that
    // mode's layout.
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
    // A missing script gives an empty scene here; an index out of range, -1 included, is passed on
    // to the script as it is.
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
    // With 5 scenes this needs index 4 as the last selected. An empty pane answers true as well,
    // since nothing selected gives -1 and 0 equals -1 + 1.
    return GetSceneCount() == GetLastSelectedScene() + 1;
}

void OVScenePane::RestoreSelection(const std::vector<int>& indexes)
{
    DeselectAll();
    const int count = GetSceneCount();
    if (count == 0)
        return;
    // Indexes past the end fall on the last scene: with 3 scenes left, 1 and 4 become 1 and 2.
    // Saved 3 and 4 both become 2, so AddToSelection can be given one index twice.
    for (int index : indexes)
        AddToSelection(std::min(index, count - 1));
}

void OVScenePane::CopySelectionFrom(const OVScenePane& other)
{
    DeselectAll();
    // Indexes are taken over without a limit, so both panes must list the same scenes; RefreshFrom
    // sees to that before it calls.
    for (int index : other.GetSelectedSceneIndexes())
        AddToSelection(index);
}

void OVScenePane::SelectScenesInRange(const OVRangeSpec& range)
{
    if (mScript == nullptr)
        return;
    // Cleared before the search, so a range without scenes leaves nothing selected.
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
    // An empty list has already returned and keeps the selection, while ranges that hold no scene
    // clear it.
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
    // Both are read before EndEditing, which puts in the inactive area and may rebuild the list
    // through the commit; afterwards GetEditedField would no longer tell which field was left.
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
    // Set even without a text. EndEditing reads it to decide whether to announce the change, then
    // clears it.
    mModified = true;
    // The sender is the address of the text's OVTextInterface part. A cast straight to void could
    // give another address, which observers registered on that part would not match.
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
    // Usage is counted before the command is made, so a request that the factory then refuses is
    // counted too.
    for (const TrackedCommand& tracked : kTracked)
        if (tracked.mId == commandId)
            PostUsageEvent(tracked.mEvent);
    if (mCommandFactory == nullptr)
        return false;
    const OVCommand command = mCommandFactory->CreateCommand(commandId, *this);
    return command.IsValid() && command.Execute();
}

bool OVScenePane::IsCommandValid(int commandId)
{
    return mCommandFactory != nullptr && mCommandFactory->CreateCommand(commandId, *this).IsValid();
}

void OVScenePane::InsertNewScene()
{
    OVSPText* text = GetScriptText();
    if (mScript == nullptr || text == nullptr)
        return;
    constexpr int kInsertNewSceneUndo = 1002;
    // Opened before the field is ended, so the field's commit and the new scene sit in one undo
    // group.
    StUndoGroup group(text, kInsertNewSceneUndo);
    if (IsEditing())
        EndEditing();
    const int current = GetLastSelectedScene();
    const int count = GetSceneCount();
    // The new scene goes after the last selected one: with 5 scenes and index 1 selected it is
    // inserted at 2. With index 4 or nothing selected the result is 5, the count, and the scene is
    // appended.
    const int index = current >= 0 && current < count - 1 ? current + 1 : count;
    if (index < count)
        mScript->InsertScene(index);
    else
        mScript->AppendScene();
    mScript->RebuildScenes();
    // The grid learns of the new cell before it is selected.
    RefreshItems();
    // The variable count is from before the insertion. Appending to 5 scenes leaves 6, so the
    // count asked for now gives 5 as the new index.
    const int added = index < count ? index : GetSceneCount() - 1;
    SelectScene(added);
    ScrollToItem(added);
}

std::shared_ptr<OVContextMenuItem> OVScenePane::CreateImageMenuItem(const std::string& title,
                                                                    int commandId, bool checked,
                                                                    const std::string& /*image*/)
{
    return std::make_shared<OVContextMenuItem>(title, commandId, true, checked, "command");
}

void OVScenePane::AddSceneColorItems(OVContextMenuItems& items)
{
    struct SceneColorItem
    {
        const char* mTitle;
        const char* mImage;
        const char* mColorName;
    };
    static constexpr SceneColorItem kColors[] = {
        {" Red", "red", "Red"},          {" Orange", "orange", "Orange"},
        {" Yellow", "yellow", "Yellow"}, {" Green", "green", "Green"},
        {" Blue", "blue", "Blue"},       {" Purple", "violet", "Purple"},
        {" Grey", "granite", "Grey"},
    };
    const std::vector<OVScene> selected = GetSelectedScenes();
    // Nothing selected: no colour is the scene's, so none is checked.
    const std::string current =
        selected.empty() ? std::string() : selected.front().GetColor().GetName();
    items.push_back(std::make_shared<OVContextMenuItem>("None", kFirstSceneColorCommand, true,
                                                        current == "None", "command"));
    // Ids follow the table's order: Red gets kFirstSceneColorCommand + 1 and Grey + 7. A colour
    // moved or added here has to agree with the code that reads the ids and with
    // kLastSceneColorCommand.
    int commandId = kFirstSceneColorCommand + 1;
    for (const SceneColorItem& color : kColors)
        items.push_back(CreateImageMenuItem(color.mTitle, commandId++, current == color.mColorName,
                                            color.mImage));
}

OVContextMenuItem OVScenePane::HandleContextMenu(const OVGenericPoint<int>& location)
{
    OVContextMenu menu;
    const OVContextMenuItem chosen = menu.PopUp(location, GetContextMenuItems(), true);
    const int commandId = chosen.GetCommandId();
    if (commandId >= kFirstSceneColorCommand && commandId <= kLastSceneColorCommand) {
        // Through the factory, so a secure script keeps its colours.
        ExecuteCommand(commandId);
        // Empty also when the command was refused, so a colour id never reaches the caller.
        return OVContextMenuItem();
    }
    // Id 0, which a rule carries, has nothing to run. Any other item that the factory does not
    // carry out is returned, for the caller to handle.
    if (commandId == 0 || ExecuteCommand(commandId))
        return OVContextMenuItem();
    return chosen;
}

void OVScenePane::HandleDoubleClick()
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->Post(kSceneDoubleClickNotification, GetPaneSender());
    // The window goes to the scene without the navigator; once the
    // navigator has moved the other pane, this pane is no longer the active
    // one and the window leaves it alone.
    centre->Post(SplitViewNotifications::kGotToScene, GetPaneSender());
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
                // Scenes are gathered while the indexes still fit the list; deleting one by one
                // would shift the later ones.
                dragged.push_back(GetSceneAt(index));
                if (index < target)
                    ++before;
            }
            mScript->DeleteScenes(dragged);
            mScript->RebuildScenes();
            // Dragging scenes 1 and 2 of 0 to 5 onto target 4 counts two before it and gives
            // target 2. The list is then 0, 3, 4, 5, so the paste still lands in front of old
            // scene 4.
            target -= before;
        }
        // A scrap from another script or process comes straight here: nothing is deleted and the
        // target stands.
        mScript->PasteSceneScrap(scrap, target);
        mScript->RebuildScenes();
    }
    constexpr std::int32_t kTextEventFlags = 16;
    text->PostTextEvent(kTextEventFlags, 1);
    RefreshItems();
    DeselectAll();
    // Selects the pasted scenes at their new places: target 2 with two scenes gives 2 and 3. The
    // refresh must come first, as the indexes belong to the new list.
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
    if (OVEdit* edit = GetPaneEdit())
        mEditorHandler->SetDispatcher(edit);
    if (OVSPText* text = script->GetText()) {
        const void* textSender = static_cast<const void*>(static_cast<OVTextInterface*>(text));
        centre.AddObserver(this, kScriptChangedNotification, textSender);
    }
    // Scene properties are heard from every script: Notify keeps its own.
    centre.AddObserver(this, kScenePropertiesChangedNotification, nullptr);
}

// A properties change with no sender passes the filter and counts for this pane. Names other than
// the three handled here are ignored.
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
        // The script is on its way out: an open field is dropped unwritten.
        DropCurrentArea();
        EndEditing();
        // Cleared last, since EndEditing may still ask the script for its scenes and sender. From
        // here on the scene count is 0 and GetScriptText gives null.
        mScript = nullptr;
    }
}

void OVScenePane::DropCurrentArea()
{
    if (mCurrentArea->GetEditState() == kNoField)
        return;
    // The old area is replaced without Deactivate, so its text is not committed. The pane's edit
    // is switched off afterwards, when IsEditing already answers false.
    mCurrentArea = std::make_shared<OVInactiveEditableArea>();
    if (OVEdit* edit = GetPaneEdit())
        edit->Deactivate();
    mModified = false;
}

void OVScenePane::ScriptChanged(const std::string& name)
{
    if (IsEditing()) {
        // Nothing is rebuilt under an open field; a field whose scene is
        // gone ends without writing.
        if (mCurrentArea->GetSceneIndex() >= GetSceneCount())
            DropCurrentArea();
        return;
    }
    // Taken before the refresh, which may lose it. Only a script change puts it back, cut to the
    // scenes that remain.
    const std::vector<int> selected = GetSelectedSceneIndexes();
    RefreshItems();
    if (name == kScriptChangedNotification)
        RestoreSelection(selected);
}

const void* OVScenePane::GetPaneSender() const
{
    return static_cast<const void*>(static_cast<const OVSubject*>(this));
}
