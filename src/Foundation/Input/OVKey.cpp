/*
 * Settles on one key id from a character with a key code, a bare id or a name, and answers
 * questions about the key's kind from that id. OVKeyMap does the matching; for a named key given
 * by id or by name, FillFromId then reads the character and key code back from the map. The
 * character decides comparisons and the name only for character keys.
 */
#include "OVKey.h"

#include "OVKeyMap.h"
#include "OVMacRoman.h"

namespace {

// Printable from the program's own character table, so the answer does not
// follow the process locale; every byte of the high half is printable.
bool IsPrintable(unsigned char c)
{
    return OVMacRoman::IsAlnum(c) || OVMacRoman::IsPunct(c) || (OVMacRoman::IsSpace(c) && c >= ' ');
}

bool IsInRange(int id, int first, int last)
{
    // An id below first wraps to a huge unsigned value, so one comparison checks both ends:
    // 0x1FFFF against 0x20000 gives 0xFFFFFFFF, far above 3.
    return static_cast<unsigned>(id - first) <= static_cast<unsigned>(last - first);
}

} // namespace

OVKey::OVKey(int character, int platformKeyCode)
    : mId(OVKeyMap::kCharacterKeyId), mChar(character), mPlatformKeyCode(platformKeyCode)
{
    const auto c = static_cast<unsigned char>(character);
    // Digits stay character keys unless they come from the keypad, whose
    // codes the key map holds.
    if (IsPrintable(c) && c != '\t' && !OVMacRoman::IsDigit(c))
        return;
    // '5' with key code 87 becomes Num5; with a code the map does not pair with '5', it stays a
    // character key.
    mId = OVKeyMap::Instance().Lookup(character, platformKeyCode);
}

OVKey::OVKey(int keyId) : mId(keyId), mChar(0), mPlatformKeyCode(0)
{
    FillFromId();
}

OVKey::OVKey(const std::string& name)
    : mId(OVKeyMap::Instance().GetId(name)), mChar(0), mPlatformKeyCode(0)
{
    // An unknown name got kCharacterKeyId, which has no name in the map, so an empty answer here
    // means plain text.
    if (OVKeyMap::Instance().GetName(mId).empty())
        mChar = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
    else
        FillFromId();
}

void OVKey::FillFromId()
{
    const int combined = OVKeyMap::Instance().GetKeyFor(mId);
    // Undoes OVKeyMap::Combine: Enter's 0x24000D splits into character 0x0D and key code 36.
    mChar = combined & 0xFFFF;
    mPlatformKeyCode = combined >> 16;
}

int OVKey::GetChar() const
{
    return static_cast<signed char>(mChar);
}

int OVKey::GetPlatformKeyCode() const
{
    return static_cast<signed char>(mPlatformKeyCode);
}

bool OVKey::IsCharacterKey() const
{
    return mId == OVKeyMap::kCharacterKeyId;
}

bool OVKey::IsArrowKey() const
{
    return IsInRange(mId, kFirstArrowKey, kFirstArrowKey + 3);
}

bool OVKey::IsPageKey() const
{
    return IsInRange(mId, kFirstPageKey, kFirstPageKey + 3);
}

bool OVKey::IsFunctionKey() const
{
    return IsInRange(mId, kFirstFunctionKey, kFirstFunctionKey + 14);
}

bool OVKey::IsEqual(const OVKey& other) const
{
    if (IsCharacterKey() && (mChar & 0xFF) == '\r' && other.mId == kEnterKey)
        return true;
    if (mId != other.mId)
        return false;
    // Only the low bytes count, so -23 and 0xE9 are the same character; the key code plays no
    // part.
    return !IsCharacterKey() || (mChar & 0xFF) == (other.mChar & 0xFF);
}

std::string OVKey::GetName() const
{
    if (IsCharacterKey())
        return std::string(1, static_cast<char>(mChar));
    return OVKeyMap::Instance().GetName(mId);
}
