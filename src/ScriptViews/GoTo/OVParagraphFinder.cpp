/*
 * Searches by element or by text along two separate paths. FindNext looks the element up by
 * display name and leaves the move to GoToNextParagraphOfElement, while FindText goes wholly
 * through the searcher. That searcher is made once, in the constructor, so SetSearcherMaker must
 * run before a finder is built; a later change does not reach it.
 */
#include "OVParagraphFinder.h"

#include "GoToSelection.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFindReplace.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"

#include <utility>

namespace {

// The function-local static is built on first use, so a maker can be installed whatever the order
// in which source files initialise their statics.
OVParagraphFinder::SearcherMaker& InstalledSearcherMaker()
{
    static OVParagraphFinder::SearcherMaker sMaker;
    return sMaker;
}

} // namespace

void OVParagraphFinder::SetSearcherMaker(SearcherMaker maker)
{
    InstalledSearcherMaker() = std::move(maker);
}

OVParagraphFinder::OVParagraphFinder()
{
    if (InstalledSearcherMaker())
        mSearcher = InstalledSearcherMaker()();
}

OVParagraphFinder::~OVParagraphFinder() = default;

void OVParagraphFinder::FindNext(int direction, OVTextDisplay* display, const std::string& name)
{
    OVSPText* text = GoToScriptTextOf(display);
    // Each step passes null on, so a found element proves that the display and the text exist and
    // can be dereferenced below.
    OVElementList* elements = text ? text->GetElementList() : nullptr;
    const OVElement* element = elements ? elements->FindByDisplayName(name) : nullptr;
    if (!element)
        return;
    GoToNextParagraphOfElement(*display, *text, *element, direction != kPrevious);
}

bool OVParagraphFinder::FindText(int direction, OVTextDisplay* /*display*/,
                                 const std::string& /*name*/, const std::string& text)
{
    if (!mSearcher)
        return false;
    return mSearcher->FindNext(
        text, true, false,
        direction == kPrevious ? OVFindReplace::kBackward : OVFindReplace::kForward, false);
}
