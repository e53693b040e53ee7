// The script scrap under "PAG5", which any program may put on the clipboard:
// pasted into a new script the way the Paste command pastes it (the kind,
// then the scrap with its elements, speaker, notes and scene runs, then the
// text put in with its breaks, elements and notes), and a scrap read alone
// and written back.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPScrapText.h"
#include "OVSPText.h"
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
        OVSPDocument document(nullptr);
        OVSPText& text = *document.GetSPText();
        text.ReplaceText("INT. HALL - DAY\rTom waits.\r", OVRangeSpec(0, text.GetTextLength()),
                         false, false);
        text.PasteMemory(*memory, OVRangeSpec(20, 20));
    });
    RunReader([&] { ReadScrapAndWriteBack<OVSPScrapText>(*memory); });
    return 0;
}
