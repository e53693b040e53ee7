// Version-4 scripts: the recognition the document's read runs first, which
// must answer for any bytes without throwing, then the reader into a new
// script document on no platform document (header, the engine's keyed
// records, the program's packed records converted as they come, the last
// step), and the pages of what was read.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FourFileReaderInstall.h"
#include "FuzzSupport.h"
#include "OVFourFileReader.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVSPDocument.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    InstallFourFileReader();
    // A script laid out once, so that what the platform makes once per
    // process (its font database) is there before the first input and not
    // taken for a leak of it.
    OVSPDocument script(nullptr);
    script.GetPageCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    bool taken = false;
    {
        // Outside RunReader: an exception from the recognition is a crash.
        OVIDataStream stream(*memory);
        taken = OVFourFileReader().CanRead(stream);
    }
    if (!taken)
        return 0;
    memory->SetPosition(0);
    RunReader([&] {
        OVSPDocument document(nullptr);
        OVIDataStream stream(*memory);
        document.Read(stream);
        document.GetPageCount();
    });
    return 0;
}
