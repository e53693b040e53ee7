/*
 * Checks the translation of Qt key events into the character codes and key codes of a Mac
 * keyboard, and from there into OVKey and OVKeyEvent. The main test walks a table: each row
 * becomes a QKeyEvent, whose translated pair and resulting key id are both compared. The other
 * tests compare key names, and the modifiers and time carried by a whole key event. Expected ids
 * and names are those of OVKeyMap, so a change to its table must be matched here.
 */
#include "OMKeyTranslator.h"
#include "OVKeyMap.h"

#include "StFakeTickClock.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

struct KeyCase
{
    // Names the row in a failure message, through SCOPED_TRACE.
    const char* mWhat;
    int mQtKey;
    Qt::KeyboardModifiers mModifiers;
    const char* mTextUtf8;
    // The expected Mac character, a single byte: ASCII, a control code such as 0x1E for Up, or Mac
    // OS Roman. It is 0 where there is no such form.
    int mChar;
    // The expected Mac key code, which names the physical key: "5" and "%" share 23, while keypad
    // 5 has 87. 0 is a real code, that of the A key, so it cannot stand for an unknown key.
    int mCode;
    // The expected OVKeyMap id, or kChar for a key known by its character alone. Return and keypad
    // Enter differ in character and code yet share 0x20004.
    int mId;
};

constexpr int kChar = OVKeyMap::kCharacterKeyId;
constexpr auto kNone = Qt::NoModifier;
constexpr auto kPad = Qt::KeypadModifier;

TEST(OMKeyTranslatorTest, QtKeysAsMacKeys)
{
    // With Command held, Qt's text is a control character or empty, yet the letter is still
    // expected: Command-S arrives with "\x13" and must give 's', and Shift turns that into 'S'.
    // Text outside ASCII goes through Mac OS Roman, so e acute becomes 0x8E, while a Cyrillic
    // letter has no form there and gives 0.
    const KeyCase cases[] = {
        {"a", Qt::Key_A, kNone, "a", 'a', 0, kChar},
        {"A", Qt::Key_A, Qt::ShiftModifier, "A", 'A', 0, kChar},
        {"Command-S", Qt::Key_S, Qt::ControlModifier, "\x13", 's', 1, kChar},
        {"Command-Shift-S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "", 'S', 1, kChar},
        {"5", Qt::Key_5, kNone, "5", '5', 23, kChar},
        {"%", Qt::Key_Percent, Qt::ShiftModifier, "%", '%', 23, kChar},
        {"keypad 5", Qt::Key_5, kPad, "5", '5', 87, 0x20021},
        {"keypad 0", Qt::Key_0, kPad, "0", '0', 82, 0x2001C},
        {"keypad 9", Qt::Key_9, kPad, "9", '9', 92, 0x20025},
        {"keypad .", Qt::Key_Period, kPad, ".", '.', 65, kChar},
        {"space", Qt::Key_Space, kNone, " ", ' ', 49, kChar},
        {"Return", Qt::Key_Return, kNone, "\r", 0x0D, 36, 0x20004},
        {"keypad Enter", Qt::Key_Enter, kPad, "\r", 0x03, 76, 0x20004},
        {"Backspace", Qt::Key_Backspace, kNone, "\b", 0x08, 51, 0x20005},
        {"Delete", Qt::Key_Delete, kNone, "\x7f", 0x7F, 117, 0x20006},
        {"Tab", Qt::Key_Tab, kNone, "\t", 0x09, 48, 0x20007},
        {"Shift-Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", 0x09, 48, 0x20007},
        {"Escape", Qt::Key_Escape, kNone, "\x1b", 0x1B, 53, 0x20008},
        {"Up", Qt::Key_Up, kNone, "", 0x1E, 126, 0x20000},
        {"Down", Qt::Key_Down, kNone, "", 0x1F, 125, 0x20001},
        {"Left", Qt::Key_Left, kNone, "", 0x1C, 123, 0x20002},
        {"Right", Qt::Key_Right, kNone, "", 0x1D, 124, 0x20003},
        {"keypad Home", Qt::Key_Home, kPad, "", 0x01, 115, 0x20009},
        {"End", Qt::Key_End, kNone, "", 0x04, 119, 0x2000A},
        {"PageUp", Qt::Key_PageUp, kNone, "", 0x0B, 116, 0x2000B},
        {"PageDown", Qt::Key_PageDown, kNone, "", 0x0C, 121, 0x2000C},
        {"F1", Qt::Key_F1, kNone, "", 0x10, 122, 0x2000D},
        {"F2", Qt::Key_F2, kNone, "", 0x10, 120, 0x2000E},
        {"F15", Qt::Key_F15, kNone, "", 0x10, 113, 0x2001B},
        {"e acute", Qt::Key_Eacute, kNone, "\xC3\xA9", 0x8E, OMKeyTranslator::kUnknownKeyCode,
         kChar},
        {"Command-e acute", Qt::Key_Eacute, Qt::ControlModifier, "", 0x8E,
         OMKeyTranslator::kUnknownKeyCode, kChar},
        {"left curly quote", Qt::Key_unknown, kNone, "\xE2\x80\x9C", 0xD2,
         OMKeyTranslator::kUnknownKeyCode, kChar},
        {"no Mac OS Roman form", Qt::Key_unknown, kNone, "\xD0\x96", 0,
         OMKeyTranslator::kUnknownKeyCode, kChar},
        {"F16", Qt::Key_F16, kNone, "", 0, OMKeyTranslator::kUnknownKeyCode, kChar},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        const QKeyEvent event(QEvent::KeyPress, c.mQtKey, c.mModifiers,
                              QString::fromUtf8(c.mTextUtf8));
        const OMKeyTranslator::PlatformKey platform = OMKeyTranslator::Translate(event);
        EXPECT_EQ(platform.mCharacter, c.mChar);
        EXPECT_EQ(platform.mPlatformKeyCode, c.mCode);
        EXPECT_EQ(OMKeyTranslator::MakeKey(event).GetId(), c.mId);
    }
}

TEST(OMKeyTranslatorTest, EveryNamedKeyReachesItsName)
{
    // Names follow the Mac keyboard: Qt's Delete key is "FwdDelete", because "Delete" is the name
    // of the key Qt calls Backspace.
    const std::pair<int, const char*> keys[] = {
        {Qt::Key_F3, "F3"},      {Qt::Key_F4, "F4"},   {Qt::Key_F5, "F5"},
        {Qt::Key_F6, "F6"},      {Qt::Key_F7, "F7"},   {Qt::Key_F8, "F8"},
        {Qt::Key_F9, "F9"},      {Qt::Key_F10, "F10"}, {Qt::Key_F11, "F11"},
        {Qt::Key_F12, "F12"},    {Qt::Key_F13, "F13"}, {Qt::Key_F14, "F14"},
        {Qt::Key_Home, "Home"},  {Qt::Key_End, "End"}, {Qt::Key_Delete, "FwdDelete"},
        {Qt::Key_Escape, "Esc"},
    };
    for (const auto& [qtKey, name] : keys) {
        SCOPED_TRACE(name);
        const QKeyEvent event(QEvent::KeyPress, qtKey, kNone);
        EXPECT_EQ(OMKeyTranslator::MakeKey(event).GetName(), name);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        // Qt numbers Key_0 to Key_9 in sequence, so adding the digit gives its key. The keypad
        // modifier is what makes this "Num5" and not the plain character 5.
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_0 + digit, kPad, QString::number(digit));
        EXPECT_EQ(OMKeyTranslator::MakeKey(event).GetName(), "Num" + std::to_string(digit));
    }
}

TEST(OMKeyTranslatorTest, KeyEventCarriesModifiersAndTime)
{
    // Set up before the event is translated, so that the stamped time can be compared exactly with
    // Now().
    StFakeTickClock clock;
    // Qt's ControlModifier means Command here and AltModifier means Option. The text "\x13" must
    // still end up as the key named "s".
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_S,
                          Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, "\x13");
    const OVKeyEvent key = OMKeyTranslator::MakeKeyEvent(event);
    EXPECT_TRUE(key.IsCommandDown());
    EXPECT_TRUE(key.IsOptionDown());
    EXPECT_FALSE(key.IsShiftDown());
    EXPECT_EQ(key.GetTime(), clock.Now());
    EXPECT_EQ(key.GetKey().GetName(), "s");
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindKey);

    // Return maps to the key named "Enter", and Shift shows up only as a modifier.
    const QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
    const OVKeyEvent enter = OMKeyTranslator::MakeKeyEvent(shifted);
    EXPECT_FALSE(enter.IsCommandDown() || enter.IsOptionDown());
    EXPECT_TRUE(enter.IsShiftDown());
    EXPECT_EQ(enter.GetKey().GetName(), "Enter");
}

} // namespace
