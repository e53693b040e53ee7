#pragma once

class OVKey;

// Takes key strokes.
class OVKeyListener
{
public:
    OVKeyListener() = default;
    virtual ~OVKeyListener();

    virtual void KeyDown(const OVKey& key) = 0;

protected:
    OVKeyListener(const OVKeyListener&) = default;
    OVKeyListener& operator=(const OVKeyListener&) = default;
};
