/*
 * Streams a deletion run as two named values, the offset and then the revision id; Read and Write
 * share names and order, so both must change together.
 */
#include "OVDeletionRun.h"

#include "OVNamedValue.h"

OVDeletionRun::OVDeletionRun() : OVDeletionRun(0, 0) {}

OVDeletionRun::OVDeletionRun(std::int32_t offset, std::int32_t revisionID)
    : mOffset(offset), mRevisionID(revisionID)
{}

OVDeletionRun::~OVDeletionRun() = default;

void OVDeletionRun::Read(OVIStream& stream)
{
    ReadNamedValue(stream, "Offset", mOffset);
    ReadNamedValue(stream, "RevisionID", mRevisionID);
}

void OVDeletionRun::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Offset", mOffset);
    WriteNamedValue(stream, "RevisionID", mRevisionID);
}
