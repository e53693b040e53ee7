/*
 * Stacks one row of equal height per scene under the page header. The height given to the
 * constructor serves for counting pages until PrepareLayout replaces it with one measured on the
 * page's own graphics. GetItemsPerPage and DrawItem both work from it, so PrepareLayout has to run
 * before a page's scenes are picked and drawn.
 */
#include "OVOutlinePrinter.h"

#include "OVGraphics.h"
#include "OVOutlineRow.h"
#include "OVSPText.h"
#include "OVScenePaneFont.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <memory>

namespace {

// The name in the print progress.
constexpr const char* kOutlinePrintNameKey = "kOutlinePrintName";

// The card font of the script's index-card settings, as the outline shows.
OVScenePaneFont OutlinePrintFont(OVScript* script)
{
    OVSPText* text = script ? script->GetText() : nullptr;
    return text ? OVScenePaneFont(text->GetTextData().mSceneNavPrefs.mFontSpec) : OVScenePaneFont();
}

} // namespace

OVOutlinePrinter::OVOutlinePrinter(const OVPrintSpec& spec, const std::string& jobName,
                                   OVScript* script, const std::vector<int>& scenes,
                                   bool titleVisible, bool actionVisible, bool summaryVisible,
                                   int rowHeight)
    : OVScenePrinter(spec, jobName, script, scenes), mRowHeight(rowHeight),
      mTitleVisible(titleVisible), mActionVisible(actionVisible), mSummaryVisible(summaryVisible)
{}

OVOutlinePrinter::~OVOutlinePrinter() = default;

int OVOutlinePrinter::GetItemsPerPage()
{
    // A row taller than the body still prints, one to a page.
    if (mRowHeight <= 0)
        return 1;
    // Asked before a page is begun too: the header is measured off screen.
    const std::unique_ptr<OVGraphics> graphics = OVGraphics::CreateOffscreen();
    // A body 700 points high with rows of 48 takes 14; a row of 800 gives 0, raised to 1.
    return std::max(1, GetBodyRect(*graphics).mHeight / mRowHeight);
}

void OVOutlinePrinter::PrepareLayout(OVGraphics& graphics)
{
    // Without a scene to measure, the earlier height stays.
    if (!GetScript() || GetScript()->GetSceneCount() == 0)
        return;
    // Scene 0 sets the height for all rows. The row takes the summary flag before the action flag,
    // the reverse of this class's constructor; both are bool, so a swap would compile unnoticed.
    OVOutlineRow row(0, 1, GetScript(), graphics, OutlinePrintFont(GetScript()), true, false, false,
                     mTitleVisible, mSummaryVisible, mActionVisible, 0, 0);
    mRowHeight = row.GetRowHeight();
}

void OVOutlinePrinter::DrawItem(OVGraphics& graphics, int sceneIndex, int position)
{
    const OVGenericRect<int> printable = GetPrintableRect();
    // The same top as the body rect that GetItemsPerPage divides into rows.
    const int top = printable.mY + GetHeaderRect(graphics).mHeight + position * mRowHeight;
    OVOutlineRow row(sceneIndex, printable.mWidth, GetScript(), graphics,
                     OutlinePrintFont(GetScript()), true, false, false, mTitleVisible,
                     mSummaryVisible, mActionVisible, top, printable.mX);
    row.Draw();
}

std::string OVOutlinePrinter::GetDocumentName()
{
    return OVString(OVXMLStringKey(kOutlinePrintNameKey)).mString;
}
