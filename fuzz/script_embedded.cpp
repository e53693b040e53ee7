// The script text's embedded objects as their engine items' data blocks
// hold them: the dual-dialogue block with its two columns, the omitted-scene
// marker with its text, and the older note anchor. Each is read as a framed
// object from a saved document (OVIDataStream) and from a plain stream, then
// written back; and the bytes are measured and disposed of as the data of an
// engine item, the way the script text's embedded-object handler meets them.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedOVTextMsgHandler.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVIDataStream.h"
#include "OVOStream.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireEngine.h"
#include "QuireMemory.h"
#include "ScriptTextSupport.h"
#include "TextPlatformSupport.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Each reader in turn, on the same bytes; the block and the anchor belong to
// the script's text.
std::vector<std::function<std::unique_ptr<OVEmbeddedRef>(OVSPText&)>> EmbeddedReaders()
{
    return {
        [](OVSPText& text) { return std::make_unique<OVEmbeddedDualDialogue>(&text); },
        [](OVSPText&) { return std::make_unique<OVEmbeddedOmittedScene>(); },
        [](OVSPText& text) { return std::make_unique<OVScriptNoteEmbeddedRef>(0, 0, &text); },
    };
}

void WriteEmbeddedBack(OVStreamObject& object)
{
    OVMemObject memory(0, 1024);
    OVOStream writer(memory);
    writer.WriteObject(object);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    FuzzScript script;
    for (const auto& make : EmbeddedReaders()) {
        memory->SetPosition(0);
        RunReader([&] {
            OVIDataStream stream(*memory);
            if (!stream.FindSignature())
                return;
            const std::unique_ptr<OVEmbeddedRef> object = make(script.mText);
            stream.ReadObject(*object);
            WriteEmbeddedBack(*object);
        });
        memory->SetPosition(0);
        RunReader([&] {
            OVIStream stream(*memory);
            const std::unique_ptr<OVEmbeddedRef> object = make(script.mText);
            stream.ReadObject(*object);
            WriteEmbeddedBack(*object);
        });
    }

    // As an item's data: the handler measures it whatever its type says and
    // frees it.
    if (size == 0 || size > (1 << 20))
        return 0;
    quire_memory_ref item =
        quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, data,
                            static_cast<std::int32_t>(size), 0, 0x150000, 0, false);
    auto* record = static_cast<quire_embed_record*>(quire_lock_memory(item));
    OVEmbeddedOVTextMsgHandler handler;
    for (const int type : {OVEmbeddedRef::kDualDialogue, OVEmbeddedRef::kOmittedScene})
        RunReader([&] { handler.Measure(type, &script.mText, record, nullptr); });
    handler.Dispose(OVEmbeddedRef::kDualDialogue, &script.mText, record);
    quire_unlock_memory(item);
    quire_dispose_embed_ref(item);
    return 0;
}
