#pragma once

#include "OVObserver.h"
#include "OVProgressRange.h"

#include <string>

// A progress display. From construction to destruction it observes the
// "Start Progress", "Increment Progress" and "Stop Progress" notifications
// of every sender and updates itself from them.
class OVProgressInterface : public OVObserver
{
public:
    OVProgressInterface();
    ~OVProgressInterface() override;

    OVProgressInterface(const OVProgressInterface&) = delete;
    OVProgressInterface& operator=(const OVProgressInterface&) = delete;

    void Notify(const OVNotification& notification) override;

    virtual void SetRange(const OVProgressRange& range) = 0;
    virtual void Increment(int amount) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetValue(int value) = 0;
    // Shows the work as complete.
    virtual void Finish();

    // Sets the range, then the caption.
    void Start(const std::string& text, const OVProgressRange& range);
};
