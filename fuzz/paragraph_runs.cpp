// The script's paragraph runs as the script file stores them: the run
// manager's framed list of runs, each run with its cast members up to the
// end of its frame, read from a saved document (OVIDataStream) and from a
// plain stream; the runs read are then queried and written back.

#include "AppSupport.h"
#include "FuzzSupport.h"
#include "OVIDataStream.h"
#include "OVOStream.h"
#include "OVSPParagraphDataMgr.h"

namespace {

void UseRuns(OVSPParagraphDataMgr& manager)
{
    for (int offset : {-1, 0, 1, 1 << 20}) {
        manager.GetRunIndex(offset, true);
        manager.GetRunIndex(offset, false);
        manager.FindRunAt(offset);
    }
    manager.GetRunsInRange({0, 1 << 20});
    if (OVSPParagraphRun* run = manager.GetRun(0)) {
        run->GetCharacterArc(" a\t");
        run->GetNonSpeakingCastMembers();
    }
    OVMemObject memory(0, 1024);
    OVOStream writer(memory);
    manager.Write(writer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVIDataStream stream(*memory);
        if (!stream.FindSignature())
            return;
        OVSPParagraphDataMgr manager;
        stream.ReadObject(manager);
        UseRuns(manager);
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVIStream stream(*memory);
        OVSPParagraphDataMgr manager;
        stream.ReadObject(manager);
        UseRuns(manager);
    });
    return 0;
}
