/*
 * Moves the runs between mParagraphRunVector and a stream, or replaces them from a copy. Read,
 * Write and SetRuns each call RunsReplaced once the vector holds its new content.
 */
#include "OVSPParagraphDataMgr.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamObjectVector.h"

#include <utility>
#include <vector>

OVSPParagraphDataMgr::OVSPParagraphDataMgr() = default;

OVSPParagraphDataMgr::~OVSPParagraphDataMgr() = default;

void OVSPParagraphDataMgr::Read(OVIStream& stream)
{
    mParagraphRunVector.clear();
    // Read into a local vector, so a list that breaks off with an exception never reaches the
    // manager half filled.
    std::vector<OVSPParagraphRun> runs;
    OVStreamObjectVector<OVSPParagraphRun> list(&runs);
    stream.ReadObject(list);
    mParagraphRunVector = std::move(runs);
    RunsReplaced();
}

void OVSPParagraphDataMgr::Write(OVOStream& stream)
{
    std::erase_if(mParagraphRunVector, [](const OVSPParagraphRun& run) { return run.IsEmpty(); });
    RunsReplaced();
    OVStreamObjectVector<OVSPParagraphRun> list(&mParagraphRunVector);
    stream.WriteObject(list);
}

void OVSPParagraphDataMgr::SetRuns(const std::vector<OVSPParagraphRun>& runs)
{
    mParagraphRunVector = runs;
    RunsReplaced();
}
