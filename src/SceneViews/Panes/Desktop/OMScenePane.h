#pragma once

#include "OMHostedScenePane.h"
#include "OVGenericRect.h"

#include <string>
#include <vector>

class OMScenePaneViewController;
class OVScenePane;

// The Qt half shared by the scene panes: it answers the cross-platform
// pane's platform operations by driving the view controller and its grid,
// and the scene view's focus and editing hooks.
class OMScenePane : public OMHostedScenePane
{
public:
    OMScenePane();
    // Deletes the controller.
    ~OMScenePane() override;

    // ---- the scene view's hooks ----
    QWidget* GetViewController() const override;
    bool TakeFocus() override;
    bool HasFocus() const override;
    void EndEditingHook() override;
    void RefreshScenes() override;

    // ---- platform operations of the scene pane ----
    int GetColumnCount() const;
    // Refills the cells while a field is edited, else rebuilds them; the
    // focused cell keeps the focus.
    void RefreshItems();
    void SelectSceneRange(int first, int last);
    void DeselectAll();
    // -1 for none.
    int GetCurrentScene() const;
    std::vector<int> GetSelectedSceneIndexes() const;
    OVGenericRect<int> GetVisibleRect() const;
    // The cell's frame, or the frame it would have.
    OVGenericRect<int> GetItemRect(int index) const;
    void ScrollTo(int y);
    // By dy from the current offset.
    void ScrollBy(int dy);
    void SetCardsAcross(int across);
    int GetCardsAcross() const;
    int GetRowCount() const;
    void AddToSelection(int index);
    void RemoveFromSelection(int index);
    void SelectScene(int index);
    void ExtendSelection(int index);
    void ScrollToItem(int index);
    void ScrollItemToTop(int index);
    int GetRowHeight() const;
    int GetScrollMargin() const { return 2; }
    bool IsEditing() const { return mEditField != 2; }
    void SetEditField(int field) { mEditField = field; }
    int GetEditField() const { return mEditField; }

    // The script's scene list brought up to date and the scenes of the
    // text's selection selected.
    void AttachToScript();
    // After "Script Changed" the same indexes are selected again.
    void ScriptChanged(const std::string& name);
    // The cells show the view mode and font again.
    void ReloadData();

    // ---- File > Print ----
    // Whether the pane's printing is installed; the base prints nothing.
    virtual bool CanPrint() const { return false; }
    virtual void Print() {}

protected:
    void SetPanes(OVScenePane* pane, OMScenePaneViewController* controller);
    // Deletes the controller while the whole pane still stands.
    void DeleteController();
    OVScenePane* GetCrossPlatformPane() const { return mPane; }
    OMScenePaneViewController* GetController() const { return mController; }

private:
    int mEditField = 2;
    OVScenePane* mPane = nullptr;
    OMScenePaneViewController* mController = nullptr;
};
