#include "ScriptWalkSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace {

// Random scripts using every stored feature, saved as XML and reopened: the
// model is the same, and the reopened script saves the same bytes.
class RoundTripWholeNativeTest : public ScriptWalkTest
{
};

TEST_F(RoundTripWholeNativeTest, EveryRandomScriptComesBackWholeAndSavesTheSameBytes)
{
    for (const unsigned seed : WalkSeeds(6)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk walk(seed);
        const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
        const std::string first = Save(*original, "First.ovx");
        // Dumped after saving: saving gives each speaking character a
        // highlight entry, which the file holds too.
        const auto saved = DumpWhole(*original);
        const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
        ASSERT_TRUE(reopened);
        const auto read = DumpWhole(*reopened);
        ASSERT_EQ(read.size(), saved.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].second, saved[i].second) << saved[i].first;
        EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
        if (HasFailure())
            break;
    }
}

// A seed the walk found (16 and 17 do the same): the scene it leaves out is
// the empty heading that ends the text without a return, which the omitted
// scene kept as no text at all and reading made one empty heading.
TEST_F(RoundTripWholeNativeTest, TheEmptyOmittedSceneOfSeedEightComesBack)
{
    Walk walk(8);
    const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
    const std::string first = Save(*original, "First.ovx");
    const auto saved = DumpWhole(*original);
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(DumpWhole(*reopened), saved);
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

// The reader takes attributes and elements by name and walks past the
// others (into their children, which it reads by name too): a file with
// unknown attributes on every element, an unknown child in every paragraph
// and an unknown section opens as the file without them. This is how the
// attributes added for a whole script reach a reader that does not know
// them; the note kinds' section is one such a reader knows already.
TEST_F(RoundTripWholeNativeTest, UnknownAttributesAndElementsArePassedOver)
{
    for (const unsigned seed : WalkSeeds(2)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk walk(seed);
        const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
        const std::string bytes = Save(*original, "Known.ovx");
        const auto saved = DumpWhole(*original);
        // Texts hold "<" only escaped: every "<" and a name starts a tag.
        std::string unknown =
            std::regex_replace(bytes, std::regex("<([A-Za-z]+)([ >/])"), "<$1 Later=\"x\"$2");
        unknown = std::regex_replace(unknown, std::regex("(<Paragraph [^>]*[^/]>)"),
                                     "$1<LaterChild Later=\"y\"><Later>z</Later></LaterChild>");
        unknown = std::regex_replace(unknown, std::regex("</Orvane>"),
                                     "<LaterSection><Later/></LaterSection></Orvane>");
        ASSERT_NE(unknown.find("<LaterChild"), std::string::npos);
        const std::unique_ptr<OVSPDocument> opened = OpenBytes("Unknown.ovx", unknown);
        ASSERT_TRUE(opened);
        const auto read = DumpWhole(*opened);
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].second, saved[i].second) << saved[i].first;
    }
}

} // namespace
