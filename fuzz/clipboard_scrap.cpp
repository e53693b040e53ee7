// The styled scrap under "PAG5", which any program may put on the clipboard:
// pasted into a text the way the Paste command pastes it (the kind, then the
// scrap of that kind with its text and state, then the text put in with its
// smart spacing), and a scrap read alone and written back.

#include "FuzzSupport.h"
#include "OVQuireScrapText.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "ScrapFuzzSupport.h"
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
    RunReader([&] { ReadScrapAndWriteBack<OVQuireScrapText>(*memory); });
    return 0;
}
