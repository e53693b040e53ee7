/*
 * Holds a document in its preview state for as long as the object lives, and answers the window's
 * questions about pages, labels and geometry. The constructor changes the view and the script's
 * state before it looks up the page of the selection; the destructor undoes both. MakePagePicture
 * draws a page at full paper size, and FitSheet tells the view where to scale it.
 */
#include "OVPrintPreview.h"

#include "OVBrush.h"
#include "OVColor.h"
#include "OVGraphics.h"
#include "OVMultiPageText.h"
#include "OVPen.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintContext.h"
#include "OVPrintPreviewContext.h"
#include "OVQuireDocument.h"
#include "OVSPDocument.h"
#include "OVTextPosition.h"
#include "StPageView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Taken off the whole width and height, so a sheet that fills its room keeps 5 points on each
// side.
constexpr int kFitMargin = 10;
// A quarter inch wide, a quarter inch in, an inch down, centred and an inch
// and a quarter up; the centre one sits an eighth of an inch above the middle.
constexpr int kHoleSide = 18;
constexpr int kHoleLeft = 18;
constexpr int kHoleTop = 72;
// Half of kHoleSide: on a paper 792 points high the centre hole runs from 387 to 405, around the
// middle at 396.
constexpr int kHoleCentreLift = 9;
constexpr int kHoleBottom = 90;
const OVColor kHoleOutline(16448, 16448, 16448);
const OVColor kHoleRim(32896, 32896, 32896);

// Compares byte by byte without regard to case, so "12a" equals "12A". Sizes are checked first
// because std::equal reads as many bytes of b as a has; the casts are needed since toupper is
// undefined for negative char values.
bool SameLabel(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

// The page view is made in the initialiser list, before the body runs. The selection's page is
// looked up last, because both the page layout and the script's preview state can decide which
// page an offset falls on. Without a multi-page text the current page stays 0.
OVPrintPreview::OVPrintPreview(OVQuireDocument& document)
    : mDocument(document), mPageView(std::make_unique<StPageView>(document.GetMultiPageText()))
{
    if (auto* script = dynamic_cast<OVSPDocument*>(&document))
        script->BeginPrintPreview();
    if (OVMultiPageText* text = document.GetMultiPageText()) {
        const int start = text->GetRange(kSelectionRangeSpec).mStart;
        SetCurrentPage(text->GetPageOfOffset(OVTextPosition(start), true));
    }
}

OVPrintPreview::~OVPrintPreview()
{
    if (auto* script = dynamic_cast<OVSPDocument*>(&mDocument))
        script->EndPrintPreview();
    // Released by hand to fix the order: the script's preview state ends while the page view still
    // stands.
    mPageView.reset();
}

int OVPrintPreview::GetPageCount() const
{
    return mDocument.GetPageCount();
}

void OVPrintPreview::SetCurrentPage(int page)
{
    mCurrentPage = mDocument.ClampPageNumber(page);
}

// An empty document gives 0, not -1, so a slider's range stays valid.
int OVPrintPreview::GetLastPage() const
{
    return std::max(0, GetPageCount() - 1);
}

int OVPrintPreview::FindPageByLabel(const std::string& label) const
{
    if (label.empty())
        return -1;
    const int page = mDocument.GetPageFromLabel(label);
    // The range is checked before the index is used to ask for the page's own label below.
    if (page < 0 || page >= GetPageCount())
        return -1;
    // The parser reads what it can of a label ("2Z" as 2): only a page that
    // carries the very label counts.
    if (!SameLabel(mDocument.GetPageLabelForIndex(page), label))
        return -1;
    return page;
}

// Keeps the paper's proportions by using the smaller of the two scales. A 600 by 800 paper in a
// 400 by 410 rect has room for 390 by 400; the scales are 0.65 and 0.5, so the sheet is 300 by
// 400, placed 50 points in and 5 down. A paper that fits keeps its size.
OVGenericRect<int> OVPrintPreview::FitSheet(const OVGenericRect<int>& rect,
                                            const OVGenericRect<int>& paper)
{
    double width = paper.mWidth;
    double height = paper.mHeight;
    const double roomWidth = rect.mWidth - kFitMargin;
    const double roomHeight = rect.mHeight - kFitMargin;
    // A paper without width or height skips the scaling, which would divide by zero.
    if (width > 0 && height > 0 && (height > roomHeight || width > roomWidth)) {
        const double scale = std::min(roomWidth / width, roomHeight / height);
        // A rect under 10 points wide or high makes the room, and so the scale, negative; the
        // sheet then shrinks to nothing.
        width = std::max(0.0, width * scale);
        height = std::max(0.0, height * scale);
    }
    const int sheetWidth = static_cast<int>(width);
    const int sheetHeight = static_cast<int>(height);
    const int left = rect.mX + static_cast<int>((rect.mWidth - width) * 0.5);
    const int top = rect.mY + static_cast<int>((rect.mHeight - height) * 0.5);
    return OVGenericRect<int>(left, top, sheetWidth, sheetHeight);
}

std::vector<OVGenericRect<int>> OVPrintPreview::GetHoleRects(int paperHeight)
{
    return {OVGenericRect<int>(kHoleLeft, kHoleTop, kHoleSide, kHoleSide),
            OVGenericRect<int>(kHoleLeft, paperHeight / 2 - kHoleCentreLift, kHoleSide, kHoleSide),
            OVGenericRect<int>(kHoleLeft, paperHeight - kHoleBottom, kHoleSide, kHoleSide)};
}

void OVPrintPreview::DrawHoles(OVGraphics& graphics, int paperHeight)
{
    // Each hole is a copy, as it is shifted between the two ellipses. The grey one covers all but
    // a thin dark edge at the left and bottom, which gives the hole depth.
    for (OVGenericRect<int> hole : GetHoleRects(paperHeight)) {
        graphics.DrawEllipse(hole, OVPen(kHoleOutline), OVBrush(kColorBlack));
        hole.mX += 1;
        hole.mY -= 1;
        graphics.DrawEllipse(hole, OVPen(kHoleRim), OVBrush(kHoleRim));
    }
}

std::unique_ptr<OVGraphics> OVPrintPreview::MakePagePicture(int page,
                                                            const OVGenericRect<int>& paper) const
{
    // The page count itself passes, unlike in FindPageByLabel, so the view can show the place
    // after the last page.
    if (page < 0 || page > GetPageCount())
        return nullptr;
    const OVGenericRect<int> sheet(0, 0, paper.mWidth, paper.mHeight);
    std::unique_ptr<OVGraphics> graphics = OVGraphics::CreateOffscreen(sheet);
    if (!graphics)
        return nullptr;
    // The context draws into the bitmap through a reference. It is declared after the bitmap so
    // that it goes first.
    OVPrintContext context(std::make_unique<OVPrintPreviewContext>(*graphics, sheet));
    mDocument.DrawPagePicture(context, page);
    // Drawn last, or the page's contents would cover the holes.
    DrawHoles(*graphics, sheet.mHeight);
    return graphics;
}
