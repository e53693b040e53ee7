#pragma once

#include "OVScriptEventParameter.h"

#include <cstdint>
#include <string>
#include <vector>

// A script-integration event, or the reply to one: its class and id (either
// may be missing from a request cut short) and its parameters in order. The
// readers coerce as the event's senders expect; a parameter that is missing
// or cannot be coerced reads as false and leaves the out value alone.
class OVScriptEvent
{
public:
    OVScriptEvent() = default;
    OVScriptEvent(std::uint32_t eventClass, std::uint32_t eventId);

    bool HasClass() const { return mHasClass; }
    bool HasId() const { return mHasId; }
    std::uint32_t GetClass() const { return mClass; }
    std::uint32_t GetId() const { return mId; }
    void SetClass(std::uint32_t eventClass);
    void SetId(std::uint32_t eventId);

    const std::vector<OVScriptEventParameter>& GetParameters() const { return mParameters; }
    // The first parameter of the keyword, or null.
    const OVScriptEventParameter* FindParameter(std::uint32_t keyword) const;
    // Appends; a second parameter of one keyword is kept but never read.
    void AddParameter(OVScriptEventParameter parameter);

    // "shor" of two bytes, or "long" of four within the short range.
    bool GetShort(std::uint32_t keyword, std::int16_t& value) const;
    // "TEXT" as it stands (Mac OS Roman), or "utf8" converted to Mac OS
    // Roman ("?" for what it lacks).
    bool GetText(std::uint32_t keyword, std::string& text) const;

    void PutShort(std::uint32_t keyword, std::int16_t value);
    void PutText(std::uint32_t keyword, const std::string& text);
    void PutNull(std::uint32_t keyword);

private:
    std::uint32_t mClass = 0;
    std::uint32_t mId = 0;
    bool mHasClass = false;
    bool mHasId = false;
    std::vector<OVScriptEventParameter> mParameters;
};
