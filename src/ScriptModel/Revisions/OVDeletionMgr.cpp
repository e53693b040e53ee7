/*
 * Keeps the places where text was deleted, each an offset with a revision id, and moves them as
 * the text grows or shrinks. Reading, adding, shifting and writing each sort the list, and removal
 * keeps its order, so a search returns the first match in that order. In the removal and search
 * methods a revision id of -1 means any revision. Ranges include their start and exclude their
 * end.
 */
#include "OVDeletionMgr.h"

#include "OVNamedValue.h"
#include "OVRevisionMgr.h"
#include "OVStreamObjectVector.h"

#include <algorithm>
#include <climits>

OVDeletionMgr::OVDeletionMgr() = default;

OVDeletionMgr::~OVDeletionMgr() = default;

void OVDeletionMgr::Read(OVIStream& stream)
{
    mDeletionRuns.clear();
    OVStreamObjectVector<OVDeletionRun> runs(&mDeletionRuns);
    ReadNamedObject(stream, "DeletedText", runs);
    Sort();
}

void OVDeletionMgr::Write(OVOStream& stream)
{
    // Deleting twice at one place in one set records the place once.
    const auto repeated =
        std::unique(mDeletionRuns.begin(), mDeletionRuns.end(),
                    [](const OVDeletionRun& a, const OVDeletionRun& b) { return a.IsSameRun(b); });
    // std::unique compares neighbours only and leaves the surplus at the end, which is cut off
    // here. This changes the manager's own list, not just what is stored.
    mDeletionRuns.erase(repeated, mDeletionRuns.end());
    Sort();
    OVStreamObjectVector<OVDeletionRun> runs(&mDeletionRuns);
    WriteNamedObject(stream, "DeletedText", runs);
}

void OVDeletionMgr::AddDeletionRun(std::int32_t revisionID, std::int32_t offset)
{
    const OVDeletionRun run(offset, revisionID);
    // Finds the first run at or after the offset, the place where the new one belongs. If that run
    // is the same, nothing is added.
    const auto next =
        std::find_if(mDeletionRuns.begin(), mDeletionRuns.end(),
                     [offset](const OVDeletionRun& other) { return other.GetOffset() >= offset; });
    if (next == mDeletionRuns.end()) {
        if (mDeletionRuns.empty() || !mDeletionRuns.back().IsSameRun(run))
            mDeletionRuns.push_back(run);
    } else if (!next->IsSameRun(run)) {
        mDeletionRuns.insert(next, run);
    }
    Sort();
}

void OVDeletionMgr::ShiftDeletionRuns(std::int32_t delta, std::int32_t offset)
{
    // Runs read from a file may stand anywhere: the arithmetic is kept
    // inside the int range.
    const long long deletedEnd = static_cast<long long>(offset) - std::min<long long>(delta, 0);
    // A run exactly at the offset stays. With offset 10 and delta -5 the deleted text ends at 15:
    // a run at 12 falls back to 10, one at 20 moves to 15. With delta 3 a run at 11 moves to 14.
    for (OVDeletionRun& run : mDeletionRuns) {
        const std::int32_t at = run.GetOffset();
        if (at <= offset)
            continue;
        long long moved = static_cast<long long>(at) + delta;
        if (delta < 0 && at < deletedEnd)
            moved = offset;
        run.SetOffset(static_cast<std::int32_t>(std::clamp<long long>(moved, INT_MIN, INT_MAX)));
    }
    Sort();
}

void OVDeletionMgr::Sort()
{
    std::sort(mDeletionRuns.begin(), mDeletionRuns.end());
}

bool OVDeletionMgr::RemoveDeletionRuns(std::int32_t revisionID, const OVGenericRange<int>& range)
{
    // An empty range removes nothing.
    const auto removed =
        std::remove_if(mDeletionRuns.begin(), mDeletionRuns.end(), [&](const OVDeletionRun& run) {
            return (revisionID == -1 || run.GetRevisionID() == revisionID) &&
                   run.GetOffset() >= range.mStart && run.GetOffset() < range.mEnd;
        });
    const bool any = removed != mDeletionRuns.end();
    mDeletionRuns.erase(removed, mDeletionRuns.end());
    return any;
}

bool OVDeletionMgr::FindDeletionRunInRange(std::int32_t revisionID, std::int32_t& foundRevisionID,
                                           std::int32_t& foundOffset,
                                           const OVGenericRange<int>& range) const
{
    for (const OVDeletionRun& run : mDeletionRuns) {
        if (revisionID != -1 && run.GetRevisionID() != revisionID)
            continue;
        const std::int32_t at = run.GetOffset();
        // An empty range stands for a single position here: 7 to 7 finds a run at 7, and 7 to 9
        // finds runs at 7 and 8. When nothing is found, both output values stay as they were.
        const bool inside =
            range.mStart == range.mEnd ? at == range.mStart : at >= range.mStart && at < range.mEnd;
        if (inside) {
            foundRevisionID = run.GetRevisionID();
            foundOffset = at;
            return true;
        }
    }
    return false;
}

std::int32_t OVDeletionMgr::GetHighestDeletionRevisionIndex(const OVRevisionMgr& revisions,
                                                            const OVGenericRange<int>& range) const
{
    // Remains the result when no run lies in the range.
    std::int32_t highest = -1;
    for (const OVDeletionRun& run : mDeletionRuns) {
        if (run.GetOffset() >= range.mStart && run.GetOffset() < range.mEnd)
            highest = std::max(highest, revisions.FindRevisionIndex(run.GetRevisionID()));
    }
    return highest;
}

// Here an empty range finds nothing. The pointer leads into the list, so it must not be used after
// runs are added, removed or sorted.
const OVDeletionRun* OVDeletionMgr::FindDeletionRunInRange(std::int32_t revisionID,
                                                           const OVGenericRange<int>& range) const
{
    for (const OVDeletionRun& run : mDeletionRuns) {
        const std::int32_t offset = run.GetOffset();
        if (offset >= range.mStart && offset < range.mEnd &&
            (revisionID == -1 || run.GetRevisionID() == revisionID))
            return &run;
    }
    return nullptr;
}
