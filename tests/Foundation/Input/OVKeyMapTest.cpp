/*
 * Checks the OVKeyMap table that ties a Mac character and key code to a key id and a name. One
 * list of expected rows is run through each direction of lookup, and then through the OVKey
 * constructors that take an id, a name, or a character with its code. The remaining tests cover
 * two keys sharing one id, and what comes back for unknown input: kCharacterKeyId for an id, an
 * empty name, or 0 for a combined value.
 */
#include "OVKeyMap.h"
#include "OVKey.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Row
{
    const char* mName;
    int mId;
    // Needed beside the character, because F1 to F15 all report 0x10 and differ only in this code.
    int mCode;
    int mChar;
};

// Every named key, as a Mac keyboard reports it.
constexpr Row kRows[] = {
    {"UpArrow", 0x20000, 126, 0x1E},   {"DownArrow", 0x20001, 125, 0x1F},
    {"LeftArrow", 0x20002, 123, 0x1C}, {"RightArrow", 0x20003, 124, 0x1D},
    {"Enter", 0x20004, 36, 0x0D},      {"Delete", 0x20005, 51, 0x08},
    {"FwdDelete", 0x20006, 117, 0x7F}, {"Tab", 0x20007, 48, 0x09},
    {"Esc", 0x20008, 53, 0x1B},        {"Home", 0x20009, 115, 0x01},
    {"End", 0x2000A, 119, 0x04},       {"PageUp", 0x2000B, 116, 0x0B},
    {"PageDown", 0x2000C, 121, 0x0C},  {"F1", 0x2000D, 122, 0x10},
    {"F2", 0x2000E, 120, 0x10},        {"F3", 0x2000F, 99, 0x10},
    {"F4", 0x20010, 118, 0x10},        {"F5", 0x20011, 96, 0x10},
    {"F6", 0x20012, 97, 0x10},         {"F7", 0x20013, 98, 0x10},
    {"F8", 0x20014, 100, 0x10},        {"F9", 0x20015, 101, 0x10},
    {"F10", 0x20016, 109, 0x10},       {"F11", 0x20017, 103, 0x10},
    {"F12", 0x20018, 111, 0x10},       {"F13", 0x20019, 105, 0x10},
    {"F14", 0x2001A, 107, 0x10},       {"F15", 0x2001B, 113, 0x10},
    {"Num0", 0x2001C, 82, '0'},        {"Num1", 0x2001D, 83, '1'},
    {"Num2", 0x2001E, 84, '2'},        {"Num3", 0x2001F, 85, '3'},
    {"Num4", 0x20020, 86, '4'},        {"Num5", 0x20021, 87, '5'},
    {"Num6", 0x20022, 88, '6'},        {"Num7", 0x20023, 89, '7'},
    {"Num8", 0x20024, 91, '8'},        {"Num9", 0x20025, 92, '9'},
};

TEST(OVKeyMapTest, EveryNamedKey)
{
    const OVKeyMap& map = OVKeyMap::Instance();
    // 13 editing and arrow keys, 15 function keys and 10 keypad digits. Adding a named key means
    // changing this count and the one at the end.
    EXPECT_EQ(std::size(kRows), 38u);
    std::set<int> ids;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.mName);
        ids.insert(row.mId);
        EXPECT_EQ(map.Lookup(row.mChar, row.mCode), row.mId);
        EXPECT_EQ(map.GetName(row.mId), row.mName);
        EXPECT_EQ(map.GetId(row.mName), row.mId);
        // The character fills the low 16 bits and the key code sits above it: UpArrow is 0x1E with
        // 126, or 0x7E, giving 0x7E001E.
        EXPECT_EQ(map.GetKeyFor(row.mId), row.mChar | (row.mCode << 16));

        const OVKey byId(row.mId);
        EXPECT_EQ(byId.GetChar(), row.mChar);
        EXPECT_EQ(byId.GetPlatformKeyCode(), row.mCode);
        const OVKey byName(row.mName);
        EXPECT_EQ(byName.GetId(), row.mId);
        EXPECT_EQ(byName.GetName(), row.mName);
        const OVKey typed(row.mChar, row.mCode);
        EXPECT_EQ(typed.GetId(), row.mId);
        EXPECT_FALSE(typed.IsCharacterKey());
    }
    // A set drops duplicates, so a smaller size means that two rows share an id.
    EXPECT_EQ(ids.size(), 38u);
}

TEST(OVKeyMapTest, KeypadEnterIsEnterToo)
{
    const OVKeyMap& map = OVKeyMap::Instance();
    // The keypad's Enter has its own character and code but leads to the same id as Return, so
    // going back from the id has to pick one of the two.
    EXPECT_EQ(map.Lookup(0x03, 76), 0x20004);
    EXPECT_EQ(map.Lookup(0x0D, 36), 0x20004);
    // The lower combined value comes first: Return.
    EXPECT_EQ(map.GetKeyFor(0x20004), 0x0D | (36 << 16));
}

TEST(OVKeyMapTest, UnknownKeysAndNames)
{
    const OVKeyMap& map = OVKeyMap::Instance();
    // Character and code must match as a pair: code 76 is known only with 0x03.
    EXPECT_EQ(map.Lookup(0x0D, 76), OVKeyMap::kCharacterKeyId); // character of another key
    // Code 23 is the 5 of the main keyboard. Only the keypad's 5, code 87, has a name.
    EXPECT_EQ(map.Lookup('5', 23), OVKeyMap::kCharacterKeyId);
    EXPECT_EQ(map.GetName(OVKeyMap::kCharacterKeyId), "");
    // One past Num9, the last id in the table.
    EXPECT_EQ(map.GetName(0x20026), "");
    EXPECT_EQ(map.GetId("pageup"), OVKeyMap::kCharacterKeyId); // names match exactly
    EXPECT_EQ(map.GetId(""), OVKeyMap::kCharacterKeyId);
    EXPECT_EQ(map.GetKeyFor(0x20026), 0);
    // Both halves count as bytes, so a sign-extended value finds the same key.
    EXPECT_EQ(map.Lookup(0x0D, 36 - 256), 0x20004);
}

} // namespace
