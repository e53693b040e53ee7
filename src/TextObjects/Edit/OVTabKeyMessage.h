#pragma once

#include "OVMessage.h"

// Tab pressed in a small field: the field's owner moves to the next field,
// or to the one before with Shift.
class OVTabKeyMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Tab Key Received";

    explicit OVTabKeyMessage(bool shiftDown);
    ~OVTabKeyMessage() override;

    std::string GetName() const override;

    bool IsShiftDown() const { return mShiftDown; }

private:
    bool mShiftDown;
};
