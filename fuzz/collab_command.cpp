// "command" packets of a live session replayed on a shared script text, as
// a writer without control receives them: the sender's selection, then the
// token in its frame. Whatever the bytes, the text stays usable.

#include "AppSupport.h"
#include "FuzzSupport.h"
#include "OVCollabController.h"
#include "OVCollabPacket.h"
#include "OVRangeSpec.h"
#include "ScriptTextSupport.h"
#include "TextPlatformSupport.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzScript script;
    script.mText.ReplaceText("INT. HOUSE - DAY\rHe waits.\r", OVRangeSpec(0, 0), false, false);
    OVCollabController controller;
    controller.GetDelegate().AttachText(&script.mText);
    controller.MarkSharedForTests();
    RunReader([&] {
        controller.GetDelegate().HandlePacket(
            OVCollabPacket(kCollabCommand, TextOf(data, size), kCollabKindOthers));
    });
    if (controller.GetDelegate().IsApplying())
        std::abort();
    controller.GetDelegate().AttachText(nullptr);
    if (script.mText.GetCommandDelegate() != nullptr)
        std::abort();
    // The text still takes an edit.
    script.mText.InsertText("x");
    return 0;
}
