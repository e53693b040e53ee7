/*
 * Resolves a revision name to a set ID, searches the script text for that set's next or previous
 * range, and selects what it finds. The search starts at an edge of the selection and runs a
 * second time when it only finds the selection again. A display without script text, an unknown
 * name or an empty result ends the step with the selection as it was.
 */
#include "OVRevisionFinder.h"

#include "GoToSelection.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"
#include "RevisionRunSearch.h"

#include <climits>

namespace {

// INT_MAX with 0 starts after it ends, so no real range can be mistaken for it.
bool IsUnsetFoundRevision(const OVGenericRange<int>& range)
{
    return range.mStart == INT_MAX && range.mEnd == 0;
}

} // namespace

OVRevisionFinder::~OVRevisionFinder() = default;

void OVRevisionFinder::FindNext(int direction, OVTextDisplay* display, const std::string& name)
{
    OVSPText* text = GoToScriptTextOf(display);
    if (!text)
        return;
    OVRevisionMgr& revisions = text->GetTextData().mRevisionMgr;
    const OVRevisionObject* revision =
        name.empty() ? &revisions.GetActiveRevision() : revisions.FindRevisionByName(name);
    if (!revision)
        return;
    const std::int32_t id = revision->GetID();
    const OVGenericRange<int> selection = display->GetSelection();
    const bool previous = direction == kPrevious;
    const auto search = [&](std::int32_t from) {
        return previous ? FindPreviousRevisionRange(*text, from, id)
                        : FindNextRevisionRange(*text, from, id);
    };
    OVGenericRange<int> found = search(previous ? selection.mStart : selection.mEnd);
    // Previous at offset 0 has nothing before it, so it takes the unset range instead of searching
    // from -1.
    if (found.mStart == selection.mStart && found.mEnd == selection.mEnd)
        found = previous ? (selection.mStart > 0 ? search(selection.mStart - 1)
                                                 : OVGenericRange<int>{INT_MAX, 0})
                         : search(selection.mEnd + 1);
    if (IsUnsetFoundRevision(found) ||
        (found.mStart == selection.mStart && found.mEnd == selection.mEnd))
        return;
    GoToShowRange(*display, found, 1);
}
