/*
 * Carries one progress step: the amount and caption are fixed at construction, and its name is the
 * constant OVProgressInterface compares against.
 */
#include "OVIncrementProgressMessage.h"

#include "OVProgressNotificationNames.h"

#include <utility>

namespace OVProgressMessages {

OVIncrementProgressMessage::OVIncrementProgressMessage(int amount, std::string text)
    : mText(std::move(text)), mAmount(amount)
{}

OVIncrementProgressMessage::~OVIncrementProgressMessage() = default;

std::string OVIncrementProgressMessage::GetName() const
{
    return kIncrementProgress;
}

} // namespace OVProgressMessages
