#pragma once

#include "OMOutlinePaneEdit.h"
#include "OMScenePane.h"
#include "OVOutlinePane.h"

#include <memory>

class OMOutlinePaneViewController;

// The outline on Qt: the outline pane over its view controller and grid
// of one column, every field shown at first.
class OMOutlinePane : public OMScenePane, public OVOutlinePane
{
public:
    explicit OMOutlinePane(OVScript* script);
    ~OMOutlinePane() override;

    OMOutlinePaneViewController* GetOutlineController() const { return mOutlineController; }
    OMOutlinePaneEdit* GetPaneEdit() const override { return mEdit.get(); }

    // ---- the scene view's hooks ----
    std::int16_t GetPanelType() const override { return 5; }
    OVDisplayPane* GetScenePaneDisplay() override { return this; }
    bool IsFocused() override { return HasFocus(); }
    void Focus() override { TakeFocus(); }

    // ---- platform operations ----
    int GetCurrentScene() const override { return OMScenePane::GetCurrentScene(); }
    std::vector<int> GetSelectedSceneIndexes() const override
    {
        return OMScenePane::GetSelectedSceneIndexes();
    }
    void AddToSelection(int index) override { OMScenePane::AddToSelection(index); }
    void RemoveFromSelection(int index) override { OMScenePane::RemoveFromSelection(index); }
    void SelectScene(int index) override { OMScenePane::SelectScene(index); }
    void ExtendSelection(int index) override { OMScenePane::ExtendSelection(index); }
    void SelectSceneRange(int first, int last) override
    {
        OMScenePane::SelectSceneRange(first, last);
    }
    void DeselectAll() override { OMScenePane::DeselectAll(); }
    void RefreshItems() override { OMScenePane::RefreshItems(); }
    void ViewModeChanged() override { OMScenePane::ReloadData(); }
    OVGenericRect<int> GetVisibleRect() const override { return OMScenePane::GetVisibleRect(); }
    OVGenericRect<int> GetItemRect(int index) const override
    {
        return OMScenePane::GetItemRect(index);
    }
    void ScrollTo(int y) override { OMScenePane::ScrollTo(y); }
    void ScrollBy(int dy) override { OMScenePane::ScrollBy(dy); }
    void ScrollToItem(int index) override { OMScenePane::ScrollToItem(index); }
    void ScrollItemToTop(int index) override { OMScenePane::ScrollItemToTop(index); }
    int GetColumnCount() const override { return OMScenePane::GetColumnCount(); }
    int GetRowHeight() const override { return OMScenePane::GetRowHeight(); }

    // ---- field rectangles, in window coordinates; empty for a row not
    // on screen ----
    OVGenericRect<int> GetHeadingRect(int index) const override;
    OVGenericRect<int> GetTitleRect(int index) const override;

    // ---- File > Print: the outline printer with the front document's
    // name, the selected scenes, the fields shown and the row height ----
    bool CanPrint() const override;
    void Print() override;

    // ---- editing ----
    bool IsEditing() const override { return OMScenePane::IsEditing(); }
    int GetEditedField() const override { return GetEditField(); }
    // The controller takes the focus back (the field commits), the edit
    // object ends, and no field is edited.
    void EndEditing() override;
    void EditHeading(int index);
    void EditTitle(int index) override;
    // The row's own fields take the edit; the point does not matter.
    void EditHeading(int index, const OVGenericPoint<int>& /*point*/) override
    {
        EditHeading(index);
    }
    void EditTitle(int index, const OVGenericPoint<int>& /*point*/) override { EditTitle(index); }
    void EditNextField(int fieldKind, int index) override;
    void EditPreviousField(int fieldKind, int index) override;

protected:
    void ScriptChanged(const std::string& name) override { OMScenePane::ScriptChanged(name); }
    // The rows are made again at their new height.
    void FieldsVisibilityChanged() override;

protected:
    // The colour swatches of the resources beside the colour items.
    std::shared_ptr<OVContextMenuItem> CreateImageMenuItem(const std::string& title, int commandId,
                                                           bool checked,
                                                           const std::string& imageName) override;

private:
    void EditField(int fieldKind, int index);

    std::unique_ptr<OMOutlinePaneEdit> mEdit;
    OMOutlinePaneViewController* mOutlineController;
};
