// Converter-format files, in the current and the older form, read into a
// new script.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVSPDocument.h"
#include "OVScribefillMgr.h"
#include "RTFAndConverterImport.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Comes before the first script is built, whose texts need the platform and engine.
    StartApplicationAndTexts();
    OVScribefillMgr::Install();
    OVSPDocument script(nullptr);
    // Outside RunReader, so a failure on this fixed text is not treated as one on an input.
    ImportConverterIntoScript(script, "INT. HOUSE\r\t\t\tJOHN\r\tHello.\r", "Seed.ocf");
    script.GetPageCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = TextOf(data, size);
    RunReader([&] {
        // Built anew for each input, so no imported text carries over.
        OVSPDocument script(nullptr);
        ImportConverterIntoScript(script, bytes, "Input.ocf");
        // The count is dropped; the call puts the imported text through page counting too.
        script.GetPageCount();
    });
    return 0;
}
