/*
 * Carries the opening caption and a copy of the range, under the name that makes
 * OVProgressInterface call Start.
 */
#include "OVStartProgressMessage.h"

#include "OVProgressNotificationNames.h"

#include <utility>

namespace OVProgressMessages {

OVStartProgressMessage::OVStartProgressMessage(std::string text, const OVProgressRange& range)
    : mText(std::move(text)), mRange(range)
{}

OVStartProgressMessage::~OVStartProgressMessage() = default;

std::string OVStartProgressMessage::GetName() const
{
    return kStartProgress;
}

} // namespace OVProgressMessages
