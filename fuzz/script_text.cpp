// The script text's reader: the engine's keyed text, the text's and pages'
// settings, the script's data bundle with the script's elements, MORE and
// CONT'D settings and deletion places, then the scene information; and the
// bundle alone.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVIDataStream.h"
#include "ScriptTextSupport.h"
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
        FuzzScript script;
        OVIDataStream stream(*memory);
        stream.ReadObject(script.mText);
    });
    memory->SetPosition(0);
    RunReader([&] {
        FuzzScript script;
        OVIDataStream stream(*memory);
        stream.ReadObject(script.mText.GetTextData());
    });
    return 0;
}
