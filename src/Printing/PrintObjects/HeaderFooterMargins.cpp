/*
 * Compares a text's header and footer margins with the printable area of a print context and, if
 * the user agrees, raises the short ones. The margins are changed in the text itself, so a true
 * answer also means that its pages have been laid out again.
 */
#include "HeaderFooterMargins.h"

#include "OVDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVMultiPageText.h"
#include "OVPrintAreaInfo.h"
#include "OVPrintContext.h"

#include <string>

namespace {

const char* const kHeaderFooterMarginsWarning =
    "The Header or Footer margins are set outside the printable area of the page. This will "
    "clip your header/footer text and may affect pagination. Choose the Fix button to increase "
    "the appropriate margins.";

} // namespace

bool CheckHeaderFooterMargins(OVMultiPageText* text, OVPrintContext& context)
{
    if (!text)
        return false;
    OVPrintAreaInfo area;
    const int minHeader = area.GetTopMargin(context);
    const int minFooter = area.GetBottomMargin(context);
    OVMultiPageData& data = text->GetPageData();
    // Both margins must reach their minimum to skip the warning; an equal value passes. With
    // minimums of 18, a header of 12 and a footer of 36 bring up the warning, and Fix raises only
    // the header, to 18.
    if (data.mHeaderMargin >= minHeader && data.mFooterMargin >= minFooter)
        return false;
    const int answer = OVDialogFactory::ShowMessageBox(
        kHeaderFooterMarginsWarning, std::string(), OVDialogFactory::kOKCancelButtons,
        kCautionDialogType, nullptr, "Fix", "Ignore");
    if (answer != OVDialogFactory::kOKAnswer)
        return false;
    if (data.mFooterMargin < minFooter)
        data.mFooterMargin = minFooter;
    if (data.mHeaderMargin < minHeader)
        text->SetHeaderMargin(minHeader);
    // The pages break anew on the margins the job prints with.
    text->InvalidateRange(OVDocumentRangeSpec());
    text->GetPageCount(true);
    return true;
}
