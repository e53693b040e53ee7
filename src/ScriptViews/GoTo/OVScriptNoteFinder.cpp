/*
 * Scans the paragraph runs from one end of the script until a run has note IDs, then hands the
 * first of these to the installed row selector and collapses the selection. The selector is one
 * function shared by all finders, and the step still moves the caret when none is installed.
 */
#include "OVScriptNoteFinder.h"

#include "GoToSelection.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"
#include "OVUserLiason.h"

#include <utility>
#include <vector>

namespace {

// A function-local static is built at its first use, so a selector can be installed at any time
// during start-up.
OVScriptNoteFinder::NoteRowSelector& InstalledNoteRowSelector()
{
    static OVScriptNoteFinder::NoteRowSelector sSelector;
    return sSelector;
}

} // namespace

void OVScriptNoteFinder::SetNoteRowSelector(NoteRowSelector selector)
{
    InstalledNoteRowSelector() = std::move(selector);
}

OVScriptNoteFinder::~OVScriptNoteFinder() = default;

void OVScriptNoteFinder::FindNext(int direction, OVTextDisplay* display,
                                  const std::string& /*name*/)
{
    OVSPText* text = GoToScriptTextOf(display);
    if (!text)
        return;
    const std::vector<OVSPParagraphRun>& runs = text->GetTextData().mParagraphDataMgr.GetRuns();
    if (runs.empty())
        return;
    const bool previous = direction == kPrevious;
    std::int32_t note = 0;
    bool found = false;
    // Serves as the stop condition of both loops below, whose bodies are empty; it keeps the ID as
    // it succeeds.
    const auto take = [&note, &found](const OVSPParagraphRun& run) {
        const std::vector<int> ids = run.GetScriptNoteIDs();
        if (ids.empty())
            return false;
        note = ids.front();
        found = true;
        return true;
    };
    if (previous) {
        for (auto run = runs.rbegin(); run != runs.rend() && !take(*run); ++run) {
        }
    } else {
        for (auto run = runs.begin(); run != runs.end() && !take(*run); ++run) {
        }
    }
    if (!found) {
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
        return;
    }
    if (InstalledNoteRowSelector())
        InstalledNoteRowSelector()(note);
    // Read after the selector has run, so the caret follows the selection as it stands then.
    const OVGenericRange<int> selection = display->GetSelection();
    const std::int32_t caret = previous ? selection.mStart : selection.mEnd;
    GoToShowRange(*display, {caret, caret}, 1);
}
