// The rich-text document's binary image: the read test the document
// factory runs first, which must answer for any bytes without throwing,
// then the document's reader (signature, header, text, window state) into
// a new document, and the page count of what was read.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVIDataStream.h"
#include "OVRTDocument.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    {
        // Outside RunReader: an exception from the read test is a crash.
        OVIDataStream stream(*memory);
        OVRTDocument::CanRead(stream);
    }
    memory->SetPosition(0);
    RunReader([&] {
        OVRTDocument document(nullptr);
        OVIDataStream stream(*memory);
        document.Read(stream);
        document.GetPageCount();
    });
    return 0;
}
