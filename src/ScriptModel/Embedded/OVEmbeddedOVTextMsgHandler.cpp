/*
 * Answers the engine's messages for objects embedded in script texts: each message looks at the
 * item's type, deals with the types it knows and passes the rest to the base handler. No embedded
 * object outlives a message; drawing and measuring build one from the embed record, use it and
 * drop it. Measure and Draw put markers to the same hiding test, so the two must change together.
 * A single click selects the item, while a double click leaves an action on the text to run later.
 */
#include "OVEmbeddedOVTextMsgHandler.h"

#include "OVEditOmittedSceneAction.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVException.h"
#include "OVExpandDualDialogueAction.h"
#include "OVGraphics.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "QuireEmbedRecord.h"
#include "QuireMemory.h"
#include "QuireSelectionRecord.h"

#include <memory>

namespace {

// Script texts are the only texts that install this handler.
OVSPText& ScriptText(OVQuireText* text)
{
    // The cast is to a reference, so a text of another class throws std::bad_cast here; the text
    // must not be null.
    return dynamic_cast<OVSPText&>(*text);
}

bool OmittedScenesHidden(OVSPText& text)
{
    // A text without a note manager counts as showing its omitted scenes.
    const OVScriptNoteMgr* notes = text.GetScriptNoteMgr();
    return notes && notes->GetOmittedScenesHidden();
}

// The first of the item's two characters, from the offset the click hit.
std::int32_t ItemOffset(OVQuireText* text, void* info)
{
    const auto* hit = static_cast<const quire_selection_record*>(info);
    // Without a selection record the offset falls back to 0.
    const std::int32_t offset = hit ? hit->offset : 0;
    // A hit on the closing ']' steps back to the item's first character: for an item at 7 and 8, a
    // hit at 8 gives 7 and a hit at 7 stays 7. Testing offset > 0 first keeps the result from
    // falling below 0.
    return offset > 0 && text->GetCharAt(offset) == ']' ? offset - 1 : offset;
}

} // namespace

OVEmbeddedOVTextMsgHandler::~OVEmbeddedOVTextMsgHandler() = default;

bool OVEmbeddedOVTextMsgHandler::HandlesType(int type)
{
    switch (type) {
    // Of the messages here only Dispose has a case for the note anchor; Draw, OnMouse and Measure
    // leave it to the base handler.
    case OVEmbeddedRef::kScriptNoteAnchor:
    case OVEmbeddedRef::kDualDialogue:
    case OVEmbeddedRef::kOmittedScene:
        return true;
    default:
        return OVEmbeddedMsgHandler::HandlesType(type);
    }
}

void OVEmbeddedOVTextMsgHandler::Draw(int type, const int& offset, OVQuireText* text,
                                      quire_embed_record* record, OVGraphics& graphics,
                                      const OVGenericRect<int>& rect)
{
    if (type == OVEmbeddedRef::kOmittedScene) {
        OVSPText& script = ScriptText(text);
        if (OmittedScenesHidden(script))
            return;
        OVEmbeddedOmittedScene marker(record);
        // A marker read from a record starts with both colours black, so without these two calls
        // its triangle would not show against its box.
        marker.SetBackgroundColor(script.GetBackgroundColor());
        marker.SetTextColor(script.GetTextColor());
        marker.Draw(graphics, rect);
        return;
    }
    if (type == OVEmbeddedRef::kDualDialogue) {
        // The engine is drawing: a block that does not read draws nothing
        // rather than break off the drawing of the text.
        try {
            OVEmbeddedDualDialogue block(record, dynamic_cast<OVSPText*>(text));
            block.SetHostDocument(text->GetQuireRef());
            block.Draw(graphics, rect);
        } catch (const OVException&) {
        }
        return;
    }
    OVEmbeddedMsgHandler::Draw(type, offset, text, record, graphics, rect);
}

void OVEmbeddedOVTextMsgHandler::OnMouse(int type, OVQuireText* text, quire_embed_record* record,
                                         void* info, bool isDoubleClick)
{
    if (type != OVEmbeddedRef::kOmittedScene && type != OVEmbeddedRef::kDualDialogue) {
        OVEmbeddedMsgHandler::OnMouse(type, text, record, info, isDoubleClick);
        return;
    }
    const std::int32_t offset = ItemOffset(text, info);
    if (!isDoubleClick) {
        // Both characters of the item are selected together: an item at 7 gives the range 7 to 9.
        text->Select(OVRangeSpec(offset, offset + 2), true);
        return;
    }
    OVSPText* script = &ScriptText(text);
    if (type == OVEmbeddedRef::kOmittedScene)
        text->SetMouseAction(std::make_unique<OVEditOmittedSceneAction>(script, offset));
    else
        text->SetMouseAction(std::make_unique<OVExpandDualDialogueAction>(script, offset));
}

OVGenericDimension<int> OVEmbeddedOVTextMsgHandler::Measure(int type, OVQuireText* text,
                                                            quire_embed_record* record,
                                                            void* context)
{
    if (type != OVEmbeddedRef::kOmittedScene && type != OVEmbeddedRef::kDualDialogue)
        return OVEmbeddedMsgHandler::Measure(type, text, record, context);
    OVSPText& script = ScriptText(text);
    OVGraphics graphics = script.GetGraphics();
    if (type == OVEmbeddedRef::kDualDialogue) {
        // The item keeps the height the block was inserted with; a block
        // that does not read takes no width.
        std::int32_t width = 0;
        try {
            OVEmbeddedDualDialogue block(record, &script);
            width = block.GetSize(graphics).mWidth;
        } catch (const OVException&) {
        }
        // The block's own height is dropped in favour of the record's; without a record the height
        // is 0.
        return {width, record ? record->height : 0};
    }
    // The hiding test matches the one in Draw: a size given here for a marker that is not drawn
    // would leave a gap in the line.
    if (script.IsPrinting() || OmittedScenesHidden(script))
        return {0, 0};
    OVEmbeddedOmittedScene marker(record);
    return marker.GetSize(graphics);
}

void OVEmbeddedOVTextMsgHandler::Dispose(int type, OVQuireText* text, quire_embed_record* record)
{
    switch (type) {
    case OVEmbeddedRef::kScriptNoteAnchor:
    case OVEmbeddedRef::kDualDialogue:
    case OVEmbeddedRef::kOmittedScene:
        if (record && record->data) {
            quire_dispose_memory(reinterpret_cast<quire_memory_ref>(record->data));
            // The record holds the memory handle as a number, with 0 for no data. Clearing it
            // after the release makes a second Dispose of the same record do nothing instead of
            // freeing the block twice.
            record->data = 0;
            record->data_size = 0;
        }
        return;
    default:
        OVEmbeddedMsgHandler::Dispose(type, text, record);
    }
}
