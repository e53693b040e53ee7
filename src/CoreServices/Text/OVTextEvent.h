#pragma once

#include "OVEvent.h"

#include <cstdint>

// What a text object tells its text listener after a change: flag bits that
// may be combined.
class OVTextEvent : public OVEvent
{
public:
    static constexpr std::int32_t kTextChanged = 1;
    static constexpr std::int32_t kSelectionMovedByArrow = 2;
    static constexpr std::int32_t kAppearanceChanged = 4;
    static constexpr std::int32_t kScrolled = 8;
    static constexpr std::int32_t kSelectionChanged = 64;

    // No modifier keys, stamped with the current ticks.
    explicit OVTextEvent(std::int32_t flags);
    ~OVTextEvent() override;

    OVTextEvent(const OVTextEvent&) = default;
    OVTextEvent& operator=(const OVTextEvent&) = default;

    std::int32_t GetFlags() const { return mFlags; }

private:
    std::int32_t mFlags;
};
