#pragma once

#include "OVEdit.h"

class OMIndexCardCellView;
class OMIndexCardPane;

// The card pane's in-place edit object: opens the field the pane names on
// a card (its heading or summary takes the focus) and ends it; the text it
// reads and writes is that field's.
class OMIndexCardPaneEdit : public OVEdit
{
public:
    OMIndexCardPaneEdit() = default;
    ~OMIndexCardPaneEdit() override;

    void Deactivate() override {}
    bool IsReady() const override { return true; }
    // The edited field's text; "" when none is edited.
    std::string GetText() const override;
    // Puts the text into the edited field and commits it.
    void SetText(const std::string& text) override;

    // Scrolls to the card, selects it and focuses the pane's edit field.
    void BeginEdit(OMIndexCardPane* pane, int index);
    // The card takes the focus back from its field, which commits.
    void EndEdit();

    int GetCurrentField() const { return mCurrentField; }

private:
    OMIndexCardCellView* EditedCard() const;

    OMIndexCardPane* mPane = nullptr;
    int mSceneIndex = -1;
    int mCurrentField = 2;
};
