/*
 * Moves the caret to the start of a page. FindNext works out a page index from the focus offset
 * and hands its label to Find, which turns the label back into an index and then an offset. Both
 * report a page that does not exist through the same message box.
 */
#include "OVPageFinder.h"

#include "GoToSelection.h"
#include "OVDialogFactory.h"
#include "OVPageRangeSpec.h"
#include "OVSPText.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVXMLStringKey.h"

OVPageFinder::~OVPageFinder() = default;

std::int32_t OVPageFinder::CurrentPageOf(OVSPText& text)
{
    return text.GetPageOfOffset(OVTextPosition(text.GetFocusOffset()), true);
}

void OVPageFinder::ShowPageNotFound()
{
    OVDialogFactory::ShowMessageBox(OVString(OVXMLStringKey("kGoToPageNotFound")).mString, "",
                                    OVDialogFactory::kOKButtons, kNoteDialogType);
}

void OVPageFinder::Find(const std::string& target, OVTextDisplay* display)
{
    OVSPText* text = GoToScriptTextOf(display);
    if (!text)
        return;
    // Asking for the current page leaves the caret where it is instead of jumping to the page's
    // start.
    if (target == text->GetPageLabelForIndex(CurrentPageOf(*text), true))
        return;
    // An empty or blank label would read as the first page.
    const bool blank = target.find_first_not_of(" \t") == std::string::npos;
    const std::int32_t page = blank ? -1 : text->GetPageFromLabel(target);
    // A failed look-up carries -1 into the offset, so the one test below covers blank labels,
    // unknown labels and starts outside the text.
    const std::int32_t offset = page < 0 ? -1 : text->GetRange(OVPageRangeSpec(page)).mStart;
    if (offset < 0 || offset > text->GetTextLength()) {
        ShowPageNotFound();
        return;
    }
    GoToShowRange(*display, {offset, offset}, 0);
}

void OVPageFinder::FindNext(int direction, OVTextDisplay* display, const std::string& /*name*/)
{
    OVSPText* text = GoToScriptTextOf(display);
    if (!text)
        return;
    const std::int32_t page = CurrentPageOf(*text) + (direction == kPrevious ? -1 : 1);
    // Page indexes run from 0: with 5 pages, Next from index 4 gives 5 and Previous from 0 gives
    // -1, and both show the message.
    if (page < 0 || page >= text->GetPageCount(true)) {
        ShowPageNotFound();
        return;
    }
    Find(text->GetPageLabelForIndex(page, true), display);
}
