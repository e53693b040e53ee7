// The script document's binary file: the read test the document factory
// runs first, which must answer for any bytes without throwing, then the
// document's reader (signature, also behind a leading block, header, script
// text, title page, window, security, page format and pane layout) into a
// new script document, and the pages of what was read.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVSPDocument.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    // A script written and read once, so that what the platform makes once
    // per process (its font database) is there before the first input and
    // not taken for a leak of it.
    OVMemObject memory(0, 1024);
    {
        OVSPDocument written(nullptr);
        OVODataStream stream(memory);
        written.Write(stream);
    }
    memory.SetPosition(0);
    OVSPDocument read(nullptr);
    OVIDataStream stream(memory);
    read.Read(stream);
    read.GetPageCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    {
        // Outside RunReader: an exception from the read test is a crash.
        OVIDataStream stream(*memory);
        OVSPDocument::CanRead(stream);
    }
    memory->SetPosition(0);
    RunReader([&] {
        OVSPDocument document(nullptr);
        OVIDataStream stream(*memory);
        document.Read(stream);
        document.GetPageCount();
    });
    return 0;
}
