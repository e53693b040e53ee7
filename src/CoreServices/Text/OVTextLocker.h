#pragma once

class OVTextInterface;

// Keeps a text locked, so that it does not redraw after each change, while a
// batch of edits runs.
class OVTextLocker
{
public:
    // Locks the text; update is the redraw flag of the unlock at the end.
    OVTextLocker(OVTextInterface* text, bool update);
    ~OVTextLocker();

    OVTextLocker(const OVTextLocker&) = delete;
    OVTextLocker& operator=(const OVTextLocker&) = delete;

    // Unlocks early with the given flag; later calls and the end do nothing.
    void Unlock(bool update);

private:
    OVTextInterface* mText;
    bool mUnlocked;
    bool mUpdate;
};
