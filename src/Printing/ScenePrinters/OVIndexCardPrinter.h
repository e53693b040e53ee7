#pragma once

#include "OVScenePrinter.h"

class OVPrintCardsDialog;

// Prints index cards: one card per sheet of card stock, three cards on a
// page, or a grid of cards.
class OVIndexCardPrinter : public OVScenePrinter
{
public:
    static constexpr int kOneCardLayout = 0;
    static constexpr int kThreeUpLayout = 1;
    static constexpr int kGridLayout = 2;

    OVIndexCardPrinter(const OVPrintSpec& spec, const std::string& jobName, OVScript* script,
                       const std::vector<int>& scenes, bool showScriptText);
    ~OVIndexCardPrinter() override;

    // Takes the sheet's choices; for one card per sheet the print spec gets
    // landscape card paper.
    void ApplyDialogSettings(OVPrintCardsDialog& dialog);

    int GetLayout() const { return mLayout; }
    int GetCardsAcross() const { return mCardsAcross; }
    int GetCardsDown() const { return mCardsDown; }
    bool IsFrameCards() const { return mFrameCards; }
    bool IsLargeCard() const { return mLargeCard != 0; }
    bool IsShowScriptText() const { return mShowScriptText; }

    int GetItemsPerPage() override;
    OVGenericRect<int> GetBodyRect(OVGraphics& graphics) override;
    // The card at a position of the page inside the body rect.
    OVGenericRect<int> GetCardRect(const OVGenericRect<int>& body, int position) const;
    void DrawItem(OVGraphics& graphics, int sceneIndex, int position) override;

protected:
    bool ShouldShadeBackground() override { return mShadeBackground; }
    std::string GetDocumentName() override;

private:
    bool mFrameCards = false;
    int mLayout = kOneCardLayout;
    bool mShadeBackground = false;
    int mCardsAcross = 1;
    int mCardsDown = 3;
    double mHorizontalAdjustment = 0.0;
    double mVerticalAdjustment = 0.0;
    int mLargeCard = 0;
    bool mShowScriptText;
};
