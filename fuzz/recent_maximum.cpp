// The number of recent documents as the preference value "RcnT" holds it:
// one framed object read into the recent-documents manager, which must keep
// a maximum the menu can use, then written back as the store would. No
// store, controller or preference keys are installed, so the manager reads
// and writes nothing else.

#include "FuzzSupport.h"
#include "OMRecentOpenedMgr.h"
#include "OVIStream.h"
#include "OVOStream.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OMRecentOpenedMgr manager;
        OVIStream stream(*memory);
        stream.ReadObject(manager);
        if (manager.GetMaximum() < 1 || manager.GetMaximum() > OMRecentOpenedMgr::kLargestMaximum)
            std::abort();
        OVMemObject written(0, 8);
        OVOStream writer(written);
        writer.WriteObject(manager);
    });
    return 0;
}
