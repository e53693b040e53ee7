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
    std::vector<OVSPParagraphRun> runs;
    OVStreamObjectVector<OVSPParagraphRun> list(&runs);
    stream.ReadObject(list);
    mParagraphRunVector = std::move(runs);
}

void OVSPParagraphDataMgr::Write(OVOStream& stream)
{
    std::erase_if(mParagraphRunVector, [](const OVSPParagraphRun& run) { return run.IsEmpty(); });
    OVStreamObjectVector<OVSPParagraphRun> list(&mParagraphRunVector);
    stream.WriteObject(list);
}
