// The styled scrap under "PAG5", which any program may put on the clipboard:
// pasted into a text the way the Paste command pastes it (the kind, then the
// scrap of that kind with its text and state, then the text put in with its
// smart spacing), and a scrap read alone and written back.

#include "FuzzSupport.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVQuireScrapText.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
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
        OVQuireText target(nullptr, nullptr);
        const std::string text = "One two.\rThree";
        target.ReplaceText(text, OVRangeSpec(0, 0), false, false);
        target.PasteMemory(*memory, OVRangeSpec(5, 9));
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVQuireScrapText scrap;
        {
            OVIStream stream(*memory);
            stream.ReadObject(scrap);
        }
        // A scrap without text is never written: Write asserts on it.
        if (!scrap.GetText())
            return;
        OVMemObject written(0, 1024);
        OVOStream out(written);
        out.WriteObject(scrap);
    });
    return 0;
}
