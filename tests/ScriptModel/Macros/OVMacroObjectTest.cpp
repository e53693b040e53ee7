/*
 * Tests a macro's stored form and its shortcut code. The code has four characters: a 0 or 1 each
 * for Shift, Ctrl and Alt, then the key. Typed text such as "Ctrl+5" becomes a code, the code is
 * matched against key presses, and it is turned back into text for display. The stream tests check
 * the field order, the names used in XML, and how short or damaged data is handled.
 */
#include "OVMacroObject.h"

#include "OVKey.h"
#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The fields have different values, so two fields swapped in writing or reading would show in the
// byte image.
OVMacroObject MakeMacro()
{
    OVMacroObject macro;
    macro.SetName("N");
    macro.SetText("TX");
    macro.SetElement("E");
    macro.SetTransition("T");
    macro.SetShortcut("0111");
    macro.SetAliasText("al");
    // The literal is split because a hex escape takes in as many hex digits as follow: "\xFFA"
    // would be read as one escape.
    macro.SetActivateIn("\xFF"
                        "A\xFF");
    macro.SetAliasFlags(OVMacroObject::kConfirm | OVMacroObject::kMatchCase);
    return macro;
}

// Compares the eight stored fields; the object id is left out.
void ExpectSameMacro(const OVMacroObject& a, const OVMacroObject& b)
{
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetText(), b.GetText());
    EXPECT_EQ(a.GetElement(), b.GetElement());
    EXPECT_EQ(a.GetTransition(), b.GetTransition());
    EXPECT_EQ(a.GetShortcut(), b.GetShortcut());
    EXPECT_EQ(a.GetAliasText(), b.GetAliasText());
    EXPECT_EQ(a.GetActivateIn(), b.GetActivateIn());
    EXPECT_EQ(a.GetAliasFlags(), b.GetAliasFlags());
}

TEST(OVMacroObjectTest, ANewMacroIsEmptyWithOnlySmartReplace)
{
    const OVMacroObject macro;
    EXPECT_EQ(macro.GetObjectID(), -1);
    EXPECT_EQ(macro.GetName(), "");
    EXPECT_EQ(macro.GetShortcut(), "");
    EXPECT_EQ(macro.GetActivateIn(), "");
    EXPECT_EQ(macro.GetAliasFlags(), OVMacroObject::kSmartReplace);
}

TEST(OVMacroObjectTest, ActivateInIsStoredBeforeTheShortcutAndTheAlias)
{
    OVMacroObject macro = MakeMacro();
    // No frame surrounds the fields here. Every string has a four-byte length before it, and the
    // flags close the image as one long, 6 for confirm and match case together.
    EXPECT_EQ(BinaryImage(macro), Hex("00000001 4E  00000002 5458  00000001 45  00000001 54"
                                      "00000003 FF41FF  00000004 30313131  00000002 616C"
                                      "00000006"));
    OVMacroObject read;
    ReadBinary(read, BinaryImage(macro));
    ExpectSameMacro(read, macro);
}

TEST(OVMacroObjectTest, TravelsThroughXMLUnderItsFieldNames)
{
    OVMacroObject macro = MakeMacro();
    macro.SetActivateIn("Action");
    OVMemObject memory(0, 256);
    {
        // The recorder notes the keys in the order of writing, so this also fails if ActivateIn
        // moves behind the shortcut.
        KeyRecordingOStream writer(memory);
        macro.Write(writer);
        EXPECT_EQ(writer.mKeys,
                  (std::vector<std::string>{"Name", "Text", "Element", "Transition", "ActivateIn",
                                            "Shortcut", "AliasText", "AliasFlags"}));
    }
    OVMacroObject read;
    XMLRoundTrip(macro, read);
    ExpectSameMacro(read, macro);
}

TEST(OVMacroObjectTest, OlderDataThatEndsEarlyKeepsTheRestAndBadLengthsAreRefused)
{
    // Name and text only.
    OVMemObject memory(0, 64);
    // The frame of 10 bytes is two strings of one character, each with a four-byte length. The
    // remaining fields keep the values of a new macro, including the smart replace flag.
    Load(memory, Hex("0000000A  00000001 4E  00000001 54"));
    OVIStream reader(memory);
    OVMacroObject read;
    reader.ReadObject(read);
    EXPECT_EQ(read.GetName(), "N");
    EXPECT_EQ(read.GetText(), "T");
    EXPECT_EQ(read.GetShortcut(), "");
    EXPECT_EQ(read.GetAliasFlags(), OVMacroObject::kSmartReplace);

    // A text length far past the data.
    Load(memory, Hex("0000000B  00000001 4E  7FFFFFFF 5454"));
    // The frame of 11 bytes leaves two for the text, while its length claims the largest signed
    // 32-bit value. This must be refused, not treated as data that ends early.
    OVIStream damaged(memory);
    OVMacroObject refused;
    ExpectCorrupted([&] { damaged.ReadObject(refused); });
}

TEST(OVMacroObjectTest, WithAltDownTheCtrlStateOfAShortcutIsNotCompared)
{
    struct Case
    {
        const char* mCode;
        bool mShift;
        bool mCtrl;
        bool mAlt;
        bool mMatches;
    };
    // Code "0111" matches Alt with or without Ctrl, and "0011" matches even with Ctrl down.
    // Without Alt the Ctrl state counts, so "0101" needs it. Shift and Alt are compared in either
    // case, and a code of three characters matches nothing.
    const std::vector<Case> cases{
        {"0111", false, true, true, true},   {"0111", false, false, true, true},
        {"0011", false, true, true, true},   {"0111", false, true, false, false},
        {"0111", true, true, true, false},   {"1111", true, true, true, true},
        {"0101", false, true, false, true},  {"0101", false, false, false, false},
        {"0001", false, false, false, true}, {"011", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mCode) + " " + std::to_string(c.mShift) +
                     std::to_string(c.mCtrl) + std::to_string(c.mAlt));
        OVMacroObject macro;
        macro.SetShortcut(c.mCode);
        EXPECT_EQ(macro.MatchesModifiers(c.mShift, c.mCtrl, c.mAlt), c.mMatches);
        // The four-character codes in the table all end in "1", so with that key the result
        // depends on the modifiers alone; key "2" must fail whatever they are.
        EXPECT_EQ(macro.MatchesKey(OVKey(std::string("1")), c.mShift, c.mCtrl, c.mAlt), c.mMatches);
        EXPECT_FALSE(macro.MatchesKey(OVKey(std::string("2")), c.mShift, c.mCtrl, c.mAlt));
    }
}

TEST(OVMacroObjectTest, TheShortcutKeyIsTheFourthCharacterOfTheCode)
{
    OVMacroObject macro;
    macro.SetShortcut("1119");
    EXPECT_EQ(macro.GetShortcutKey(), "9");
    // The comparison is of bytes: a capital is another key.
    macro.SetShortcut("000k");
    EXPECT_FALSE(macro.MatchesKey(OVKey(std::string("K")), false, false, false));
    EXPECT_TRUE(macro.MatchesKey(OVKey(std::string("k")), false, false, false));
    // Three characters leave no fourth one, so there is no key.
    macro.SetShortcut("011");
    EXPECT_EQ(macro.GetShortcutKey(), "");
}

TEST(OVMacroObjectTest, TypedShortcutsBecomeCodesAndCodesShowAsShortcuts)
{
    struct Case
    {
        const char* mTyped;
        const char* mCode;
        const char* mShown;
    };
    // The display has a fixed order of Ctrl, Shift, Alt, whatever order was typed: "Alt+Shift+x"
    // gives the code "101x" and shows as "Shift+Alt+X".
    const std::vector<Case> cases{
        {"Ctrl+Shift+Alt+K", "111K", "Ctrl+Shift+Alt+K"},
        {"Alt+Q", "001Q", "Alt+Q"},
        {"Ctrl+5", "0105", "Ctrl+5"},
        {"K", "000K", "K"},
        // The modifiers are found by their exact names; the key keeps its
        // case in the code and is upper-cased for showing.
        {"shift+k", "000k", "K"},
        {"Shift+1", "1001", "Shift+1"},
        {"Ctrl+Alt+1", "0111", "Ctrl+Alt+1"},
        {"Alt+Shift+x", "101x", "Shift+Alt+X"},
        // Only the last character is the key.
        {"Ctrl+F12", "0102", "Ctrl+2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTyped);
        OVMacroObject macro;
        macro.SetShortcutFromText(c.mTyped);
        EXPECT_EQ(macro.GetShortcut(), c.mCode);
        EXPECT_EQ(macro.GetShortcutDisplay(), c.mShown);
        // What is shown reads back as the code with its key upper-cased.
        OVMacroObject again;
        again.SetShortcutFromText(macro.GetShortcutDisplay());
        std::string upper = c.mCode;
        // Every code in the table has four characters, so index 3 exists. The cast is needed
        // because toupper is undefined for negative char values.
        upper[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[3])));
        EXPECT_EQ(again.GetShortcut(), upper);
    }
}

TEST(OVMacroObjectTest, AnEmptyTypedShortcutKeepsTheCodeAndOnlyFourCharacterCodesShow)
{
    OVMacroObject macro;
    macro.SetShortcut("0111");
    // Empty text is no request to clear the shortcut: the code set before stays.
    macro.SetShortcutFromText("");
    EXPECT_EQ(macro.GetShortcut(), "0111");
    // Lengths 0, 3 and 5: codes that are too short or too long display as nothing.
    for (const char* code : {"", "011", "01111"}) {
        macro.SetShortcut(code);
        EXPECT_EQ(macro.GetShortcutDisplay(), "") << code;
    }
}

} // namespace
