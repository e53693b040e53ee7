/*
 * Builds the message that carries a range to be checked again, with its sender and value. Both
 * constructors fill the same three members, which have no setters, so receivers see what was given
 * at the start.
 */
#include "OVSpellingInvalidateRangeMessage.h"

namespace {

// A position wins over the two offsets, which are then ignored; with a null position they are used
// as they stand.
OVRangeSpec MakeRange(std::int32_t start, std::int32_t end, const OVTextPosition* position)
{
    return position != nullptr ? OVRangeSpec(position) : OVRangeSpec(start, end);
}

} // namespace

OVSpellingInvalidateRangeMessage::OVSpellingInvalidateRangeMessage(const OVRangeSpec& range,
                                                                   std::int32_t value,
                                                                   OVSpellCheck* sender)
    : mSender(sender), mRange(range), mValue(value)
{}

OVSpellingInvalidateRangeMessage::OVSpellingInvalidateRangeMessage(std::int32_t start,
                                                                   std::int32_t end,
                                                                   const OVTextPosition* position,
                                                                   std::int32_t value,
                                                                   OVSpellCheck* sender)
    : mSender(sender), mRange(MakeRange(start, end, position)), mValue(value)
{}

std::string OVSpellingInvalidateRangeMessage::GetName() const
{
    return kName;
}
