#include "OVDeletionMgr.h"

#include "OVNamedValue.h"
#include "OVStreamObjectVector.h"

#include <algorithm>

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
    mDeletionRuns.erase(repeated, mDeletionRuns.end());
    Sort();
    OVStreamObjectVector<OVDeletionRun> runs(&mDeletionRuns);
    WriteNamedObject(stream, "DeletedText", runs);
}

void OVDeletionMgr::Sort()
{
    std::sort(mDeletionRuns.begin(), mDeletionRuns.end());
}
