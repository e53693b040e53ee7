/*
 * Feeds one key to the engine as a typed byte with Shift and Command as modifier bits, then
 * scrolls to the caret and shows it if the selection is empty.
 */
#include "OVQuireKeyHandler.h"

#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "QuireCaret.h"
#include "QuireInsertion.h"
#include "QuireSelection.h"

#include <cstdint>

OVQuireKeyHandler::OVQuireKeyHandler(OVQuireText* text, const OVKeyEvent& event)
    : mText(text), mEvent(event)
{}

OVQuireKeyHandler::~OVQuireKeyHandler() = default;

bool OVQuireKeyHandler::HandleKey()
{
    if (!mText)
        return true;
    std::int32_t modifiers = 0;
    if (mEvent.IsShiftDown())
        modifiers |= kShiftBit;
    if (mEvent.IsCommandDown())
        modifiers |= kCommandBit;
    const auto character = static_cast<std::uint8_t>(mEvent.GetKey().GetChar());
    quire_document_ref document = mText->GetQuireRef();
    quire_insert_text(document, &character, 1, -1, kQuireTypedInsert, modifiers,
                      mText->GetDrawMode(OVQuireText::kDrawBits));
    mText->ScrollToTypedCaret();
    const OVGenericRange<int> selection = mText->GetRange(OVSelectionRangeSpec());
    // Only an empty selection gets its caret shown; after a key that leaves 3 to 5 selected the
    // cursor state is left alone.
    if (selection.mStart >= selection.mEnd)
        quire_set_cursor_state(document, kQuireCaretShow);
    return true;
}
