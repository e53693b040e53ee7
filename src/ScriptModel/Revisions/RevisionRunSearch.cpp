/*
 * Finds revised places from two sources: style runs whose custom style is a revision id, and the
 * places held by a script's deletion manager. FindNextRevisedRun looks at runs alone. The next and
 * previous searches take one candidate from each source, choose between them, and then stretch the
 * result over neighbours that touch it. The helpers report nothing found as (INT_MAX, 0), which
 * must be tested before the ends are used; a deletion is an empty range at its offset.
 */
#include "RevisionRunSearch.h"

#include "OVDeletionMgr.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"

#include <algorithm>
#include <climits>

OVGenericRange<int> FindNextRevisedRun(const OVQuireText& text, std::int32_t offset,
                                       std::int32_t& revisionID, std::int32_t limit)
{
    const std::int32_t length = text.GetTextLength();
    const std::int32_t from = std::max(offset, 0);
    if (from >= length || from >= limit)
        return {INT_MAX, 0};
    // The iterator is given no text past the limit, which keeps the walk short; with the default
    // limit the text length decides.
    OVQuireParagraphIterator runs(text, OVRangeSpec(from, std::min(length, limit)), 0);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        const std::int32_t id = run.GetCustomStyle();
        // A run that ends at the offset lies wholly before it.
        if (id == 0 || run.GetEnd() <= from)
            continue;
        revisionID = id;
        // For a run [10, 20) and offset 14 this gives [14, 20). The end is not cut to the limit,
        // so it may lie beyond it.
        return {std::max(run.GetStart(), from), run.GetEnd()};
    }
    return {INT_MAX, 0};
}

namespace {

const OVGenericRange<int> kUnsetRevisionRange{INT_MAX, 0};

bool IsUnsetRevisionRange(const OVGenericRange<int>& range)
{
    // Both ends are compared because a deletion at offset 0 is (0, 0), whose end alone looks like
    // the unset range.
    return range.mStart == INT_MAX && range.mEnd == 0;
}

bool RevisionMatches(std::int32_t runID, std::int32_t wanted)
{
    // With -1 wanted, ids 1 and 7 match but 0 does not, since 0 is unrevised text. Another wanted
    // value must be equal.
    return wanted == -1 ? runID != 0 : runID == wanted;
}

// The next run of the set from the run that holds the offset on, from the
// offset when it lies inside it.
OVGenericRange<int> NextRevisionRun(const OVQuireText& text, std::int32_t offset,
                                    std::int32_t revisionID)
{
    const std::int32_t length = text.GetTextLength();
    const std::int32_t from = std::max(offset, 0);
    if (from >= length)
        return kUnsetRevisionRange;
    OVQuireParagraphIterator runs(text, OVRangeSpec(from, length), 0);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        if (run.GetEnd() <= from || !RevisionMatches(run.GetCustomStyle(), revisionID))
            continue;
        return {std::max(run.GetStart(), from), run.GetEnd()};
    }
    return kUnsetRevisionRange;
}

// The last run of the set that starts before the offset, whole.
OVGenericRange<int> PreviousRevisionRun(const OVQuireText& text, std::int32_t offset,
                                        std::int32_t revisionID)
{
    const std::int32_t length = text.GetTextLength();
    if (offset <= 0 || length <= 0)
        return kUnsetRevisionRange;
    OVGenericRange<int> found = kUnsetRevisionRange;
    OVQuireParagraphIterator runs(text, OVRangeSpec(0, length), 0);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        // Runs come in text order, so the walk can stop here; each match overwrites the one
        // before, which leaves the last.
        if (run.GetStart() >= offset)
            break;
        if (run.GetEnd() > run.GetStart() && RevisionMatches(run.GetCustomStyle(), revisionID))
            found = {run.GetStart(), run.GetEnd()};
    }
    return found;
}

const OVDeletionMgr* DeletionsOf(const OVQuireText& text)
{
    // A text that is not a script gives null, and the deletion searches then report nothing found.
    const auto* script = dynamic_cast<const OVSPText*>(&text);
    return script ? script->GetDeletionMgr() : nullptr;
}

// The first deletion place of the set in [offset, text length].
OVGenericRange<int> NextDeletion(const OVQuireText& text, std::int32_t offset,
                                 std::int32_t revisionID)
{
    const OVDeletionMgr* deletions = DeletionsOf(text);
    const std::int32_t length = text.GetTextLength();
    if (!deletions || offset < 0 || offset > length)
        return kUnsetRevisionRange;
    std::int32_t id = 0;
    std::int32_t at = 0;
    // The search range excludes its end, so one is added to reach a deletion at the very end of
    // the text: with length 100 and offset 100 it is [100, 101).
    if (!deletions->FindDeletionRunInRange(revisionID, id, at, {offset, length + 1}))
        return kUnsetRevisionRange;
    return {at, at};
}

// The last deletion place of the set in (0, offset).
OVGenericRange<int> PreviousDeletion(const OVQuireText& text, std::int32_t offset,
                                     std::int32_t revisionID)
{
    const OVDeletionMgr* deletions = DeletionsOf(text);
    if (!deletions)
        return kUnsetRevisionRange;
    // Accepted offsets are above 0, so -1 can stand for none. Taking the maximum makes the result
    // independent of the stored order.
    std::int32_t last = -1;
    for (const OVDeletionRun& run : deletions->GetDeletionRuns()) {
        const std::int32_t at = run.GetOffset();
        if (at > 0 && at < offset && RevisionMatches(run.GetRevisionID(), revisionID))
            last = std::max(last, at);
    }
    if (last < 0)
        return kUnsetRevisionRange;
    return {last, last};
}

OVGenericRange<int> PreviousRevisionPlace(const OVQuireText& text, std::int32_t offset,
                                          std::int32_t revisionID)
{
    const OVGenericRange<int> run = PreviousRevisionRun(text, offset, revisionID);
    const OVGenericRange<int> deletion = PreviousDeletion(text, offset, revisionID);
    if (IsUnsetRevisionRange(deletion))
        return run;
    // With a run [10, 20), a deletion at 15 loses because the run ends later, while one at 20 ties
    // and wins.
    if (IsUnsetRevisionRange(run) || deletion.mEnd >= run.mEnd)
        return deletion;
    return run;
}

} // namespace

OVGenericRange<int> FindNextRevisionRange(const OVQuireText& text, std::int32_t offset,
                                          std::int32_t revisionID)
{
    const OVGenericRange<int> run = NextRevisionRun(text, offset, revisionID);
    const OVGenericRange<int> deletion = NextDeletion(text, offset, revisionID);
    OVGenericRange<int> found = run;
    // With a deletion at 12 and a run [12, 20), the deletion wins the tie as (12, 12), and the
    // loop below then joins the run to give [12, 20).
    if (!IsUnsetRevisionRange(deletion) &&
        (IsUnsetRevisionRange(run) || deletion.mStart <= run.mStart))
        found = deletion;
    if (IsUnsetRevisionRange(found))
        return found;
    // Adjacent runs of the set read as one place; each step ends further on.
    while (found.mEnd != 0) {
        const OVGenericRange<int> next = NextRevisionRun(text, found.mEnd, revisionID);
        // Stops when no run is left, at a gap, or without progress. Runs [12, 20) and [20, 26)
        // become [12, 26), and a run starting at 30 stays out. For -1, touching runs of different
        // sets join too.
        if (IsUnsetRevisionRange(next) || next.mStart > found.mEnd || next.mEnd <= found.mEnd)
            break;
        found.mEnd = next.mEnd;
    }
    return found;
}

OVGenericRange<int> FindPreviousRevisionRange(const OVQuireText& text, std::int32_t offset,
                                              std::int32_t revisionID)
{
    OVGenericRange<int> found = PreviousRevisionPlace(text, offset, revisionID);
    if (IsUnsetRevisionRange(found))
        return found;
    // Each step starts further back.
    while (found.mStart != 0) {
        // Searching before the start finds the neighbour to join; only the start moves, the end
        // stays. A deletion at 20 chosen over a run [10, 20) grows to [10, 20) in the first step,
        // and a place ending below 10 then stops the loop.
        const OVGenericRange<int> before = PreviousRevisionPlace(text, found.mStart, revisionID);
        if (IsUnsetRevisionRange(before) || before.mEnd < found.mStart ||
            before.mStart >= found.mStart)
            break;
        found.mStart = before.mStart;
    }
    return found;
}
