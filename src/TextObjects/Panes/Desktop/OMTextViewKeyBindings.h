#pragma once

#include <Qt>

#include <optional>

// The editing action the Mac keyboard binds to a key that types no text, as
// the key and modifiers a text view gives its pane (Command is Ctrl, Option
// is Alt).
struct OMTextViewKeyAction
{
    int mKeyId = 0;
    // OMQuireTextView's modifier flags; none sends the key on the plain
    // entry.
    unsigned mFlags = 0;
    // A platform key code the key carries on the plain entry, -1 for the
    // key's own; the pane reads Shift from the Shift key's code.
    int mPlatformKeyCode = -1;
    // The view asks to be drawn again afterwards.
    bool mRedraw = false;
};

// The action of a Qt key with the modifiers (only Shift, Alt and Ctrl
// count); none for a key without one.
std::optional<OMTextViewKeyAction> FindTextViewKeyAction(int qtKey,
                                                         Qt::KeyboardModifiers modifiers);
