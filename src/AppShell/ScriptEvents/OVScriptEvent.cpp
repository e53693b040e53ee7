/*
 * Holds an event's class, id and ordered parameters, and converts between parameter bytes and C++
 * values. Numbers are stored big-endian, whatever the machine's own order. The Put methods append
 * without looking for the keyword, while the getters use the first match, so a repeated keyword
 * keeps its first value for them. A getter that returns false leaves the caller's variable
 * unchanged.
 */
#include "OVScriptEvent.h"

#include "OVMacRoman.h"
#include "ScriptEventCodes.h"

#include <limits>
#include <utility>

namespace {

// The caller must make sure there are at least four bytes. The bytes 00 00 01 2C give 300; the
// unsigned cast keeps a byte such as 0x80 from being sign-extended over the bits already gathered.
std::uint32_t ScriptEventBigEndianAt(const std::string& bytes)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    return value;
}

} // namespace

OVScriptEvent::OVScriptEvent(std::uint32_t eventClass, std::uint32_t eventId)
    : mClass(eventClass), mId(eventId), mHasClass(true), mHasId(true)
{}

void OVScriptEvent::SetClass(std::uint32_t eventClass)
{
    mClass = eventClass;
    // The flag tells whether a class was given, so 0 remains usable as a class value.
    mHasClass = true;
}

void OVScriptEvent::SetId(std::uint32_t eventId)
{
    mId = eventId;
    mHasId = true;
}

// The pointer leads into the vector, so adding a parameter can invalidate it.
const OVScriptEventParameter* OVScriptEvent::FindParameter(std::uint32_t keyword) const
{
    for (const OVScriptEventParameter& parameter : mParameters)
        if (parameter.mKeyword == keyword)
            return &parameter;
    return nullptr;
}

void OVScriptEvent::AddParameter(OVScriptEventParameter parameter)
{
    mParameters.push_back(std::move(parameter));
}

bool OVScriptEvent::GetShort(std::uint32_t keyword, std::int16_t& value) const
{
    const OVScriptEventParameter* parameter = FindParameter(keyword);
    if (!parameter)
        return false;
    if (parameter->mType == kScriptEventTypeShort && parameter->mBytes.size() == 2) {
        const auto high = static_cast<unsigned char>(parameter->mBytes[0]);
        const auto low = static_cast<unsigned char>(parameter->mBytes[1]);
        // Going through 16 unsigned bits restores the sign: FF FE is 65534 and becomes -2.
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>((high << 8) | low));
        return true;
    }
    if (parameter->mType == kScriptEventTypeLong && parameter->mBytes.size() == 4) {
        const auto wide = static_cast<std::int32_t>(ScriptEventBigEndianAt(parameter->mBytes));
        // A long is accepted only if it fits: 300 is returned, while 40000 is refused instead of
        // wrapping to -25536.
        if (wide < std::numeric_limits<std::int16_t>::min() ||
            wide > std::numeric_limits<std::int16_t>::max())
            return false;
        value = static_cast<std::int16_t>(wide);
        return true;
    }
    return false;
}

bool OVScriptEvent::GetText(std::uint32_t keyword, std::string& text) const
{
    const OVScriptEventParameter* parameter = FindParameter(keyword);
    if (!parameter)
        return false;
    if (parameter->mType == kScriptEventTypeText) {
        text = parameter->mBytes;
        return true;
    }
    if (parameter->mType == kScriptEventTypeUtf8) {
        text = OVMacRoman::FromUtf8(parameter->mBytes);
        return true;
    }
    return false;
}

void OVScriptEvent::PutShort(std::uint32_t keyword, std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    std::string bytes;
    bytes.push_back(static_cast<char>(bits >> 8));
    bytes.push_back(static_cast<char>(bits & 0xFF));
    AddParameter({keyword, kScriptEventTypeShort, std::move(bytes)});
}

void OVScriptEvent::PutText(std::uint32_t keyword, const std::string& text)
{
    // The bytes are stored unconverted, and GetText returns this type unconverted too, so text
    // comes back byte for byte.
    AddParameter({keyword, kScriptEventTypeText, text});
}

void OVScriptEvent::PutNull(std::uint32_t keyword)
{
    // FindParameter finds such a parameter, but GetShort and GetText both answer false for it.
    AddParameter({keyword, kScriptEventTypeNull, std::string()});
}
