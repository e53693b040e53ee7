#pragma once

#include "OVMessage.h"
#include "OVRangeSpec.h"

#include <cstdint>
#include <string>

class OVSpellCheck;
class OVTextPosition;

// Tells the automatic spell checkers of a text to check a range again. The
// text's spell manager posts it with the text as sender; a checker takes
// the range when the message comes from its own text.
class OVSpellingInvalidateRangeMessage : public OVMessage
{
public:
    static constexpr const char* kName = "Invalidate Range";

    // The range is kept as a plain range, so pass one already resolved
    // against the text. The sender is not owned. The value travels
    // unchanged (the priority of the checking).
    OVSpellingInvalidateRangeMessage(const OVRangeSpec& range, std::int32_t value,
                                     OVSpellCheck* sender);
    // A fixed range, or the empty range at the position when there is one.
    OVSpellingInvalidateRangeMessage(std::int32_t start, std::int32_t end,
                                     const OVTextPosition* position, std::int32_t value,
                                     OVSpellCheck* sender);

    std::string GetName() const override;

    OVSpellCheck* GetSender() const { return mSender; }
    OVRangeSpec GetRange() const { return mRange; }
    std::int32_t GetValue() const { return mValue; }

private:
    OVSpellCheck* mSender;
    OVRangeSpec mRange;
    std::int32_t mValue;
};
