/*
 * Hides a text's caret from construction to destruction, using the engine's cursor state together
 * with a suppression bit in its extended attributes.
 */
#include "OVCaretHider.h"

#include "OVQuireText.h"
#include "QuireCaret.h"
#include "QuireDocuments.h"
#include "QuireSelection.h"

#include <exception>

// The shown state is read in the initializer list because the body then hides the caret.
OVCaretHider::OVCaretHider(OVQuireText& text)
    : mText(text),
      mCaretState(quire_is_caret_shown(text.GetQuireRef()) ? kQuireCaretShow : kQuireCaretHide),
      mWasSuppressed(false), mExceptions(std::uncaught_exceptions())
{
    quire_document_ref document = mText.GetQuireRef();
    quire_set_cursor_state(document, kQuireCaretHide);
    const std::uint32_t attributes = quire_get_extended_attributes(document);
    mWasSuppressed = (attributes & kQuireCaretSuppressed) != 0;
    quire_set_extended_attributes(document, attributes | kQuireCaretSuppressed);
}

OVCaretHider::~OVCaretHider()
{
    quire_document_ref document = mText.GetQuireRef();
    // In nested hiders the inner one finds the bit already set and leaves it for the outer one to
    // clear.
    if (!mWasSuppressed)
        quire_set_extended_attributes(document, quire_get_extended_attributes(document) &
                                                    ~kQuireCaretSuppressed);
    // Comparing with the count at construction tells a new exception from one already unwinding
    // when the hider was made.
    if (std::uncaught_exceptions() > mExceptions)
        return;
    quire_set_cursor_state(document, mCaretState);
}
