/*
 * Divides a script's scenes into pages and draws them. DoPrintDialog settles the selection flag,
 * DoPrint makes a fresh job and runs it, and PrintPage draws shading, header and items.
 * GetPageCount and GetPageScenes both divide by the subclass's GetItemsPerPage, so they agree only
 * while that answer stays the same. The rects here all start from GetPrintableRect, which reads
 * the current print context.
 */
#include "OVScenePrinter.h"

#include "OVBrush.h"
#include "OVColor.h"
#include "OVFontMetrics.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVPen.h"
#include "OVPrintAreaInfo.h"
#include "OVPrintDialog.h"
#include "OVPrintDialogFactory.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kSceneHeaderAlignLeft = 0;
constexpr int kSceneHeaderAlignRight = 2;

// The text before the page number in the header.
constexpr const char* kPageLabelKey = "kScenePrintPageLabel";

// An empty context stands for a spec without an implementation; DoPrint tests for it before
// running.
OVPrintContext NewScenePrintContext(OVPrintSpec spec)
{
    return spec.GetImp() ? spec.CreatePrintContext() : OVPrintContext();
}

} // namespace

// The set sorts the scenes and drops repeats: 7, 2, 7 is kept as 2, 7.
OVScenePrinter::OVScenePrinter(const OVPrintSpec& spec, const std::string& jobName,
                               OVScript* script, const std::vector<int>& scenes)
    : OVPrintMgr(spec, nullptr), OVPrintObject(NewScenePrintContext(spec), jobName),
      mSelectedScenes(scenes.begin(), scenes.end()), mScript(script)
{}

OVScenePrinter::~OVScenePrinter() = default;

OVFontSpec OVScenePrinter::GetHeaderFont()
{
    return OVFontSpec("Courier Orvane", 10, 0, OVColor(0, 0, 0), OVColor(65535, 65535, 65535), 0,
                      0);
}

bool OVScenePrinter::DoPrintDialog()
{
    OVPrintDialogFactory* factory = OVPrintDialogFactory::Instance();
    if (!factory)
        return false;
    const std::unique_ptr<OVPrintDialog> dialog = factory->CreatePrintDialog(nullptr);
    if (!dialog)
        return false;
    dialog->Prepare();
    dialog->SetSelectionOnly(mSelectionOnly ? 1 : 0);
    OVPrintSpec spec = GetPrintSpec();
    if (!dialog->DoModal(spec))
        return false;
    // Taken over only once the dialog is confirmed, so a cancelled one leaves the flag as it was.
    mSelectionOnly = dialog->GetSelectionOnly() != 0;
    return true;
}

bool OVScenePrinter::DoPrint()
{
    // Items per page are at least one, so the count is zero only when there are no scenes.
    if (GetPageCount() == 0)
        return false;
    // The context made in the constructor predates the choices of paper and printer, so a new one
    // is made from the print spec and put in its place before Run.
    OVPrintContext job = NewScenePrintContext(GetPrintSpec());
    if (!job.GetImp())
        return false;
    GetPrintContext() = job;
    return Run();
}

std::int32_t OVScenePrinter::GetPageCount()
{
    const int scenes = mSelectionOnly ? static_cast<int>(mSelectedScenes.size())
                       : mScript      ? mScript->GetSceneCount()
                                      : 0;
    const int perPage = std::max(1, GetItemsPerPage());
    // Ten scenes at four per page give 2 full pages and 1 for the last two.
    return scenes / perPage + (scenes % perPage != 0 ? 1 : 0);
}

std::vector<int> OVScenePrinter::GetPageScenes(int pageIndex)
{
    const int perPage = std::max(1, GetItemsPerPage());
    const int first = pageIndex * perPage;
    std::vector<int> scenes;
    if (mSelectionOnly) {
        // A set has no access by index, so the scenes of earlier pages are stepped over. With
        // scenes 2, 5, 9, 11 and three per page, page index 1 skips three and returns 11.
        auto it = mSelectedScenes.begin();
        for (int skipped = 0; it != mSelectedScenes.end() && skipped < first; ++skipped)
            ++it;
        for (; it != mSelectedScenes.end() && static_cast<int>(scenes.size()) < perPage; ++it)
            scenes.push_back(*it);
        return scenes;
    }
    const int count = mScript ? mScript->GetSceneCount() : 0;
    for (int index = first; index < std::min(first + perPage, count); ++index)
        scenes.push_back(index);
    return scenes;
}

bool OVScenePrinter::PrintPage(std::int32_t pageIndex)
{
    OVGraphics graphics = GetGraphics();
    // Comes first, since a subclass may change its item size here, on which GetPageScenes and
    // DrawItem depend.
    PrepareLayout(graphics);
    // The grey goes down before the rest, or it would cover the header and the items.
    if (ShouldShadeBackground()) {
        const OVColor grey(32896, 32896, 32896);
        graphics.DrawRect(GetBodyRect(graphics), OVPen(grey), OVBrush(grey));
    }
    DrawHeader(graphics, pageIndex);
    const std::vector<int> scenes = GetPageScenes(pageIndex);
    for (std::size_t position = 0; position < scenes.size(); ++position)
        DrawItem(graphics, scenes[position], static_cast<int>(position));
    // True from the last page on; page indexes start at 0.
    return pageIndex >= GetPageCount() - 1;
}

OVGenericRect<int> OVScenePrinter::GetPrintableRect()
{
    OVPrintAreaInfo area;
    OVGenericRect<int> printable = area.GetPrintableRectForContext(GetPrintContext());
    const OVGenericRect<int> page = area.GetPageRectForContext(GetPrintContext());
    // Moving the top or left edge also shortens that side, so the far edge stays put: top -10 with
    // height 800 against a page top of 0 becomes top 0, height 790.
    if (printable.mY < page.mY) {
        printable.mHeight -= page.mY - printable.mY;
        printable.mY = page.mY;
    }
    if (printable.mY + printable.mHeight > page.mY + page.mHeight)
        printable.mHeight = page.mY + page.mHeight - printable.mY;
    if (printable.mX < page.mX) {
        printable.mWidth -= page.mX - printable.mX;
        printable.mX = page.mX;
    }
    if (printable.mX + printable.mWidth > page.mX + page.mWidth)
        printable.mWidth = page.mX + page.mWidth - printable.mX;
    return printable;
}

OVGenericRect<int> OVScenePrinter::GetHeaderRect(OVGraphics& graphics)
{
    OVGenericRect<int> header = GetPrintableRect();
    header.mHeight = graphics.GetFontMetrics(GetHeaderFont()).GetHeight();
    return header;
}

void OVScenePrinter::DrawHeader(OVGraphics& graphics, int pageIndex)
{
    const OVGenericRect<int> header = GetHeaderRect(graphics);
    const std::string label =
        OVString(OVXMLStringKey(kPageLabelKey)).mString + std::to_string(pageIndex + 1);
    // The right half takes the odd point: a width of 541 splits into 270 and 271.
    const int half = header.mWidth / 2;
    graphics.DrawTextInRect(GetJobName(),
                            OVGenericRect<int>(header.mX, header.mY, half, header.mHeight),
                            kSceneHeaderAlignLeft, GetHeaderFont());
    graphics.DrawTextInRect(
        label,
        OVGenericRect<int>(header.mX + half, header.mY, header.mWidth - half, header.mHeight),
        kSceneHeaderAlignRight, GetHeaderFont());
}

void OVScenePrinter::PrepareLayout(OVGraphics& /*graphics*/) {}

OVGenericRect<int> OVScenePrinter::GetBodyRect(OVGraphics& graphics)
{
    OVGenericRect<int> body = GetPrintableRect();
    const int header = GetHeaderRect(graphics).mHeight;
    body.mY += header;
    body.mHeight -= header;
    return body;
}
