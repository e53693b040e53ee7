// RTF read straight into a text document and into a script, and as plain
// text followed by the plain-text importer into a script.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVRTDocument.h"
#include "OVRTFImportObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "RTFAndConverterImport.h"
#include "TextPlatformSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    OVScribefillMgr::Install();
    // One import first, so that what the platform makes once per process is
    // there before the first input and not taken for a leak of it.
    OVSPDocument script(nullptr);
    ImportRTFIntoScript(script, "{\\rtf1 INT. HOUSE - DAY\\par\\par JOHN\\par Hello.}", "Seed.rtf");
    script.GetPageCount();
    OVRTDocument text(nullptr);
    ImportRTFIntoText(text, "{\\rtf1 {\\b Hello}}", "Seed.rtf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = TextOf(data, size);
    RunReader([&] {
        OVRTDocument text(nullptr);
        ImportRTFIntoText(text, bytes, "Input.rtf");
    });
    RunReader([&] {
        OVSPDocument script(nullptr);
        OVMemObject memory(0, 1024);
        if (!bytes.empty())
            memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        memory.SetPosition(0);
        OVIStream stream(memory);
        OVRTFImportObject importer(script.GetSPText(), &stream, "Input.rtf");
        importer.Import();
    });
    RunReader([&] {
        OVSPDocument script(nullptr);
        ImportRTFIntoScript(script, bytes, "Input.rtf");
        script.GetPageCount();
    });
    return 0;
}
