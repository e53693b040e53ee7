/*
 * Stores, reads, writes and compares one locked page's record; Read and Write must keep the same
 * names and order.
 */
#include "OVPageRun.h"

#include "OVNamedValue.h"

OVPageRun::OVPageRun() : OVPageRun(0, 0, 0, "") {}

// The level index comes before the lock level here, and both are integers, so swapped arguments
// compile unnoticed.
OVPageRun::OVPageRun(std::int32_t position, std::int32_t levelIndex, std::int32_t lockLevel,
                     const std::string& label)
    : mPosition(position), mLockLevel(lockLevel), mLevelIndex(levelIndex), mPageLabel(label),
      mRevisionIDAtPageCreation(-1)
{}

OVPageRun::~OVPageRun() = default;

void OVPageRun::Read(OVIStream& stream)
{
    // The creation revision is not read, so it keeps its earlier value: -1 in a new run.
    ReadNamedValue(stream, "Position", mPosition);
    ReadNamedValue(stream, "LevelIndex", mLevelIndex);
    ReadNamedValue(stream, "LockLevel", mLockLevel);
    ReadNamedValue(stream, "PageNumber", mPageLabel);
}

void OVPageRun::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Position", mPosition);
    WriteNamedValue(stream, "LevelIndex", mLevelIndex);
    WriteNamedValue(stream, "LockLevel", mLockLevel);
    WriteNamedValue(stream, "PageNumber", mPageLabel);
}

bool OVPageRun::IsSamePage(const OVPageRun& other) const
{
    // Runs that differ only in creation revision count as the same page.
    return mPosition == other.mPosition && mLockLevel == other.mLockLevel &&
           mLevelIndex == other.mLevelIndex && mPageLabel == other.mPageLabel;
}
