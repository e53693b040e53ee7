/*
 * Routes the engine's messages about embedded items to the message handler of the text they belong
 * to. The callback reads the item's program type, finds the text from the document and asks its
 * handler whether it claims that type. Unclaimed items go to the engine's default procedure;
 * claimed ones go to Dispatch, which keeps the record locked while the handler works on it and
 * turns the handler's results into the engine's answer.
 */
#include "QuireEmbedCallback.h"

#include "OVEmbeddedRef.h"
#include "OVEmbeddedRefMsgHandler.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVQuireFactory.h"
#include "OVQuireGraphics.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "QuireConversions.h"
#include "QuireDrawRecord.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireMemory.h"

#include <algorithm>
#include <cmath>

namespace {

// The rectangle out of the graphics' scale (thousandths), corner by corner.
OVGenericRect<int> Unscaled(const OVGenericRect<int>& rect, int scale)
{
    // A scale of zero or less cannot be divided by, so the rectangle is returned unchanged, as it
    // is at actual size.
    if (scale <= 0 || scale == 1000)
        return rect;
    const auto unscale = [scale](int value) {
        return static_cast<int>(std::lround(static_cast<double>(value) * 1000.0 / scale));
    };
    // Min and max put the corners in order when a width or height is negative. Edges are unscaled
    // rather than sizes, so rectangles that share an edge still meet: at scale 2000, x 100 with
    // width 50 becomes 50 to 75, width 25.
    const int left = unscale(std::min(rect.mX, rect.mX + rect.mWidth));
    const int top = unscale(std::min(rect.mY, rect.mY + rect.mHeight));
    const int right = unscale(std::max(rect.mX, rect.mX + rect.mWidth));
    const int bottom = unscale(std::max(rect.mY, rect.mY + rect.mHeight));
    return {left, top, right - left, bottom - top};
}

// The program type of an item: only the program's own engine type carries a
// program object, and a block that does not read counts as none.
std::int32_t ProgramTypeOf(quire_memory_ref record, std::int32_t engineType)
{
    if (engineType != OVEmbeddedRef::kQuireEmbedType || !record)
        return 0;
    try {
        const auto* r = static_cast<const quire_embed_record*>(quire_lock_memory(record));
        OVEmbeddedRef ref(0, 0, 0);
        // The inner try exists to release the lock before giving up; the outer one covers a
        // failure of the lock itself. A record without data leaves the type at 0.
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
            const auto* line = reinterpret_cast<const quire_draw_record*>(parameter1);
            OVQuireFactory* factory = OVQuireFactory::Instance();
            OVGraphicsImp* imp = factory && line ? factory->CreateGraphics(document) : nullptr;
            if (!imp) {
                // Without the platform's graphics the engine draws the item.
                quire_unlock_memory(record);
                return quire_default_embed_proc(document, record, type, message, reference,
                                                parameter1, parameter2);
            }
            OVQuireGraphics graphics(imp);
            // A piece holds one style run, so an item's piece starts at it.
            const int offset = line->text_offset;
            OVGenericRect<int> rect = FromQuireRect(line->rect);
            if (programType == OVEmbeddedRef::kBaselineAligned) {
                // The top is moved so that the item's ascent sits on the line's baseline, while
                // the bottom edge stays put. With the baseline at 100, an ascent of 12 and a
                // rectangle from 80 to 110, the top becomes 88 and the height 22.
                const OVFontDesc font = text->GetFontDesc(OVRangeSpec(offset, offset + 2));
                const int top = line->base.v - graphics.GetFontMetrics(font).mAscent;
                rect = {rect.mX, top, rect.mWidth, rect.mY + rect.mHeight - top};
            }
            // The handler gets the rectangle in unscaled units, because the graphics applies its
            // own scale.
            handler->Draw(programType, offset, text, r, graphics,
                          Unscaled(rect, graphics.GetScale()));
            answer = 1;
            break;
        }
        case kQuireEmbedMsgMeasured: {
            void* context = reinterpret_cast<void*>(parameter1);
            // Both answers are fetched before the record is written, so if either call throws,
            // this code has not stored half a measurement.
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
            // The engine's own handling runs first and supplies the answer; the handler is told
            // afterwards and cannot change it.
            answer = quire_default_embed_proc(document, record, type, message, reference,
                                              parameter1, parameter2);
            handler->OnMouse(programType, text, r, reinterpret_cast<void*>(parameter1),
                             message == kQuireEmbedMsgMouseModified);
            break;
        case kQuireEmbedMsgDispose:
            handler->Dispose(programType, text, r);
            break;
        case kQuireEmbedMsgDuplicate:
            // The copy the engine made still points at the original's data:
            // it gets its own, so that disposing either frees only its own.
            answer = quire_default_embed_proc(document, record, type, message, reference,
                                              parameter1, parameter2);
            break;
        default:
            break;
        }
    } catch (...) {
        // An exception must not reach the engine, so a failed message is answered with 0 and the
        // record is still unlocked below.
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
    // A missing document gives no text and hence no handler, which leads to the default procedure.
    OVQuireText* text = document ? OVQuireText::FromDocument(document) : nullptr;
    OVEmbeddedRefMsgHandler* handler = text ? text->GetEmbeddedRefMsgHandler() : nullptr;
    bool claimed = false;
    if (type == OVEmbeddedRef::kQuireEmbedType && handler) {
        try {
            // An item of the program's engine type that has no readable object is offered as type
            // 0, so a handler must expect that value.
            claimed = handler->HandlesType(programType);
        } catch (...) {
            claimed = false;
        }
    }
    if (!claimed)
        return quire_default_embed_proc(document, record, type, message, reference, parameter1,
                                        parameter2);
    // A claim needs a handler, and a handler needs a text, so neither pointer is null from here
    // on.
    return Dispatch(document, record, type, message, reference, parameter1, parameter2, text,
                    handler, programType);
}
