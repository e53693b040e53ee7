/*
 * Fills two maps from one constant table when the single instance is built, and answers lookups
 * from them afterwards. mIds leads from a combined character and key code to a key id, mNames from
 * the id to its name. The reverse questions, GetId and GetKeyFor, walk the maps in key order and
 * take the first match.
 */
#include "OVKeyMap.h"

namespace {

// One row per platform key; rows may share an id, and the function keys share a character, so
// their key codes tell them apart.
struct NamedKey
{
    const char* mName;
    int mId;
    int mPlatformKeyCode;
    int mCharacter;
};

// The character every function key reports.
constexpr int kFunctionKeyChar = 0x10;

// Mac virtual key codes and the characters those keys report. Return and the
// keypad's Enter are one key to the program; the keypad has no key code 90.
constexpr NamedKey kNamedKeys[] = {
    {"UpArrow", 0x20000, 126, 0x1E},
    {"DownArrow", 0x20001, 125, 0x1F},
    {"LeftArrow", 0x20002, 123, 0x1C},
    {"RightArrow", 0x20003, 124, 0x1D},
    {"Enter", 0x20004, 36, 0x0D},
    {"Enter", 0x20004, 76, 0x03},
    {"Delete", 0x20005, 51, 0x08},
    {"FwdDelete", 0x20006, 117, 0x7F},
    {"Tab", 0x20007, 48, 0x09},
    {"Esc", 0x20008, 53, 0x1B},
    {"Home", 0x20009, 115, 0x01},
    {"End", 0x2000A, 119, 0x04},
    {"PageUp", 0x2000B, 116, 0x0B},
    {"PageDown", 0x2000C, 121, 0x0C},
    {"F1", 0x2000D, 122, kFunctionKeyChar},
    {"F2", 0x2000E, 120, kFunctionKeyChar},
    {"F3", 0x2000F, 99, kFunctionKeyChar},
    {"F4", 0x20010, 118, kFunctionKeyChar},
    {"F5", 0x20011, 96, kFunctionKeyChar},
    {"F6", 0x20012, 97, kFunctionKeyChar},
    {"F7", 0x20013, 98, kFunctionKeyChar},
    {"F8", 0x20014, 100, kFunctionKeyChar},
    {"F9", 0x20015, 101, kFunctionKeyChar},
    {"F10", 0x20016, 109, kFunctionKeyChar},
    {"F11", 0x20017, 103, kFunctionKeyChar},
    {"F12", 0x20018, 111, kFunctionKeyChar},
    {"F13", 0x20019, 105, kFunctionKeyChar},
    {"F14", 0x2001A, 107, kFunctionKeyChar},
    {"F15", 0x2001B, 113, kFunctionKeyChar},
    {"Num0", 0x2001C, 82, '0'},
    {"Num1", 0x2001D, 83, '1'},
    {"Num2", 0x2001E, 84, '2'},
    {"Num3", 0x2001F, 85, '3'},
    {"Num4", 0x20020, 86, '4'},
    {"Num5", 0x20021, 87, '5'},
    {"Num6", 0x20022, 88, '6'},
    {"Num7", 0x20023, 89, '7'},
    {"Num8", 0x20024, 91, '8'},
    {"Num9", 0x20025, 92, '9'},
};

} // namespace

OVKeyMap& OVKeyMap::Instance()
{
    static OVKeyMap map;
    return map;
}

OVKeyMap::OVKeyMap()
{
    for (const NamedKey& key : kNamedKeys)
        Add(key.mName, key.mId, key.mPlatformKeyCode, key.mCharacter);
}

void OVKeyMap::Add(const char* name, int keyId, int platformKeyCode, int character)
{
    // The two Enter rows make two entries here but one in mNames, since they share an id and a
    // name.
    mIds[Combine(character, platformKeyCode)] = keyId;
    mNames[keyId] = name;
}

int OVKeyMap::Combine(int character, int platformKeyCode)
{
    // F1 gives 0x7A0010, from key code 122 and character 0x10. The masks keep a negative char from
    // spilling into the key code's bits: -1 counts as 0xFF.
    return (character & 0xFF) | ((platformKeyCode & 0xFF) << 16);
}

int OVKeyMap::Lookup(int character, int platformKeyCode) const
{
    const auto found = mIds.find(Combine(character, platformKeyCode));
    // Both parts must match: '1' with a key code other than 83 is not found and counts as a
    // character key.
    return found == mIds.end() ? kCharacterKeyId : found->second;
}

std::string OVKeyMap::GetName(int keyId) const
{
    const auto found = mNames.find(keyId);
    return found == mNames.end() ? std::string() : found->second;
}

int OVKeyMap::GetId(const std::string& name) const
{
    for (const auto& [id, keyName] : mNames) {
        if (keyName == name)
            return id;
    }
    return kCharacterKeyId;
}

int OVKeyMap::GetKeyFor(int keyId) const
{
    // The map is sorted by combined value, so Enter answers 0x24000D (Return, code 36) ahead of
    // 0x4C0003 (keypad, code 76).
    for (const auto& [combined, id] : mIds) {
        if (id == keyId)
            return combined;
    }
    return 0;
}
