/*
 * Checks how an OVKey is resolved from a character and key code, from a name or from an id alone,
 * and how the results are grouped and compared. Each test builds its own keys and reads them back
 * through the getters, so no state passes between tests. Special keys carry ids from 0x20000
 * upward. The rest share one character-key id and are told apart by their character.
 */
#include "OVKey.h"
#include "OVKeyMap.h"

#include <gtest/gtest.h>

namespace {

struct ClassifyCase
{
    int mChar;
    int mCode;
    int mId;
    const char* mName;
};

TEST(OVKeyTest, ClassifiesPlatformKeys)
{
    // The character alone does not decide the id: '5' with code 23 is a character key, but with
    // code 87 it is Num5. Codes 36 and 76 both give 0x20004, so the code cannot be worked out from
    // the id and the key has to keep the one it was built with.
    const ClassifyCase cases[] = {
        {'a', 0, OVKeyMap::kCharacterKeyId, "a"},
        {' ', 49, OVKeyMap::kCharacterKeyId, " "},
        {0x0D, 36, 0x20004, "Enter"},              // Return
        {0x03, 76, 0x20004, "Enter"},              // keypad Enter
        {'5', 23, OVKeyMap::kCharacterKeyId, "5"}, // main keyboard digit
        {'5', 87, 0x20021, "Num5"},                // keypad digit
        {0x10, 120, 0x2000E, "F2"},
        {0x09, 48, 0x20007, "Tab"}, // tab is printable in no sense
        {0x7F, 117, 0x20006, "FwdDelete"},
        {0x01, 99, OVKeyMap::kCharacterKeyId, "\x01"}, // control character, unknown code
        {'.', 65, OVKeyMap::kCharacterKeyId, "."},
    };
    for (const ClassifyCase& c : cases) {
        SCOPED_TRACE(c.mName);
        const OVKey key(c.mChar, c.mCode);
        EXPECT_EQ(key.GetId(), c.mId);
        EXPECT_EQ(key.GetName(), c.mName);
        EXPECT_EQ(key.GetChar(), c.mChar);
        EXPECT_EQ(key.GetPlatformKeyCode(), c.mCode);
    }
}

TEST(OVKeyTest, HighCharactersAreCharacterKeysWhateverTheLocale)
{
    // Curly quotes, e acute, the no-break space and the Apple sign: each is
    // printable in Mac OS Roman, though not in a UTF-8 C locale.
    for (int c : {0xD2, 0xD3, 0x8E, 0xCA, 0xF0}) {
        SCOPED_TRACE(c);
        const OVKey key(c, 0);
        EXPECT_TRUE(key.IsCharacterKey());
        // The name is the single raw byte, not a UTF-8 sequence. For 0xD2 the character reads back
        // as 210 - 256 = -46.
        EXPECT_EQ(key.GetName(), std::string(1, static_cast<char>(c)));
        // Read back as a signed byte.
        EXPECT_EQ(key.GetChar(), c - 256);
    }
}

TEST(OVKeyTest, FromNames)
{
    // A known name brings the entry's character and key code with it.
    const OVKey pageUp("PageUp");
    EXPECT_EQ(pageUp.GetId(), 0x2000B);
    EXPECT_EQ(pageUp.GetChar(), 0x0B);
    EXPECT_EQ(pageUp.GetPlatformKeyCode(), 116);

    // A character key built from a name has key code 0, which is also what 'a' carries in the
    // first test, so 0 does not mean "no code".
    const OVKey x("x");
    EXPECT_TRUE(x.IsCharacterKey());
    EXPECT_EQ(x.GetChar(), 'x');
    EXPECT_EQ(x.GetPlatformKeyCode(), 0);

    // An unknown name longer than one character falls back to its first character.
    const OVKey longName("xyz");
    EXPECT_TRUE(longName.IsCharacterKey());
    EXPECT_EQ(longName.GetChar(), 'x');

    // Even an empty name gives a character key, with character 0.
    const OVKey empty("");
    EXPECT_TRUE(empty.IsCharacterKey());
    EXPECT_EQ(empty.GetChar(), 0);
}

TEST(OVKeyTest, FromIdWithoutEntryIsEmpty)
{
    // The id is kept as given although nothing is known about it.
    const OVKey key(0x20030);
    EXPECT_EQ(key.GetId(), 0x20030);
    EXPECT_EQ(key.GetChar(), 0);
    EXPECT_EQ(key.GetPlatformKeyCode(), 0);
    EXPECT_EQ(key.GetName(), "");
}

TEST(OVKeyTest, KeyGroups)
{
    struct Case
    {
        int mId;
        bool mArrow;
        bool mPage;
        bool mFunction;
    };
    // Both ends of each range and their neighbours: arrows 0x20000 to 0x20003, pages 0x20009 to
    // 0x2000C, function keys 0x2000D to 0x2001B.
    const Case cases[] = {
        {0x20000, true, false, false},  {0x20003, true, false, false},
        {0x20004, false, false, false}, {0x20008, false, false, false},
        {0x20009, false, true, false},  {0x2000C, false, true, false},
        {0x2000D, false, false, true},  {0x2001B, false, false, true},
        {0x2001C, false, false, false}, {0x1FFFF, false, false, false},
        {0x1FFFE, false, false, false}, {0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mId);
        const OVKey key(c.mId);
        EXPECT_EQ(key.IsArrowKey(), c.mArrow);
        EXPECT_EQ(key.IsPageKey(), c.mPage);
        EXPECT_EQ(key.IsFunctionKey(), c.mFunction);
        EXPECT_EQ(key.IsCharacterKey(), c.mId == 0x1FFFF);
    }
}

TEST(OVKeyTest, Equality)
{
    const OVKey a('a', 0);
    const OVKey otherA("a");
    const OVKey b('b', 11);
    // Both keys have character 0x10, so only the key code can separate them.
    const OVKey f2(0x10, 120);
    const OVKey f3(0x10, 99);
    EXPECT_TRUE(a.IsEqual(otherA)); // the key code does not matter
    EXPECT_TRUE(a.IsNotEqual(b));
    EXPECT_TRUE(f2.IsEqual(OVKey("F2")));
    EXPECT_TRUE(f2.IsNotEqual(f3)); // same character, other id
    EXPECT_TRUE(a.IsNotEqual(f2));
}

TEST(OVKeyTest, CarriageReturnCharacterEqualsEnterOneWay)
{
    const OVKey enter("Enter");
    // Built from a name, "\r" stays a character key, while character 0x0D with code 36 becomes
    // Enter.
    OVKey carriageReturn("\r");
    ASSERT_TRUE(carriageReturn.IsCharacterKey());
    EXPECT_TRUE(carriageReturn.IsEqual(enter));
    // Equality is not symmetric here, so it matters which key the call is made on.
    EXPECT_FALSE(enter.IsEqual(carriageReturn));
    EXPECT_TRUE(enter.IsNotEqual(carriageReturn));
    EXPECT_FALSE(carriageReturn.IsEqual(OVKey("Tab")));
}

TEST(OVKeyTest, KeyEquivalentsCarryTheCommandKeyCode)
{
    OVKey key('s', 1);
    // Only the code changes, from 1 to 55; the key is not classified again.
    key.SetPlatformKeyCode(OVKey::kCommandKeyCode);
    EXPECT_EQ(key.GetPlatformKeyCode(), 55);
    EXPECT_TRUE(key.IsCharacterKey());
}

} // namespace
