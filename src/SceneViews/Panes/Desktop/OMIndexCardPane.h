#pragma once

#include "OMIndexCardPaneEdit.h"
#include "OMScenePane.h"
#include "OVIndexCardPane.h"

#include <QSize>

#include <memory>

class OMIndexCardPaneViewController;

// The index cards on Qt: the card pane over its view controller and grid,
// with the font and cards across kept with the script.
class OMIndexCardPane : public OMScenePane, public OVIndexCardPane
{
public:
    explicit OMIndexCardPane(OVScript* script);
    ~OMIndexCardPane() override;

    OMIndexCardPaneViewController* GetCardController() const { return mCardController; }
    OMIndexCardPaneEdit* GetPaneEdit() const override { return mEdit.get(); }

    // ---- the scene view's hooks ----
    std::int16_t GetPanelType() const override { return 3; }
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
    void SetCardsAcross(int across) override { OMScenePane::SetCardsAcross(across); }
    int GetCardsAcross() const override { return OMScenePane::GetCardsAcross(); }
    QSize GetCardSize() const;

    // ---- field rectangles, in window coordinates; empty for a card not
    // on screen ----
    OVGenericRect<int> GetHeadingRect(int index) const override;
    OVGenericRect<int> GetSummaryRect(int index) const override;
    OVGenericRect<int> GetSummaryTextRect(int index) const override
    {
        return GetSummaryRect(index);
    }
    // The heading editor's place over the heading: x + 5, y + 4, width - 12,
    // height + 1.
    static void AdjustHeadingRect(OVGenericRect<int>& rect);
    // The summary editor's place inside the summary: inset by 5.
    static void InsetSummaryRect(OVGenericRect<int>& rect);

    // ---- File > Print: the print-cards sheet on the front script window
    // for the selected scenes, showing script text in mode 4 ----
    bool CanPrint() const override;
    void Print() override;

    // ---- editing ----
    bool IsEditing() const override { return OMScenePane::IsEditing(); }
    int GetEditedField() const override { return GetEditField(); }
    // The controller takes the focus back (the field commits), the edit
    // object ends, and no field is edited.
    void EndEditing() override;
    void EditHeading(int index);
    void EditSummary(int index);
    // The card's own fields take the edit; the point does not matter.
    void EditHeading(int index, const OVGenericPoint<int>& /*point*/) override
    {
        EditHeading(index);
    }
    void EditSummary(int index, const OVGenericPoint<int>& /*point*/) override
    {
        EditSummary(index);
    }
    void EditNextField(int fieldKind, int index) override;
    void EditPreviousField(int fieldKind, int index) override;

protected:
    void ScriptChanged(const std::string& name) override { OMScenePane::ScriptChanged(name); }

protected:
    // The colour swatches of the resources beside the colour items.
    std::shared_ptr<OVContextMenuItem> CreateImageMenuItem(const std::string& title, int commandId,
                                                           bool checked,
                                                           const std::string& imageName) override;

private:
    std::unique_ptr<OMIndexCardPaneEdit> mEdit;
    OMIndexCardPaneViewController* mCardController;
};
