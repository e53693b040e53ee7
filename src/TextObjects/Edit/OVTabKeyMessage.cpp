/*
 * Carries the Shift state of a Tab press under a fixed message name.
 */
#include "OVTabKeyMessage.h"

OVTabKeyMessage::OVTabKeyMessage(bool shiftDown) : mShiftDown(shiftDown) {}

OVTabKeyMessage::~OVTabKeyMessage() = default;

std::string OVTabKeyMessage::GetName() const
{
    return kName;
}
