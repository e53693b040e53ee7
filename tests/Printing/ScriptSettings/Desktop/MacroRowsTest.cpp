/*
 * Checks the numbering of macro rows: MacroRowLabel names the key for a row, and
 * NumberMacroShortcuts writes matching codes into a list of exactly twenty macros.
 */
#include "MacroRows.h"
#include "OVMacroObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ScriptSettingsMacroRows, LabelsNameTheKeyOfEachRow)
{
    struct Case
    {
        int mIndex;
        std::string mName;
        std::string mLabel;
    };
    // The digit is (index + 1) % 10, so index 9 gets 0. Alt-Shift starts at index 10 and goes on
    // past 19. An empty name leaves no space after the colon.
    const Case cases[] = {
        {0, "Scene", "Alt-1: Scene"},
        {1, "", "Alt-2:"},
        {8, "Nine", "Alt-9: Nine"},
        {9, "Tenth", "Alt-0: Tenth"},
        {10, "Eleven", "Alt-Shift-1: Eleven"},
        {19, "", "Alt-Shift-0:"},
        {20, "Extra", "Alt-Shift-1: Extra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MacroRowLabel(c.mIndex, c.mName), c.mLabel) << c.mIndex;
}

TEST(ScriptSettingsMacroRows, ExactlyTwentyMacrosTakeTheCodesOfTheirRows)
{
    std::vector<OVMacroObject> twenty(20);
    for (OVMacroObject& macro : twenty)
        macro.SetShortcut("0000");
    NumberMacroShortcuts(twenty);
    for (int index = 0; index < 20; ++index) {
        // Index 9 gives "0110" and index 10 gives "1111".
        const std::string expected =
            (index < 10 ? "011" : "111") + std::to_string((index + 1) % 10);
        EXPECT_EQ(twenty[static_cast<std::size_t>(index)].GetShortcut(), expected) << index;
    }
    EXPECT_TRUE(twenty[9].MatchesModifiers(false, false, true)) << "Alt-0 alone";
    EXPECT_TRUE(twenty[10].MatchesModifiers(true, false, true)) << "Alt-Shift-1";

    // Lists of other lengths, the empty one included, keep their codes.
    for (const std::size_t count : {std::size_t{0}, std::size_t{19}, std::size_t{21}}) {
        std::vector<OVMacroObject> other(count);
        for (OVMacroObject& macro : other)
            macro.SetShortcut("100K");
        NumberMacroShortcuts(other);
        for (const OVMacroObject& macro : other)
            EXPECT_EQ(macro.GetShortcut(), "100K") << count;
    }
}
