#pragma once

class OVQuireText;

// Holds a text's view notices for a scope (see OVQuireText::HoldViewNotices):
// posted once each at its end, dropped when the scope is left by an
// exception, as a text that failed to read is shown to nobody.
class StViewNoticesHeld
{
public:
    explicit StViewNoticesHeld(OVQuireText* text);
    ~StViewNoticesHeld();

    StViewNoticesHeld(const StViewNoticesHeld&) = delete;
    StViewNoticesHeld& operator=(const StViewNoticesHeld&) = delete;

private:
    OVQuireText* mText;
    int mExceptions;
};
