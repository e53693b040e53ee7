#include "ScriptWalkSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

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

// A seed the walk found: its script was laid out before its header margin
// grew, and the grown margin pushed the empty last heading onto page 2. The
// headings' "Page" came from the layout made for the old margin, 1; the
// reopened script, laid out afresh, saved 2.
TEST_F(RoundTripWholeNativeTest, TheLastHeadingOfSeedHundredNinetyOneKeepsItsPage)
{
    Walk walk(191);
    const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
    const std::string first = Save(*original, "First.ovx");
    EXPECT_NE(first.find("<SceneProperties Page=\"2\""), std::string::npos);
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

// A paragraph's mark whose revision, font or styles differ from the text
// before it (one that stops at the paragraph's last character or starts at
// the mark) comes back so: a reader gave each mark the format of the text
// before it.
// A reader that does not know the mark's element passes over it and reads
// the rest alike.
TEST_F(RoundTripWholeNativeTest, EachParagraphMarkComesBackWithItsRevisionAndFont)
{
    // "INT. HOUSE - DAY" ends at 16, "She waits." at 27, then the empty
    // last paragraph.
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"}, {OVElement::kActionType, "She waits."}};
    const std::vector<std::int32_t> marks{16, 27};
    OVFontDesc larger;
    larger.SetSize(14);
    struct Case
    {
        std::string name;
        std::function<void(OVSPText&)> format;
    };
    const std::vector<Case> cases{
        {"a revision up to the heading's mark",
         [](OVSPText& text) { text.MarkRevision(2, OVRangeSpec(0, 16)); }},
        {"a revision on the action's mark alone",
         [](OVSPText& text) { text.MarkRevision(2, OVRangeSpec(27, 28)); }},
        {"italics up to the heading's mark",
         [](OVSPText& text) {
             text.ApplyFontDesc(OVFontDesc::MakeStyle(2), OVRangeSpec(5, 16), 0);
         }},
        {"a larger size and bold up to the action's mark",
         [&larger](OVSPText& text) {
             text.ApplyFontDesc(larger, OVRangeSpec(17, 27), 0);
             text.ApplyFontDesc(OVFontDesc::MakeStyle(1), OVRangeSpec(17, 27), 0);
         }},
    };
    const auto formatAt = [](OVSPText& text, std::int32_t offset) {
        const OVFontDesc format = text.GetFontDesc(OVRangeSpec(offset, offset + 1));
        return format.GetFont() + " " + std::to_string(format.GetSize()) + " revision " +
               std::to_string(format.GetCustomStyle()) + " style " +
               std::to_string(format.GetStyle());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<OVSPDocument> original = NewScript();
        OVSPText& text = *original->GetSPText();
        SetParagraphs(*original->GetScript(), paragraphs);
        OVRevisionObject revision;
        revision.SetID(2);
        revision.SetName("Blue");
        text.GetTextData().mRevisionMgr.GetRevisions() = {revision};
        c.format(text);
        const std::string first = Save(*original, "Marks.ovx");
        ASSERT_NE(first.find("<ParagraphMark "), std::string::npos);
        const std::unique_ptr<OVSPDocument> reopened = Reopen("Marks.ovx");
        ASSERT_TRUE(reopened);
        OVSPText& read = *reopened->GetSPText();
        ASSERT_EQ(read.GetTextLength(), text.GetTextLength());
        for (std::int32_t offset = 0; offset < text.GetTextLength(); ++offset)
            EXPECT_EQ(formatAt(read, offset), formatAt(text, offset)) << "at " << offset;
        EXPECT_EQ(Save(*reopened, "Again.ovx"), first);

        std::string unknown = first;
        for (std::string::size_type at;
             (at = unknown.find("<ParagraphMark ")) != std::string::npos;)
            unknown.replace(at, 14, "<LaterMark");
        const std::unique_ptr<OVSPDocument> older = OpenBytes("Unknown.ovx", unknown);
        ASSERT_TRUE(older);
        OVSPText& passed = *older->GetSPText();
        ASSERT_EQ(passed.GetText(OVRangeSpec(0, passed.GetTextLength()), false, false),
                  text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false));
        for (std::int32_t offset = 0; offset < text.GetTextLength(); ++offset) {
            if (std::find(marks.begin(), marks.end(), offset) == marks.end()) {
                EXPECT_EQ(formatAt(passed, offset), formatAt(text, offset)) << "at " << offset;
            }
        }
    }
}

// A seed the walk found (41 and 91 did the same): the mark after the omitted
// scene's marker kept no revision, which reading gave it from the marker's
// run; a script ending in an empty paragraph saved other bytes after a
// reopen.
TEST_F(RoundTripWholeNativeTest, TheMarkAfterTheOmittedSceneOfSeedHundredComesBack)
{
    Walk walk(100);
    const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
    const std::string first = Save(*original, "First.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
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
