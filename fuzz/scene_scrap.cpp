// Whole scenes under "SCNE", which any program may put on the clipboard:
// read and pasted after the last scene of a new script the way Paste Scenes
// pastes them, and a scene scrap read alone and written back. The same bytes
// dropped on the cards of a three-scene script: the drop test at every
// index, then the scenes inserted where the first accepted index says.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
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
        OVSceneCopyScrap scrap;
        {
            OVIStream stream(*memory);
            stream.ReadObject(scrap);
        }
        OVSPDocument document(nullptr);
        OVSPText& text = *document.GetSPText();
        text.ReplaceText("INT. HALL - DAY\rTom waits.\rEXT. YARD - DAY\r",
                         OVRangeSpec(0, text.GetTextLength()), false, false);
        OVScript& script = *document.GetScript();
        script.RebuildScenes();
        script.PasteSceneScrap(scrap, script.GetSceneCount());
        script.RebuildScenes();
        OVMemObject written(0, 1024);
        OVOStream out(written);
        out.WriteObject(scrap);
    });
    RunReader([&] {
        memory->SetPosition(0);
        OVSceneCopyScrap dropped;
        {
            OVIStream stream(*memory);
            stream.ReadObject(dropped);
        }
        OVSPDocument document(nullptr);
        OVSPText& text = *document.GetSPText();
        text.ReplaceText("INT. HALL - DAY\rTom waits.\rEXT. YARD - DAY\rRain.\rINT. ROOF - NIGHT\r",
                         OVRangeSpec(0, text.GetTextLength()), false, false);
        OVScript& script = *document.GetScript();
        script.RebuildScenes();
        const int count = script.GetSceneCount();
        for (int index = -1; index <= count + 1; ++index) {
            const bool fromHere = dropped.IsFromScript(&script);
            if (!dropped.CanDropAt(&script, count, index, fromHere))
                continue;
            script.PasteSceneScrap(dropped, index);
            script.RebuildScenes();
            break;
        }
    });
    return 0;
}
