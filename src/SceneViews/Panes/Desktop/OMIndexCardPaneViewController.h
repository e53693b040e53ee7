#pragma once

#include "OMScenePaneViewController.h"

class OMIndexCardCellView;
class OMIndexCardPane;

// The index cards' controller: makes and fills the cards, sizes them from
// the cards across (0.6 as tall as wide), moves between heading and
// summary on Tab and Shift+Tab, and takes the card font, size and
// cards-across items.
class OMIndexCardPaneViewController : public OMScenePaneViewController
{
public:
    // Menu items' ids: cards across (the title is the number), font family
    // (the title is the family) and font size (the title is the size).
    static constexpr int kCardsAcrossItem = 17041;
    static constexpr int kFontItem = 50001;
    static constexpr int kFontSizeItem = 50011;
    static constexpr int kPasteScenesItem = 1005;
    static constexpr int kFindNextItem = 1401;
    // The actions of those items.
    static constexpr const char* kChangeCardsAcrossAction = "changeCardsAcross:";
    static constexpr const char* kSetFontAction = "performSetFont:";
    static constexpr const char* kSetSizeAction = "setSize:";
    static constexpr const char* kSendToScriptAction = "sendToScript:";

    OMIndexCardPaneViewController(OVScript* script, OMIndexCardPane* pane);
    ~OMIndexCardPaneViewController() override;

    OMGridViewCell* CellForIndex(OMGridView& view, unsigned index) override;
    void RefreshCell(OMGridView& view, OMGridViewCell& cell) override;
    // Width = the view's width / cards across; height 0.6 of that.
    void AdjustCellsForView() override;

    void SceneViewEditNextField() override;
    void SceneViewEditPreviousField() override;

    OMIndexCardCellView* CardAt(unsigned index) const;

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    bool UpdateCommand(OVCommandUIObject& command) override;

    // What the items do, by their titles.
    void ChangeCardsAcross(const std::string& title);
    void SetCardFontFamily(const std::string& family);
    void SetCardFontSize(const std::string& size);

protected:
    void SetCellFieldsEditable(unsigned index, bool editable) override;

private:
    void SetCellValues(OMIndexCardCellView& cell, unsigned index);
    // Selects the card alone, scrolls to it and focuses the field.
    void FocusField(unsigned index, int field);

    OMIndexCardPane* mCardPane;
};
