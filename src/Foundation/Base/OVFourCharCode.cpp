#include "OVFourCharCode.h"

#include <cstdint>

namespace {

constexpr std::string::size_type kCodeLength = 4;

// Each character counts as an unsigned byte, so a byte of 0x80 or above
// cannot spill its sign into the bytes above it.
int PackCode(const std::string& text)
{
    std::uint32_t code = 0;
    for (std::string::size_type i = 0; i < kCodeLength; ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        code = (code << 8) | c;
    }
    return static_cast<int>(code);
}

} // namespace

OVFourCharCode::OVFourCharCode(const std::string& text)
    : mText(text.substr(0, kCodeLength)), mCode(PackCode(mText))
{}

OVFourCharCode::OVFourCharCode(int code) : mCode(code) {}

int OVFourCharCode::GetCode() const
{
    return mCode;
}

std::string OVFourCharCode::ToString() const
{
    return mText.empty() ? std::to_string(mCode) : mText;
}

bool OVFourCharCode::operator==(const OVFourCharCode& other) const
{
    return mText == other.mText && mCode == other.mCode;
}

bool OVFourCharCode::operator!=(const OVFourCharCode& other) const
{
    return !(*this == other);
}

bool OVFourCharCode::operator<(const OVFourCharCode& other) const
{
    return mCode < other.mCode;
}
