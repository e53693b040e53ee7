#pragma once

#include <cstdint>

class OVQuireText;

// Keeps a text's caret hidden for a scope: the caret is taken off and the
// engine suppresses it until the hider goes, which restores the caret as it
// was and the suppression only if it set it. A scope left by an exception
// lifts the suppression but leaves the caret off: drawing it lays out its
// line, which may fail again while the exception is on its way.
class OVCaretHider
{
public:
    explicit OVCaretHider(OVQuireText& text);
    ~OVCaretHider();

    OVCaretHider(const OVCaretHider&) = delete;
    OVCaretHider& operator=(const OVCaretHider&) = delete;

private:
    OVQuireText& mText;
    // The engine caret state to go back to: shown or hidden.
    std::int16_t mCaretState;
    bool mWasSuppressed;
    int mExceptions;
};
