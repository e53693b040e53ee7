#pragma once

#include "OVParagraphDataMgr.h"
#include "OVSPParagraphRun.h"
#include "OVStreamObject.h"

#include <vector>

// The script text's paragraph runs, stored with the script: the runs as one
// framed list.
class OVSPParagraphDataMgr : public OVParagraphDataMgr<OVSPParagraphRun>, public OVStreamObject
{
public:
    OVSPParagraphDataMgr();
    ~OVSPParagraphDataMgr() override;

    // Replaces the runs by the stored ones; with bad data the manager is
    // left without runs.
    void Read(OVIStream& stream) override;
    // Drops the runs that hold nothing first, for good.
    void Write(OVOStream& stream) override;

    // The runs as they stand, for a copy that can be put back later.
    const std::vector<OVSPParagraphRun>& GetRuns() const { return mParagraphRunVector; }
    // Replaces the runs by a copy taken earlier; existing runs take the
    // copy's values through the run assignment.
    void SetRuns(const std::vector<OVSPParagraphRun>& runs);
};
