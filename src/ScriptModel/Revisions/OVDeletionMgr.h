#pragma once

#include "OVDeletionRun.h"
#include "OVGenericRange.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <vector>

class OVRevisionMgr;

// The script's deletion runs, sorted by offset: where text was deleted in
// revision mode and in which set. No deleted characters are kept.
class OVDeletionMgr : public OVStreamObject
{
public:
    OVDeletionMgr();
    OVDeletionMgr(const OVDeletionMgr&) = default;
    OVDeletionMgr& operator=(const OVDeletionMgr&) = default;
    ~OVDeletionMgr() override;

    // The runs as one framed list ("DeletedText"). Writing first drops a run
    // that repeats the one before it; reading sorts what it read.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    const std::vector<OVDeletionRun>& GetDeletionRuns() const { return mDeletionRuns; }
    void SetDeletionRuns(const std::vector<OVDeletionRun>& runs) { mDeletionRuns = runs; }

    // Text of the set was deleted at the offset. A place already recorded
    // for the set is not recorded twice.
    void AddDeletionRun(std::int32_t revisionID, std::int32_t offset);
    // Follows an insertion (delta > 0) or a deletion (delta < 0) at the
    // offset: places after it move with the text, and places inside deleted
    // text move to where it was.
    void ShiftDeletionRuns(std::int32_t delta, std::int32_t offset);
    // Forgets the places of the set (any set for -1) in [start, end);
    // answers whether one went.
    bool RemoveDeletionRuns(std::int32_t revisionID, const OVGenericRange<int>& range);
    // The first place, in stored order, of the set (any set for -1) in
    // [start, end), or exactly at start when the range is empty; writes its
    // set and offset and answers true, else answers false.
    bool FindDeletionRunInRange(std::int32_t revisionID, std::int32_t& foundRevisionID,
                                std::int32_t& foundOffset, const OVGenericRange<int>& range) const;
    // The highest index among the sets of the places in [start, end), -1
    // when there are none; a place of a set that is gone counts as -1.
    // The first place of the set (any set for -1) whose offset lies in
    // [start, end); null when there is none.
    const OVDeletionRun* FindDeletionRunInRange(std::int32_t revisionID,
                                                const OVGenericRange<int>& range) const;
    std::int32_t GetHighestDeletionRevisionIndex(const OVRevisionMgr& revisions,
                                                 const OVGenericRange<int>& range) const;

private:
    void Sort();

    std::vector<OVDeletionRun> mDeletionRuns;
};
