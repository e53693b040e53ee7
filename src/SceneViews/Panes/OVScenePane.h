#pragma once

#include "OVDisplayPane.h"
#include "OVGenericRect.h"
#include "OVObserver.h"
#include "OVSceneListPane.h"
#include "OVScenePaneFont.h"
#include "OVScriptPaneInterface.h"
#include "SplitViewNotifications.h"

#include <memory>
#include <vector>

class OVCommandUIObject;
class OVFontSpec;
class OVScenePaneCommandFactory;
class OVRangeSpec;
class OVSPText;
class OVSceneCopyScrap;

// A pane that shows a script as its scenes (index cards, the outline).
// Scenes are addressed by their index in the script's scene list; the
// platform pane answers the selection, the geometry and the scrolling.
class OVScenePane : public OVDisplayPane,
                    public OVScriptPaneInterface,
                    public OVSceneListPane,
                    public OVObserver
{
public:
    // Edited-field kinds.
    static constexpr int kHeadingField = 0;
    static constexpr int kSummaryField = 1;
    static constexpr int kNoField = 2;
    static constexpr int kTitleField = 3;

    // View modes.
    static constexpr int kSummaryCardsMode = 3;
    static constexpr int kScriptCardsMode = 4;
    static constexpr int kOutlineMode = 5;

    OVScenePane(int viewMode, OVScript* script);
    ~OVScenePane() override;

    // ---- display pane ----
    // Ends editing, keeps the mode and reloads the items.
    void SetDisplayMode(int mode) override;
    int GetDisplayMode() override { return mViewMode; }
    bool CanSetDisplayMode(int mode) override;
    std::vector<OVGenericRange<int>> GetSelectedRanges() override;
    void SelectRanges(const std::vector<OVGenericRange<int>>& ranges) override;

    void SetViewMode(int mode);
    int GetViewMode() const { return mViewMode; }
    // 3 cards, 5 outline.
    virtual int GetViewKind() const = 0;

    // ---- script ----
    OVScript* GetScript() override { return mScript; }
    void SetScript(OVScript* script) { mScript = script; }
    OVSPText* GetScriptText() const;
    int GetSceneCount() const;
    // The empty scene outside the script.
    OVScene GetSceneAt(int index) const;
    // Omitted scenes keep their heading.
    bool IsSceneEditable(int index) const;

    // ---- font ----
    OVScenePaneFont GetFont() const { return mFont; }
    void SetFont(const OVFontSpec& font);
    // Also keeps the family in the card font saved with the script.
    void SetAndStoreFont(const OVFontSpec& font);

    // ---- selection, answered by the platform pane ----
    // The index last added to the selection; -1 for none.
    virtual int GetCurrentScene() const = 0;
    // In the order in which they were selected.
    virtual std::vector<int> GetSelectedSceneIndexes() const = 0;
    virtual void AddToSelection(int index) = 0;
    virtual void RemoveFromSelection(int index) = 0;
    // Makes the scene the only one selected.
    virtual void SelectScene(int index) = 0;
    virtual void ExtendSelection(int index) = 0;
    virtual void SelectSceneRange(int first, int last) = 0;
    virtual void DeselectAll() = 0;
    // The items show the script's present texts.
    virtual void RefreshItems() = 0;
    // Every item made again (mode, font, select all).
    virtual void ViewModeChanged() = 0;

    std::vector<OVScene> GetSelectedScenes() override;
    OVScene GetSelectedScene() override;
    bool IsSceneSelected(int index) const;
    // -1 when nothing is selected.
    int GetLastSelectedScene() const;
    bool IsLastSceneSelected() const;
    // Deselects, then adds each index clamped to the last scene.
    void RestoreSelection(const std::vector<int>& indexes);
    void CopySelectionFrom(const OVScenePane& other);
    void SelectScenesInRange(const OVRangeSpec& range);
    void SelectScenesOfTextSelection();
    void SelectAllScenes();

    // ---- geometry and scrolling, answered by the platform pane ----
    virtual OVGenericRect<int> GetVisibleRect() const = 0;
    // In pane coordinates, also for an item scrolled away.
    virtual OVGenericRect<int> GetItemRect(int index) const = 0;
    virtual void ScrollTo(int y) = 0;
    virtual void ScrollBy(int dy) = 0;
    virtual void ScrollToItem(int index) = 0;
    virtual void ScrollItemToTop(int index) = 0;
    virtual int GetColumnCount() const = 0;

    // ---- editing ----
    virtual bool IsEditing() const = 0;
    virtual int GetEditedField() const = 0;
    virtual void EndEditing() = 0;
    virtual bool IsAtLastField() const = 0;
    bool IsAtFirstField() const;
    virtual void EditNextField(int fieldKind, int index) = 0;
    virtual void EditPreviousField(int fieldKind, int index) = 0;
    // Tab and Shift+Tab between fields; nothing at the last or first.
    void TabToNextField();
    void TabToPreviousField();
    // A field was typed in: posts "Doc Modified" from the script text.
    void SetModified();
    bool IsModified() const { return mModified; }
    void ClearModified() { mModified = false; }

    // ---- commands, made by the pane's factory ----
    // Whether the factory knew the id; the item's state is set then.
    bool UpdateCommand(OVCommandUIObject& item);
    // Whether a command of the id ran.
    bool ExecuteCommand(int commandId);

    // Posts "scene double click" from the pane, then ends editing.
    void HandleDoubleClick();

    // ---- dropped scenes ----
    static constexpr const char* kDragAndDropSceneNotification =
        SplitViewNotifications::kDragAndDropScene;
    // The scene index before which dragged scenes would land; -1 for none.
    int GetDropIndex() const { return mDropIndex; }
    void SetDropIndex(int index) { mDropIndex = index; }
    // Inserts the scrap's scenes at the drop index, selected, in one undo
    // step 1003; scenes of this script dragged in this process move there.
    // Posts "Drag and Drop Scene" from the pane. False, changing nothing,
    // when the scrap refuses the index.
    bool DropScenes(OVSceneCopyScrap& scrap, bool fromThisProcess);

    void RedrawScene(const OVScene& scene) override;

    // ---- the other pane of the window ----
    // The scene of the card or row last added to the selection.
    OVScene GetCurrentItemScene() const override;
    // Another scene pane of the same script: the items made again from the
    // script's present order and the other's selection taken over.
    void RefreshFrom(OVSceneListPane& other) override;

    // "Script Changed", "Script Destroyed" and "scene properties changed"
    // of the script are followed from here on.
    void ObserveScript(OVScript* script);
    void Notify(const OVNotification& notification) override;

protected:
    // A rebuilt scene list: the items refreshed and, after "Script
    // Changed", the same indexes selected again.
    virtual void ScriptChanged(const std::string& name);
    const void* GetPaneSender() const override;

    void SetCommandFactory(std::shared_ptr<OVScenePaneCommandFactory> factory);

private:
    OVScenePaneFont mFont;
    std::shared_ptr<OVScenePaneCommandFactory> mCommandFactory;
    int mViewMode;
    OVScript* mScript;
    bool mModified = false;
    int mDropIndex = -1;
};
