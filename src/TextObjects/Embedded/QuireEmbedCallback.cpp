#include "QuireEmbedCallback.h"

#include "OVEmbeddedRef.h"
#include "OVEmbeddedRefMsgHandler.h"
#include "OVGraphics.h"
#include "OVQuireText.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireMemory.h"

namespace {

// The program type of an item: only the program's own engine type carries a
// program object, and a block that does not read counts as none.
std::int32_t ProgramTypeOf(quire_memory_ref record, std::int32_t engineType)
{
    if (engineType != OVEmbeddedRef::kQuireEmbedType || !record)
        return 0;
    try {
        const auto* r = static_cast<const quire_embed_record*>(quire_lock_memory(record));
        OVEmbeddedRef ref(0, 0, 0);
        try {
            ref.ReadFromEmbedRecord(r);
        } catch (...) {
            quire_unlock_memory(record);
            return 0;
        }
        quire_unlock_memory(record);
        return ref.GetType();
    } catch (...) {
        return 0;
    }
}

std::int32_t Dispatch(quire_document_ref document, quire_memory_ref record, std::int32_t type,
                      std::int32_t message, std::int32_t reference, std::intptr_t parameter1,
                      std::intptr_t parameter2, OVQuireText* text, OVEmbeddedRefMsgHandler* handler,
                      std::int32_t programType)
{
    auto* r = static_cast<quire_embed_record*>(quire_lock_memory(record));
    std::int32_t answer = 0;
    try {
        switch (message) {
        case kQuireEmbedMsgDraw: {
            // Drawing needs the engine graphics factory, which the text
            // does not offer yet: the engine draws the item meanwhile.
            quire_unlock_memory(record);
            return quire_default_embed_proc(document, record, type, message, reference, parameter1,
                                            parameter2);
        }
        case kQuireEmbedMsgMeasured: {
            void* context = reinterpret_cast<void*>(parameter1);
            const OVGenericDimension<int> size = handler->Measure(programType, text, r, context);
            const int descent = handler->GetDescent(text, r, context);
            r->width = size.mWidth;
            r->height = size.mHeight;
            r->descent = descent;
            answer = 1;
            break;
        }
        case kQuireEmbedMsgMouseDown:
        case kQuireEmbedMsgMouseModified:
            answer = quire_default_embed_proc(document, record, type, message, reference,
                                              parameter1, parameter2);
            handler->OnMouse(programType, text, r, reinterpret_cast<void*>(parameter1),
                             message == kQuireEmbedMsgMouseModified);
            break;
        case kQuireEmbedMsgDispose:
            handler->Dispose(programType, text, r);
            break;
        default:
            break;
        }
    } catch (...) {
        answer = 0;
    }
    quire_unlock_memory(record);
    return answer;
}

} // namespace

std::int32_t QuireEmbedCallback(quire_document_ref document, quire_memory_ref record,
                                std::int32_t type, std::int32_t message, std::int32_t reference,
                                std::intptr_t parameter1, std::intptr_t parameter2)
{
    const std::int32_t programType = ProgramTypeOf(record, type);
    OVQuireText* text = document ? OVQuireText::FromDocument(document) : nullptr;
    OVEmbeddedRefMsgHandler* handler = text ? text->GetEmbeddedRefMsgHandler() : nullptr;
    bool claimed = false;
    if (type == OVEmbeddedRef::kQuireEmbedType && handler) {
        try {
            claimed = handler->HandlesType(programType);
        } catch (...) {
            claimed = false;
        }
    }
    if (!claimed)
        return quire_default_embed_proc(document, record, type, message, reference, parameter1,
                                        parameter2);
    return Dispatch(document, record, type, message, reference, parameter1, parameter2, text,
                    handler, programType);
}
