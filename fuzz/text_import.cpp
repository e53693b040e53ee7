// Plain text opened as a script, with the Scribefill lists the importer
// teaches and asks installed as the program installs them, and opened as a
// text document through the cleaner; then the pages of the script.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVScribefillMgr.h"
#include "PlainTextImport.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    OVScribefillMgr::Install();
    // One import first, so that what the platform makes once per process is
    // there before the first input and not taken for a leak of it.
    OVSPDocument script(nullptr);
    ImportPlainTextIntoScript(script, "INT. HOUSE - DAY\n\nJOHN\nHello.\n", "Seed.txt");
    script.GetPageCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = TextOf(data, size);
    RunReader([&] {
        OVSPDocument script(nullptr);
        ImportPlainTextIntoScript(script, bytes, "Input.txt");
        script.GetPageCount();
    });
    RunReader([&] {
        OVRTDocument text(nullptr);
        ImportPlainTextIntoText(text, bytes, "Input.txt");
    });
    return 0;
}
