#include "FileTestSupport.h"
#include "LegacyFormatsTestSupport.h"
#include "OVOVRFormat.h"
#include "OVSaveAsFormat.h"
#include "ScriptWalkSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// What a versions 5 to 7 document cannot carry of a script, by the walk's
// part names.
// Notes keep their text and anchor only, as the note anchors of those
// versions did (their type becomes a kind of its own); the watermark, the
// navigator's columns and sort, the cast list's order, a revision set's
// full-revision setting and the page-colour display, and the order of a
// scene's cast are not in the format.
const std::set<std::string> kVersion5To7CannotCarry{
    "Anchors",   "CastList", "CharacterNavigatorPreferences", "Kinds", "Notes", "Pages",
    "Revisions", "Scenes"};

// Random scripts using every stored feature, saved as a versions 5 to 7
// document and read back: every part the format carries is the same, and
// stays so through another save and read.
// How the save prompt names each part.
const std::map<std::string, std::string> kPromptNames{
    {"Anchors", "the colour, name, dates and kind of each script note"},
    {"Notes", "the colour, name, dates and kind of each script note"},
    {"Kinds", "the colour, name, dates and kind of each script note"},
    {"Pages", "the watermark"},
    {"CharacterNavigatorPreferences", "the character navigator's columns and sort"},
    {"CastList", "the cast list's order"},
    {"Revisions", "a revision set's full-revision setting and the page-colour display"},
    {"Scenes", "the order of each scene's cast"},
};

class RoundTripWholeVersion5To7Test : public LegacyFormatsTest
{
protected:
    std::string SaveOld(OVSPDocument& document, const std::string& name)
    {
        OVSaveAsFormat(new OVOVRFormat).Save(&document, OVFileSpec(PathOf(name)), false);
        return ReadWholeFile(PathOf(name));
    }
};

TEST_F(RoundTripWholeVersion5To7Test, EveryRandomScriptComesBackAsTheFormatCarriesIt)
{
    for (const unsigned seed : ScriptWalkTest::WalkSeeds(3)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ScriptWalkTest::Walk walk(seed);
        const std::unique_ptr<OVSPDocument> original = ScriptWalkTest::RandomScript(walk);
        ASSERT_FALSE(SaveOld(*original, "First.ovr").empty());
        const auto saved = ScriptWalkTest::DumpWhole(*original);
        const std::unique_ptr<OVSPDocument> reread = ReadBinaryScript(PathOf("First.ovr"));
        ASSERT_TRUE(reread);
        const auto read = ScriptWalkTest::DumpWhole(*reread);
        ASSERT_EQ(read.size(), saved.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!kVersion5To7CannotCarry.count(saved[i].first)) {
                EXPECT_EQ(read[i].second, saved[i].second) << saved[i].first;
            }
        // What the format keeps comes back the same from then on.
        ASSERT_FALSE(SaveOld(*reread, "Second.ovr").empty());
        const std::unique_ptr<OVSPDocument> again = ReadBinaryScript(PathOf("Second.ovr"));
        ASSERT_TRUE(again);
        const auto readAgain = ScriptWalkTest::DumpWhole(*again);
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!kVersion5To7CannotCarry.count(read[i].first)) {
                EXPECT_EQ(readAgain[i].second, read[i].second) << read[i].first;
            }
    }
}

// The save prompt lists exactly what the format cannot carry.
TEST_F(RoundTripWholeVersion5To7Test, TheSavePromptNamesWhatTheFormatCannotCarry)
{
    ScriptWalkTest::Walk walk(1);
    const std::unique_ptr<OVSPDocument> script = ScriptWalkTest::RandomScript(walk);
    SaveOld(*script, "Prompted.ovr");
    ASSERT_EQ(mPrompts.size(), 1u);
    const std::string text = mPrompts.front().mText.toStdString();
    const std::string::size_type list = text.find(": ");
    ASSERT_NE(list, std::string::npos) << text;
    ASSERT_EQ(text.back(), '.');
    std::set<std::string> named;
    std::string rest = text.substr(list + 2, text.size() - list - 3);
    for (std::string::size_type end; (end = rest.find("; ")) != std::string::npos;
         rest.erase(0, end + 2))
        named.insert(rest.substr(0, end));
    named.insert(rest);
    std::set<std::string> lost;
    for (const std::string& part : kVersion5To7CannotCarry)
        lost.insert(kPromptNames.at(part));
    EXPECT_EQ(named, lost);
}

} // namespace
