#pragma once

#include "OVContextMenuImp.h"
#include "OVDisplayPane.h"
#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVGraphics.h"
#include "OVObserver.h"
#include "OVSceneListPane.h"
#include "OVScenePaneFont.h"
#include "OVScriptPaneInterface.h"
#include "SplitViewNotifications.h"

#include <memory>
#include <vector>

class OVCommandUIObject;
class OVEdit;
class OVFontSpec;
class OVKeyEvent;
class OVScenePaneArea;
class OVScenePaneEditorMessageHandler;
class OVSceneItemImp;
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
    // The height of item 0.
    virtual int GetRowHeight() const;

    // ---- keys, for a platform view that hands them to the pane ----
    // Arrow, page, Home and End keys move the selection through the rows of
    // scenes; Delete and Forward Delete clear the selected scenes; Enter
    // edits the last selected heading. Nothing is taken without a selection.
    bool HandleKey(const OVKeyEvent& event);

    // ---- items: the scenes drawn and measured ----
    // The item of the scene where the pane shows it.
    virtual std::shared_ptr<OVSceneItemImp> CreateItem(int index) const = 0;
    // The item at the origin in the size, drawing into the graphics.
    virtual std::unique_ptr<OVSceneItemImp>
    CreateItemForDrawing(const OVGraphics& graphics, int index, const OVGenericDimension<int>& size,
                         bool highlighted) const = 0;
    // Graphics to measure and draw on.
    virtual OVGraphics CreateGraphics() const { return OVGraphics(); }
    void DrawScene(const OVGraphics& graphics, int index, const OVGenericDimension<int>& size,
                   bool highlighted) const;
    // The field rectangles of the scene's item.
    virtual OVGenericRect<int> GetHeadingRect(int index) const;
    virtual OVGenericRect<int> GetSummaryRect(int index) const;
    virtual OVGenericRect<int> GetTitleRect(int index) const;
    virtual OVGenericRect<int> GetSummaryTextRect(int index) const;

    // ---- editing ----
    // By default through the current area; a platform pane that edits in
    // widgets of its own answers for them.
    virtual bool IsEditing() const;
    virtual int GetEditedField() const;
    // The current area commits and ends; after a change "Control Lost
    // Focus", "scene properties changed" and "Control Gained Focus".
    virtual void EndEditing();
    // The in-place edit that the areas drive; null for none.
    virtual OVEdit* GetPaneEdit() const { return nullptr; }
    // Never empty: an inactive area when nothing is edited.
    std::shared_ptr<OVScenePaneArea> GetCurrentArea() const { return mCurrentArea; }
    void SetCurrentArea(std::shared_ptr<OVScenePaneArea> area);
    // The area of the field under the point, an inactive one elsewhere.
    virtual std::shared_ptr<OVScenePaneArea> GetAreaAt(int index, const OVGenericPoint<int>& point);
    // The heading area of the scene becomes current and active.
    virtual void EditHeading(int index, const OVGenericPoint<int>& point);
    virtual void AdjustEditRect(OVGenericRect<int>& /*rect*/) const {}
    virtual OVGenericPoint<int> ConvertEditPoint(const OVGenericPoint<int>& point) const
    {
        return point;
    }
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

    // Posts "scene double click" (the navigator's scene panel follows it)
    // and "Got To Scene" (the script window takes the script pane beside
    // the cards to the scene) from the pane, then ends editing.
    void HandleDoubleClick();

    // ---- new scenes ----
    // An empty scene after the last selected one, or at the end when the
    // last scene or none is selected; selected and scrolled to, in one
    // undo step 1002.
    void InsertNewScene();

    // ---- context menu ----
    // The pane's menu, rebuilt on every request.
    virtual OVContextMenuItems GetContextMenuItems() = 0;
    // "None" and the seven colours; the first selected scene's colour is
    // checked (none when nothing is selected).
    void AddSceneColorItems(OVContextMenuItems& items);
    // Shows the pane's menu at the location (window content coordinates)
    // and runs a colour or a command of the pane's factory; any other
    // chosen item is answered for the caller to run, else an empty item.
    OVContextMenuItem HandleContextMenu(const OVGenericPoint<int>& location);
    static constexpr int kFirstSceneColorCommand = 1424;
    static constexpr int kLastSceneColorCommand = 1431;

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
    OVScript* GetShownScript() const { return mScript; }
    // A rebuilt scene list: the items refreshed and, after "Script
    // Changed", the same indexes selected again.
    virtual void ScriptChanged(const std::string& name);
    const void* GetPaneSender() const override;

    void SetCommandFactory(std::shared_ptr<OVScenePaneCommandFactory> factory);
    // Whether the factory makes a command of the id that answers IsValid.
    bool IsCommandValid(int commandId);
    // A menu item that shows an image beside its title; the platform panes
    // make one that carries the image, this one shows the title alone.
    virtual std::shared_ptr<OVContextMenuItem> CreateImageMenuItem(const std::string& title,
                                                                   int commandId, bool checked,
                                                                   const std::string& imageName);

private:
    // An area's open edit ends without its text being written.
    void DropCurrentArea();

    OVScenePaneFont mFont;
    std::shared_ptr<OVScenePaneArea> mCurrentArea;
    std::shared_ptr<OVScenePaneCommandFactory> mCommandFactory;
    int mViewMode;
    OVScript* mScript;
    bool mModified = false;
    int mDropIndex = -1;
    std::unique_ptr<OVScenePaneEditorMessageHandler> mEditorHandler;
};
