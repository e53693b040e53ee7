/*
 * Builds the starting paper from the page format of a default print specification: a copy is
 * turned to portrait, its top and bottom margins are replaced, and size and margins are passed on
 * in points.
 */
#include "OMDocumentPaper.h"

#include "LPrintSpec.h"
#include "OMCBundle.h"
#include "OMPaper.h"
#include "OVUnitConversions.h"
#include "StPrintSession.h"

namespace {

const char* const kDocumentPaperName = "Orvane Document Paper";
const char* const kDocumentPaperSuffix = ".documentpaper";
constexpr double kTopAndBottomInches = 0.4;

} // namespace

std::shared_ptr<OMPaper> CreateDocumentPaper()
{
    LPrintSpec printInfo;
    const StPrintSession session(&printInfo);
    QPageLayout layout = *printInfo.GetPageFormat();
    layout.setOrientation(QPageLayout::Portrait);
    QMarginsF margins = layout.margins(QPageLayout::Point);
    // At 72 points to the inch, 0.4 inch is 28.8 points; the int keeps whole points only.
    const int topAndBottom = InchesToPoints(kTopAndBottomInches);
    margins.setTop(topAndBottom);
    margins.setBottom(topAndBottom);
    return std::make_shared<OMPaper>(OMCBundle().GetIdentifierString() + kDocumentPaperSuffix,
                                     kDocumentPaperName, layout.pageSize().size(QPageSize::Point),
                                     margins);
}
