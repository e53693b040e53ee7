#pragma once

// One key carried out: a pane's key-handler factory makes a handler for each
// key, the pane runs it once and deletes it.
class OVKeyHandler
{
public:
    OVKeyHandler() = default;
    virtual ~OVKeyHandler();

    OVKeyHandler(const OVKeyHandler&) = delete;
    OVKeyHandler& operator=(const OVKeyHandler&) = delete;

    // True when the key was handled; false when it had no effect here.
    virtual bool HandleKey() = 0;
};
