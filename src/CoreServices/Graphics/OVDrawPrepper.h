#pragma once

class OVDrawPrepMgr;

// Keeps a manager's view ready for drawing for the duration of one engine
// call that may draw. Inactive, or without a manager, it does nothing.
class OVDrawPrepper
{
public:
    OVDrawPrepper(OVDrawPrepMgr* manager, bool active);
    ~OVDrawPrepper();

    OVDrawPrepper(const OVDrawPrepper&) = delete;
    OVDrawPrepper& operator=(const OVDrawPrepper&) = delete;

private:
    OVDrawPrepMgr* mManager;
    bool mActive;
};
