/*
 * Checks that the list, macro, cast, highlighting and character navigator settings of a script
 * survive a trip through a saved file. Changed builds a script with values unlike a new script's,
 * the test base saves and reopens it, and DumpLists turns the settings into text lines that can be
 * compared. One test looks at the order of the root's children in the saved bytes and at the
 * reopened settings. The other cuts one section at a time out of the bytes with Without and
 * expects a new script's lines for that section and unchanged lines for the others.
 */
#include "OVCharacterHighlightList.h"
#include "OVColor.h"
#include "OVColumnPref.h"
#include "OVElement.h"
#include "OVMacroObject.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptSettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using SectionTexts = std::vector<std::string>;

// The root's element children in file order.
SectionTexts RootChildren(const std::string& bytes)
{
    // Stays empty when the bytes do not parse or the root has no children, so a bad save shows up
    // as missing sections.
    SectionTexts children;
    const auto xml = Parsed(bytes);
    if (!xml || !xml->GoToFirstChild())
        return children;
    do {
        // Nodes of other kinds, such as white space between the elements, are passed over.
        if (xml->GetNodeType() == OVXML::kElementNode)
            children.push_back(xml->GetNodeName());
    } while (xml->GoToNextSibling());
    return children;
}

// The bytes without the root's child of that name.
std::string Without(const std::string& bytes, const std::string& name)
{
    // A plain text search at any depth, so the first tag of this name has to be the root's own
    // child.
    std::size_t start = 0;
    while ((start = bytes.find("<" + name, start)) != std::string::npos) {
        // The character after the name rules out longer names: a search for "Cast" passes over
        // "<CastList" because an L follows. At the very end of the string the index gives a null
        // character, which matches none of the three.
        const char after = bytes[start + name.size() + 1];
        if (after == ' ' || after == '>' || after == '/')
            break;
        ++start;
    }
    // The bytes come back unchanged when the name is not found, which the caller must check for.
    if (start == std::string::npos)
        return bytes;
    const std::size_t tagEnd = bytes.find('>', start);
    std::size_t end = tagEnd + 1;
    // A tag ending in "/>" has no end tag and is cut at its own end. Otherwise the cut runs past
    // the end tag, where the 3 counts "</" and ">": "</Macros>" is 6 + 3 = 9 characters.
    if (bytes[tagEnd - 1] != '/')
        end = bytes.find("</" + name + ">", start) + name.size() + 3;
    return bytes.substr(0, start) + bytes.substr(end);
}

// Changed and DumpLists belong together: a setting added to one needs adding to the other, or the
// tests compare nothing new.
class ScriptListSectionsTest : public ScriptSettingsXMLTest
{
protected:
    // The settings these sections store, one line each.
    static std::string DumpLists(OVSPDocument& document)
    {
        // The second test assigns each line to a section by how it begins, so the starts of the
        // lines matter as much as their values.
        return DumpScribefill(document) + DumpMacros(document) + DumpCastList(document) +
               DumpCharacterHighlighting(document) + DumpCharacterNavigatorPreferences(document);
    }

    // A script whose every list, macro, cast and navigator setting differs
    // from a new script's.
    std::unique_ptr<OVSPDocument> Changed()
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                               {OVElement::kCharacterType, "MARY"},
                               {OVElement::kDialogueType, "Salt."},
                               {OVElement::kCharacterType, "BOB (V.O.)"},
                               {OVElement::kDialogueType, "Pepper."}});
        script.RebuildScenes();
        OVSPTextData& data = script.GetText()->GetTextData();
        // BOB is listed twice, so the round trip also covers a list with a repeated entry.
        data.mCharacters = {OVCharacter("MARY"), OVCharacter("BOB"), OVCharacter("BOB")};
        data.mCharacterExts = {OVNameObject("V.O.")};
        data.mSceneIntros = {OVNameObject("INT"), OVNameObject("EST")};
        data.mSceneLocations = {OVNameObject("KITCHEN")};
        data.mSceneTimes = {OVNameObject("DUSK")};
        data.mTransitions = {OVNameObject("SMASH CUT TO:")};
        data.mSceneIntroSeparator = " ";
        data.mTimeSeparator = " -- ";
        OVMacroObject macro;
        macro.SetName("SALT");
        // An XML parser turns a raw carriage return into a line feed, so this text comes back
        // whole only if the file carries the break in another form.
        macro.SetText("salt\rand pepper");
        macro.SetShortcutFromText("Ctrl+Shift+Alt+K");
        macro.SetElement("Action");
        macro.SetTransition("Dialogue");
        macro.SetAliasText("sp");
        macro.SetAliasFlags(OVMacroObject::kConfirm | OVMacroObject::kWordOnly);
        // Each element name ends with the byte 0xFF. The literal is split because a hex escape
        // takes every hex digit that follows, and the D of "Dialogue" is one.
        macro.SetActivateIn("Action\xFF"
                            "Dialogue\xFF");
        data.mMacroList = {macro};
        script.SetCastListSortOrder(2);
        script.SetCustomCastOrder({"BOB", "MARY"});
        // Only MARY gets an entry here, which leaves BOB's to be added by saving.
        data.mCharacterHighlighting.AddEntry("MARY", true, OVColor(0xFFFF, 0, 0xFFFF));
        script.SetCharacterNavSortColumn("Scenes");
        script.SetCharacterNavSortAscending(false);
        script.SetCharacterNavColumns({{"Name", 150, ""}, {"MARY", 80, "CharacterColumnType"}});
        return document;
    }
};

TEST_F(ScriptListSectionsTest, TheSectionsStandInTheirPlacesAndComeBackWhole)
{
    const std::unique_ptr<OVSPDocument> original = Changed();
    // Saving comes before any dump of the original, since it changes the script's highlighting.
    const std::string saved = Save(*original, "Lists.ovx");
    const SectionTexts children = RootChildren(saved);
    const SectionTexts ordered{"TitlePage",
                               "UnanchoredScriptNotes",
                               "Scribefill",
                               "MoresAndContinueds",
                               "SplitState",
                               "Macros",
                               "Actors",
                               "Cast",
                               "SceneNumberOptions",
                               "CastList",
                               "CharacterHighlighting",
                               "CharacterNavigatorPreferences"};
    // The same names are gathered twice: in file order here, in the wanted order below. A section
    // the file lacks drops out of both lists, while a swapped or repeated one makes them differ:
    // "Macros" before "Scribefill" gives {Macros, Scribefill} against {Scribefill, Macros}.
    SectionTexts present;
    for (const std::string& child : children) {
        if (std::find(ordered.begin(), ordered.end(), child) != ordered.end())
            present.push_back(child);
    }
    SectionTexts expected;
    for (const std::string& name : ordered) {
        if (std::find(children.begin(), children.end(), name) != children.end())
            expected.push_back(name);
    }
    EXPECT_EQ(present, expected);
    // The comparison above lets an absent section pass, so the five sections under test are
    // counted as well.
    for (const char* mine : {"Scribefill", "Macros", "CastList", "CharacterHighlighting",
                             "CharacterNavigatorPreferences"})
        EXPECT_EQ(std::count(children.begin(), children.end(), mine), 1) << mine;
    // This looks at the whole list of children, so a section unknown to the ordered list may not
    // follow either.
    EXPECT_EQ(children.back(), "CharacterNavigatorPreferences");

    const std::unique_ptr<OVSPDocument> reopened = Reopen("Lists.ovx");
    ASSERT_TRUE(reopened);
    // Saving gave BOB a highlight entry, which the reopened script holds too.
    EXPECT_NE(DumpLists(*original).find("highlight 'BOB'"), std::string::npos);
    EXPECT_EQ(DumpLists(*reopened), DumpLists(*original));
    EXPECT_EQ(Dump(*reopened), Dump(*original));
}

TEST_F(ScriptListSectionsTest, AScriptWithoutASectionKeepsANewScriptsSettingsOfIt)
{
    const std::unique_ptr<OVSPDocument> original = Changed();
    const std::string saved = Save(*original, "Lists.ovx");
    // The complete file is reopened too, so that the lines a cut should leave alone are compared
    // with settings that were read the same way.
    const std::unique_ptr<OVSPDocument> whole = Reopen("Lists.ovx");
    ASSERT_TRUE(whole);
    const std::unique_ptr<OVSPDocument> fresh = NewScript();

    struct Case
    {
        const char* mSection;
        // The dump's lines that come from the section.
        std::vector<const char*> mPrefixes;
    };
    // The prefixes of a case have to cover every line its section feeds. A line left out would be
    // expected to keep its saved value after the cut.
    const std::vector<Case> cases{
        {"Scribefill",
         {"characters", "extensions", "intros", "locations", "times", "transitions", "separators"}},
        {"Macros", {"macro"}},
        {"CastList", {"cast order"}},
        {"CharacterHighlighting", {"highlight"}},
        {"CharacterNavigatorPreferences", {"navigator", "column"}},
    };
    // Picks the lines that come from the case's section, or with fromSection false the remaining
    // ones, in dump order.
    const auto linesOf = [](const std::string& dump, const Case& c, bool fromSection) {
        SectionTexts lines;
        std::istringstream in(dump);
        for (std::string line; std::getline(in, line);) {
            // Searching backwards from position 0 can only match at the start of the line, so
            // "macro" inside another line does not count.
            const bool ours = std::any_of(c.mPrefixes.begin(), c.mPrefixes.end(),
                                          [&](const char* p) { return line.rfind(p, 0) == 0; });
            if (ours == fromSection)
                lines.push_back(line);
        }
        return lines;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSection);
        const std::string without = Without(saved, c.mSection);
        // Without gives back its input when it finds no such tag, and the checks below would then
        // say nothing about a missing section.
        ASSERT_NE(without, saved);
        const std::unique_ptr<OVSPDocument> reopened = OpenBytes("Without.ovx", without);
        ASSERT_TRUE(reopened);
        const std::string dump = DumpLists(*reopened);
        // The first check shows that the cut leaves the other settings as they were, the second
        // that the section's own settings are a new script's.
        EXPECT_EQ(linesOf(dump, c, false), linesOf(DumpLists(*whole), c, false));
        EXPECT_EQ(linesOf(dump, c, true), linesOf(DumpLists(*fresh), c, true));
    }
}

} // namespace
