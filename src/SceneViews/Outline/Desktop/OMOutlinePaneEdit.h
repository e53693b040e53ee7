#pragma once

#include "OVEdit.h"

class OMOutlineCellView;
class OMOutlinePane;

// The outline's in-place edit object: opens the field the pane names on a
// row (its heading or title takes the focus) and ends it; the text it
// reads and writes is that field's.
class OMOutlinePaneEdit : public OVEdit
{
public:
    OMOutlinePaneEdit() = default;
    ~OMOutlinePaneEdit() override;

    void Deactivate() override {}
    bool IsReady() const override { return true; }
    // The edited field's text; "" when none is edited.
    std::string GetText() const override;
    // Puts the text into the edited field and commits it: a title becomes
    // the scene's title, the heading is left alone.
    void SetText(const std::string& text) override;

    // Scrolls to the row, selects it and focuses the pane's edit field.
    void BeginEdit(OMOutlinePane* pane, int index);
    // The row takes the focus back from its field, which commits.
    void EndEdit();

    int GetCurrentField() const { return mCurrentField; }

private:
    OMOutlineCellView* EditedRow() const;

    OMOutlinePane* mPane = nullptr;
    int mSceneIndex = -1;
    int mCurrentField = 2;
};
