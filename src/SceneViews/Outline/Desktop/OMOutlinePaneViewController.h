#pragma once

#include "OMScenePaneViewController.h"

class OMOutlineCellView;
class OMOutlinePane;
class QMenu;

// The outline's controller: fills the rows, keeps every row as wide as the
// view and as tall as its fields, moves between heading and title on Tab
// and Shift+Tab, and takes the three show/hide items.
class OMOutlinePaneViewController : public OMScenePaneViewController
{
public:
    // Items the outline shows disabled.
    static constexpr int kFindNextItem = 1401;
    static constexpr int kCardsAcrossItem = 17041;
    static constexpr int kFontItem = 50001;
    // The show/hide actions.
    static constexpr const char* kToggleTitleAction = "toggleTitleField:";
    static constexpr const char* kToggleSummaryAction = "toggleSummaryField:";
    static constexpr const char* kToggleActionAction = "toggleActionField:";

    OMOutlinePaneViewController(OVScript* script, OMOutlinePane* pane);
    ~OMOutlinePaneViewController() override;

    OMGridViewCell* CellForIndex(OMGridView& view, unsigned index) override;
    void RefreshCell(OMGridView& view, OMGridViewCell& cell) override;
    // Rows as wide as the view; their height stays.
    void AdjustCellsForView() override;

    void SceneViewEditNextField() override;
    void SceneViewEditPreviousField() override;

    OMOutlineCellView* RowAt(unsigned index) const;
    // The height every row has with the present fields.
    int GetRowHeight() const;
    // The rows made again at the height of the present fields, the view's
    // height following before any row is made.
    void RebuildRows();

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    bool UpdateCommand(OVCommandUIObject& command) override;

protected:
    void SetCellFieldsEditable(unsigned index, bool editable) override;

private:
    void SetCellValues(OMOutlineCellView& cell, unsigned index);
    // Selects the row alone, scrolls to it and focuses the field.
    void FocusField(unsigned index, int field);

    OMOutlinePane* mOutlinePane;
};
