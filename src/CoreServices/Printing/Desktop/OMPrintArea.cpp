/*
 * Answers paper, page and margin questions in whole points, from a print record or from the stored
 * defaults. The static rect methods go through Ask, which sees that the record has a session while
 * it is read. The document and context variants only find the record behind their argument and
 * hand it on, or answer with an empty rect. Recompute is what stores the defaults here;
 * GetPaperRect and GetPrintableRect answer from the default paper and do not look at a record
 * themselves.
 */
#include "OMPrintArea.h"

#include "LPrintSpec.h"
#include "OMDocument.h"
#include "OMPrintContext.h"
#include "OMPrintSpec.h"
#include "OVPrintFactory.h"
#include "OVPrintSpec.h"
#include "StPrintSession.h"

#include <exception>

namespace {

// 8.5 by 11 inches at 72 points to the inch.
const OVGenericRect<int> kLetterPaper(0, 0, 612, 792);

// Each number is cut toward zero by itself, so the right and bottom edges can lose more than one
// fraction: x 18.9 with width 558.9 becomes 18 and 558, an edge at 576 instead of 577.8.
OVGenericRect<int> Truncated(const QRectF& rect)
{
    return OVGenericRect<int>(static_cast<int>(rect.x()), static_cast<int>(rect.y()),
                              static_cast<int>(rect.width()), static_cast<int>(rect.height()));
}

// Runs the question with a session, opening one for it when the record has
// none; US Letter when the printing system fails.
template <class Question> OVGenericRect<int> Ask(LPrintSpec& printInfo, Question question)
{
    // Taken before a session is opened and outside the try block, so that the catch block too
    // knows whether the session is this function's to clear.
    const bool temporary = !printInfo.HasSession();
    try {
        if (temporary) {
            StPrintSession session(&printInfo);
            // Worked out while the session is open, before the record lets go of it.
            const OVGenericRect<int> answer = question();
            printInfo.SetSession(nullptr);
            return answer;
        }
        if (!printInfo.AreRectsValid())
            printInfo.UpdateRects();
        return question();
    } catch (const std::exception&) {
        // An exception skips the clearing above, so it is done here; a session the caller had
        // opened stays on the record.
        if (temporary)
            printInfo.SetSession(nullptr);
        return kLetterPaper;
    }
}

LPrintSpec* PrintInfoOf(OVPrintContextImp& context)
{
    // The cast gives null for a context of another kind, which the callers test for.
    auto* platform = dynamic_cast<OMPrintContext*>(&context);
    return platform ? platform->GetPrintInfo() : nullptr;
}

// The page format upright, as the paper comes out of the printer.
QPageLayout Upright(const QPageLayout& layout)
{
    // Turned on a copy: asking for a margin must not turn the record's own page format.
    QPageLayout upright = layout;
    upright.setOrientation(QPageLayout::Portrait);
    return upright;
}

} // namespace

OMPrintArea::~OMPrintArea() = default;

OVGenericRect<int> OMPrintArea::GetPaperRectOf(LPrintSpec& printInfo)
{
    return Ask(printInfo, [&printInfo] {
        const QRectF paper = printInfo.GetPaperRect();
        return Truncated(QRectF(0, 0, paper.width(), paper.height()));
    });
}

OVGenericRect<int> OMPrintArea::GetPageRectOf(LPrintSpec& printInfo)
{
    return Ask(printInfo, [&printInfo] {
        const QRectF paper = printInfo.GetPaperRect();
        // Moves the page by the paper's corner: with the paper at (-18, -18) and the page at (0,
        // 0), the page comes out at (18, 18).
        return Truncated(printInfo.GetPageRect().translated(-paper.x(), -paper.y()));
    });
}

OVGenericRect<int> OMPrintArea::GetPaperRect()
{
    return GetDefaultPaperRect();
}

OVGenericRect<int> OMPrintArea::GetPrintableRect()
{
    return InsetByHalfInch(GetDefaultPaperRect());
}

OVGenericRect<int> OMPrintArea::GetPageRectForDocument(OVPlatformDocument* document)
{
    auto* platform = dynamic_cast<OMDocument*>(document);
    // A null document ends here as well, since the cast of null is null.
    if (!platform)
        return OVGenericRect<int>();
    return GetPageRectOf(platform->GetPrintInformation());
}

int OMPrintArea::GetTopMargin(OVPrintContextImp& context)
{
    LPrintSpec* printInfo = PrintInfoOf(context);
    if (!printInfo || !printInfo->GetPageFormat())
        return 0;
    return static_cast<int>(Upright(*printInfo->GetPageFormat()).margins(QPageLayout::Point).top());
}

int OMPrintArea::GetBottomMargin(OVPrintContextImp& context)
{
    LPrintSpec* printInfo = PrintInfoOf(context);
    if (!printInfo || !printInfo->GetPageFormat())
        return 0;
    const QPageLayout upright = Upright(*printInfo->GetPageFormat());
    const QRectF paper = upright.fullRect(QPageLayout::Point);
    const QRectF page = upright.paintRect(QPageLayout::Point);
    // A sheet 792 points high whose page ends at 756 gives 36. In Qt's full-page mode the paint
    // rect is the whole sheet, so the answer is 0.
    return static_cast<int>(paper.bottom() - page.bottom());
}

OVGenericRect<int> OMPrintArea::GetPaperRectForContext(OVPrintContextImp& context)
{
    LPrintSpec* printInfo = PrintInfoOf(context);
    return printInfo ? GetPaperRectOf(*printInfo) : OVGenericRect<int>();
}

OVGenericRect<int> OMPrintArea::GetPrintableRectForContext(OVPrintContextImp& context)
{
    LPrintSpec* printInfo = PrintInfoOf(context);
    return printInfo ? InsetByHalfInch(GetPaperRectOf(*printInfo)) : OVGenericRect<int>();
}

OVGenericRect<int> OMPrintArea::GetPageRectForContext(OVPrintContextImp& context)
{
    LPrintSpec* printInfo = PrintInfoOf(context);
    return printInfo ? GetPageRectOf(*printInfo) : OVGenericRect<int>();
}

void OMPrintArea::Recompute()
{
    OVPrintFactory* factory = OVPrintFactory::Instance();
    if (!factory) {
        // Old defaults are replaced by empty rects, not kept, when no record can be reached.
        StoreDefaultRects(OVGenericRect<int>(), OVGenericRect<int>());
        return;
    }
    const OVPrintSpec spec = factory->GetCurrentPrintSpec();
    auto* platform = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    if (!platform) {
        StoreDefaultRects(OVGenericRect<int>(), OVGenericRect<int>());
        return;
    }
    LPrintSpec& printInfo = *platform->GetPrintInfo();
    // Two separate questions: a record without a session has one opened for each, and each falls
    // back to US Letter by itself.
    StoreDefaultRects(GetPaperRectOf(printInfo), GetPageRectOf(printInfo));
}
