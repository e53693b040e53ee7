/*
 * Lays out index cards for the scene printer. ApplyDialogSettings comes before printing: it sets
 * the layout and the counts across and down, from which GetItemsPerPage tells the base class how
 * to divide the pages, and the flag for selected scenes only. On each page GetBodyRect picks the
 * area for the layout, GetCardRect cuts it into equal cells and DrawItem draws one scene's card in
 * its cell.
 */
#include "OVIndexCardPrinter.h"

#include "OVGraphics.h"
#include "OVIndexCard.h"
#include "OVPrintCardsDialog.h"
#include "OVSPText.h"
#include "OVScenePaneFont.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <cmath>

namespace {

// The name in the print progress.
constexpr const char* kCardsPrintNameKey = "kIndexCardsPrintName";

// Three cards on a letter page sit 1.75 inch in from the sides and 1 inch
// from the top and bottom.
constexpr int kThreeUpSideInset = 126;
constexpr int kThreeUpTopInset = 72;

OVScenePaneFont CardPrintFont(OVScript* script)
{
    OVSPText* text = script ? script->GetText() : nullptr;
    return text ? OVScenePaneFont(text->GetTextData().mSceneNavPrefs.mFontSpec) : OVScenePaneFont();
}

int CardInchesToPoints(double inches)
{
    // Rounds to the nearest point: an adjustment of -0.11 inch is -7.92 points and becomes -8,
    // where a bare cast would give -7.
    return static_cast<int>(std::lround(inches * 72.0));
}

} // namespace

OVIndexCardPrinter::OVIndexCardPrinter(const OVPrintSpec& spec, const std::string& jobName,
                                       OVScript* script, const std::vector<int>& scenes,
                                       bool showScriptText)
    : OVScenePrinter(spec, jobName, script, scenes), mShowScriptText(showScriptText)
{}

OVIndexCardPrinter::~OVIndexCardPrinter() = default;

void OVIndexCardPrinter::ApplyDialogSettings(OVPrintCardsDialog& dialog)
{
    mFrameCards = dialog.IsFrameCards();
    mShadeBackground = dialog.IsShadeBackground();
    SetSelectionOnly(dialog.IsPrintSelected());
    // Three cards in one column are set first; the one-card and grid cases below replace them, and
    // the three-cards layout keeps them.
    mCardsAcross = 1;
    mCardsDown = 3;
    mLayout = dialog.GetLayout();
    mHorizontalAdjustment = dialog.GetHorizontalAdjustment();
    mVerticalAdjustment = dialog.GetVerticalAdjustment();
    switch (mLayout) {
    case kOneCardLayout: {
        mCardsAcross = 1;
        mCardsDown = 1;
        mLargeCard = dialog.IsLargeCard() ? 1 : 0;
        OVPrintSpec spec = GetPrintSpec();
        if (spec.GetImp()) {
            spec.SetLandscape();
            if (mLargeCard != 0)
                spec.SetPaperSize(4.0, 6.0);
            else
                spec.SetPaperSize(3.0, 5.0);
        }
        break;
    }
    case kGridLayout:
        // A grid has at least one card each way, even for a count of zero or less.
        mCardsAcross = std::max(1, dialog.GetCardsAcross());
        mCardsDown = std::max(1, dialog.GetCardsDown());
        break;
    default:
        break;
    }
}

int OVIndexCardPrinter::GetItemsPerPage()
{
    return std::max(1, mCardsAcross * mCardsDown);
}

OVGenericRect<int> OVIndexCardPrinter::GetBodyRect(OVGraphics& graphics)
{
    if (mLayout == kGridLayout)
        return OVScenePrinter::GetBodyRect(graphics);
    OVGenericRect<int> paper =
        GetPrintContext().GetImp() ? GetPrintContext().GetPaperSize() : OVGenericRect<int>();
    paper.mX = 0;
    paper.mY = 0;
    if (mLayout != kThreeUpLayout)
        return paper;
    // The adjustment moves the block of cards without resizing it. Letter paper, 612 by 792
    // points, leaves 360 by 648, so each of the three cards is 360 by 216 points, or 5 by 3
    // inches.
    return OVGenericRect<int>(CardInchesToPoints(mHorizontalAdjustment) + kThreeUpSideInset,
                              CardInchesToPoints(mVerticalAdjustment) + kThreeUpTopInset,
                              paper.mWidth - 2 * kThreeUpSideInset,
                              paper.mHeight - 2 * kThreeUpTopInset);
}

OVGenericRect<int> OVIndexCardPrinter::GetCardRect(const OVGenericRect<int>& body,
                                                   int position) const
{
    const int across = std::max(1, mCardsAcross);
    const int down = std::max(1, mCardsDown);
    // Positions run along a row, then down. With 3 across and 4 down in a 540 by 700 body,
    // position 4 is column 1 of row 1, 180 points right and 175 down. Whole-number division leaves
    // any remainder blank at the right and bottom.
    const int width = body.mWidth / across;
    const int height = body.mHeight / down;
    return OVGenericRect<int>(body.mX + (position % across) * width,
                              body.mY + (position / across) * height, width, height);
}

void OVIndexCardPrinter::DrawItem(OVGraphics& graphics, int sceneIndex, int position)
{
    OVIndexCard card(sceneIndex, GetCardRect(GetBodyRect(graphics), position), GetScript(),
                     graphics, CardPrintFont(GetScript()), true, false, false, mShowScriptText,
                     mFrameCards);
    card.Draw();
}

std::string OVIndexCardPrinter::GetDocumentName()
{
    return OVString(OVXMLStringKey(kCardsPrintNameKey)).mString;
}
