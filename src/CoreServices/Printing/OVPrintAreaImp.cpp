/*
 * Keeps the process-wide default paper, page and printable rects and computes them when they are
 * first asked for. Each getter goes through EnsureDefaults, which has the platform's Recompute
 * store the paper and page, then derives the printable rect or falls back to US Letter. The
 * setters write to the same shared rects without marking them valid.
 */
#include "OVPrintAreaImp.h"

namespace {

constexpr int kHalfInch = 36;
// A narrower default paper is no paper at all.
constexpr int kMinPaperWidth = 288;
// US Letter, 8.5 by 11 inches, with half-inch margins.
const OVGenericRect<int> kLetterPaper(0, 0, 612, 792);
const OVGenericRect<int> kLetterPrintable(36, 36, 540, 720);

struct DefaultRects
{
    OVGenericRect<int> mPaper;
    OVGenericRect<int> mPage;
    OVGenericRect<int> mPrintable;
    bool mValid = false;
};

DefaultRects& Defaults()
{
    static DefaultRects defaults;
    return defaults;
}

} // namespace

OVPrintAreaImp::~OVPrintAreaImp() = default;

OVGenericRect<int> OVPrintAreaImp::InsetByHalfInch(const OVGenericRect<int>& paper)
{
    // The size shrinks by both margins: a 612 by 792 sheet at (0, 0) gives (36, 36, 540, 720). A
    // sheet under 72 points wide gives a negative width, as nothing is clamped here.
    return OVGenericRect<int>(paper.mX + kHalfInch, paper.mY + kHalfInch,
                              paper.mWidth - 2 * kHalfInch, paper.mHeight - 2 * kHalfInch);
}

void OVPrintAreaImp::EnsureDefaults()
{
    DefaultRects& defaults = Defaults();
    if (defaults.mValid)
        return;
    Recompute();
    // Recompute stores no printable rect, so it is derived here, after the paper is known.
    defaults.mPrintable = InsetByHalfInch(defaults.mPaper);
    // All three rects are replaced together so that they describe the same sheet: a width of 287
    // gives Letter, 288 is kept.
    if (defaults.mPaper.mWidth < kMinPaperWidth) {
        defaults.mPaper = kLetterPaper;
        defaults.mPrintable = kLetterPrintable;
        defaults.mPage = kLetterPrintable;
    }
    // Set last, so if Recompute throws, the next access tries again.
    defaults.mValid = true;
}

OVGenericRect<int> OVPrintAreaImp::GetDefaultPaperRect()
{
    EnsureDefaults();
    return Defaults().mPaper;
}

OVGenericRect<int> OVPrintAreaImp::GetDefaultPrintableRect()
{
    EnsureDefaults();
    return Defaults().mPrintable;
}

OVGenericRect<int> OVPrintAreaImp::GetDefaultPageRect()
{
    EnsureDefaults();
    return Defaults().mPage;
}

void OVPrintAreaImp::SetDefaultPaperRect(const OVGenericRect<int>& rect)
{
    // A paper set while the defaults are valid lasts until InvalidateDefaults; the access after
    // that runs Recompute again.
    Defaults().mPaper = rect;
    Defaults().mPrintable = InsetByHalfInch(rect);
}

void OVPrintAreaImp::InvalidateDefaults()
{
    Defaults().mValid = false;
}

void OVPrintAreaImp::StoreDefaultRects(const OVGenericRect<int>& paper,
                                       const OVGenericRect<int>& page)
{
    Defaults().mPaper = paper;
    Defaults().mPage = page;
}
