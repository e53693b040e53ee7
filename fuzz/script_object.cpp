// The script object's readers: a script text read into a real script, whose
// element list, MORE and CONT'D settings and deletion places the bundle
// fills, and the scene information block alone.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVIDataStream.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVScript script;
        OVIDataStream stream(*memory);
        stream.ReadObject(*script.GetText());
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVScript script;
        OVIDataStream stream(*memory);
        script.ReadSceneInfo(stream);
    });
    return 0;
}
