/*
 * Checks how revision sets and their display settings are saved in a "Revisions" element and read
 * back into an OVRevisionMgr. The settings are attributes of that element and each set is a
 * "Revision" child. The tests write a manager and look at the text, read hand-made elements into a
 * manager filled with unusual values, or do both and compare the managers. Reading a present
 * element replaces all sets and settings, with defaults for what is missing or unreadable, while
 * an absent element changes nothing. Writing can change the manager too, because one without sets
 * gains the default set.
 */
#include "OVXMLRevisionsNode.h"

#include "OVColor.h"
#include "OVFontSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a set with every field given, so that an expected set in a table states its defaults
// openly instead of relying on those of a new OVRevisionObject.
OVRevisionObject MakeSet(std::int32_t id, const std::string& name, const OVColor& pageColor,
                         const OVColor& color, std::int32_t style, const std::string& mark,
                         bool full)
{
    OVRevisionObject set;
    set.SetID(id);
    set.SetName(name);
    set.SetPageColor(pageColor);
    set.SetColor(color);
    set.SetStyle(style);
    set.SetMark(mark);
    set.SetFullRevision(full);
    return set;
}

// The manager is not const because writing may add the default set to it.
std::string WrittenRevisions(OVRevisionMgr& manager)
{
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLRevisionsNode(xml.get(), &manager).Write();
    // The writer must return to the element it started from, as sibling sections are added there.
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    return Serialized(*xml);
}

void ReadRevisionsInto(OVRevisionMgr& manager, const std::string& elements)
{
    // The "After" element stands behind the one being read, and reaching it shows that the reader
    // came back to the parent and that later sections can still be found.
    const auto xml = Parsed("<Orvane>" + elements + "<After/></Orvane>");
    // A failed assertion ends this helper only, not the test that called it.
    ASSERT_TRUE(xml) << elements;
    OVXMLRevisionsNode(xml.get(), &manager).Read();
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    EXPECT_TRUE(xml->GoToChild("After"));
}

// A manager unlike anything a reader makes of nothing.
OVRevisionMgr HeldRevisions()
{
    OVRevisionMgr manager;
    manager.GetRevisions().push_back(
        MakeSet(9, "Held", kRevisionCherry, kColorBlue, kBoldStyle, "#", true));
    manager.GetRevisions().push_back(MakeSet(11, "Other", kColorWhite, kColorGreen, 0, "+", false));
    // The active revision is given as an index, so 1 means the second set, whose id is 11.
    manager.SetActiveRevision(1);
    manager.SetRevisionMode(true);
    manager.SetShowRevisionPageColor(true);
    manager.SetShowAllRevisions(true);
    manager.SetShowAllRevisionMarks(true);
    manager.SetRevisionShown(OVRevisionMgr::kShowPageRevision);
    // The position is in points. Neither 100 nor the flags above match the defaults a reader falls
    // back to, 558 points and all flags off, so a setting that was skipped keeps its held value
    // and fails the comparison.
    manager.SetRevisionPosition(100);
    return manager;
}

void ExpectSameSet(const OVRevisionObject& actual, const OVRevisionObject& expected)
{
    EXPECT_EQ(actual.GetID(), expected.GetID());
    EXPECT_EQ(actual.GetName(), expected.GetName());
    EXPECT_EQ(actual.GetPageColor(), expected.GetPageColor()) << expected.GetName();
    EXPECT_EQ(actual.GetColor(), expected.GetColor()) << expected.GetName();
    EXPECT_EQ(actual.GetStyle(), expected.GetStyle()) << expected.GetName();
    EXPECT_EQ(actual.GetMark(), expected.GetMark());
    EXPECT_EQ(actual.GetFullRevision(), expected.GetFullRevision()) << expected.GetName();
}

void ExpectSameManager(const OVRevisionMgr& actual, OVRevisionMgr& expected)
{
    // The sizes must agree before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(actual.GetRevisions().size(), expected.GetRevisions().size());
    for (std::size_t i = 0; i < actual.GetRevisions().size(); ++i)
        ExpectSameSet(actual.GetRevisions()[i], expected.GetRevisions()[i]);
    // The active index is asked of a copy that is not const, as actual is; expected is taken by
    // non-const reference for the same call.
    OVRevisionMgr copy = actual;
    EXPECT_EQ(copy.GetActiveRevisionIndex(), expected.GetActiveRevisionIndex());
    EXPECT_EQ(actual.GetRevisionMode(), expected.GetRevisionMode());
    EXPECT_EQ(actual.GetShowRevisionPageColor(), expected.GetShowRevisionPageColor());
    EXPECT_EQ(actual.GetShowAllRevisions(), expected.GetShowAllRevisions());
    EXPECT_EQ(actual.GetShowAllRevisionMarks(), expected.GetShowAllRevisionMarks());
    EXPECT_EQ(actual.GetRevisionShown(), expected.GetRevisionShown());
    EXPECT_EQ(actual.GetRevisionPosition(), expected.GetRevisionPosition());
}

TEST(OVXMLRevisionsNodeTest, SettingsAndSetsAreWrittenInTheirOrder)
{
    OVRevisionMgr manager;
    manager.GetRevisions().push_back(
        MakeSet(3, "Blue", kRevisionBlue, kColorBlue, kBoldStyle | kUnderlineStyle, "**", true));
    // The mark is the single byte 0xA5 in memory but three bytes, E2 80 A2, in the file, so marks
    // have to be converted on writing and not copied.
    manager.GetRevisions().push_back(
        MakeSet(7, "Pink", kRevisionPink, kColorRed, 0, "\xA5", false));
    manager.SetActiveRevision(1);
    manager.SetRevisionMode(true);
    manager.SetShowRevisionPageColor(false);
    manager.SetRevisionPosition(540);
    manager.SetShowAllRevisions(false);
    manager.SetShowAllRevisionMarks(true);
    manager.SetRevisionShown(OVRevisionMgr::kShowPageRevision);

    const std::string written = WrittenRevisions(manager);
    // The attributes are matched as one string, so their order is part of the check. ActiveSet
    // holds the id of the active set, 7, and not its index, 1. Location is in inches with two
    // decimals: 540 / 72 = 7.50.
    EXPECT_NE(written.find("<Revisions RevisionMode=\"Yes\" ShowPageColor=\"No\" ActiveSet=\"7\" "
                           "Location=\"7.50\" ShowAllSets=\"No\" ShowAllMarks=\"Yes\" "
                           "RevisionsShown=\"Last\">"),
              std::string::npos)
        << written;
    // Colours have four upper-case hex digits per channel, and styles are joined with "+". A set
    // without styles still gets an empty Style, as the second one shows.
    EXPECT_NE(written.find("<Revision ID=\"3\" Name=\"Blue\" PageColor=\"#C6C6EDEDFEFE\" "
                           "Color=\"#00000000FFFF\" Style=\"Bold+Underline\" Mark=\"**\" "
                           "FullRevision=\"Yes\"/>"),
              std::string::npos)
        << written;
    // The pink page colour's red is a number like every other; the mark is
    // UTF-8 in the file.
    EXPECT_NE(written.find("<Revision ID=\"7\" Name=\"Pink\" PageColor=\"#FDFDCCCCD4D4\" "
                           "Color=\"#FFFF00000000\" Style=\"\" Mark=\"\xE2\x80\xA2\" "
                           "FullRevision=\"No\"/>"),
              std::string::npos)
        << written;
    // Sets keep the manager's order in the file; the index of the active set depends on it after
    // reading.
    EXPECT_LT(written.find("ID=\"3\""), written.find("ID=\"7\""));
}

TEST(OVXMLRevisionsNodeTest, AManagerWithoutSetsSavesAndKeepsTheDefaultSet)
{
    OVRevisionMgr manager;
    const std::string written = WrittenRevisions(manager);
    EXPECT_NE(written.find("ActiveSet=\"1\""), std::string::npos) << written;
    // The default position is 558 points, and 558 / 72 = 7.75 inches.
    EXPECT_NE(written.find("Location=\"7.75\""), std::string::npos) << written;
    EXPECT_NE(written.find("RevisionsShown=\"Active\""), std::string::npos) << written;
    EXPECT_NE(written.find("<Revision ID=\"1\" Name=\"Red\" PageColor=\"#FFFFFFFFFFFF\" "
                           "Color=\"#FFFF00000000\" Style=\"\" Mark=\"*\" FullRevision=\"No\"/>"),
              std::string::npos)
        << written;
    // The default set is put into the manager itself and not just into the file, so memory and
    // document agree after saving.
    ASSERT_EQ(manager.GetRevisions().size(), 1u);
    EXPECT_EQ(manager.GetRevisions()[0].GetName(), "Red");

    // Starting from a manager with two other sets shows that reading replaces them; if it
    // appended, the sizes would differ.
    OVRevisionMgr back = HeldRevisions();
    const auto xml = Parsed(written);
    ASSERT_TRUE(xml);
    OVXMLRevisionsNode(xml.get(), &back).Read();
    ExpectSameManager(back, manager);
}

TEST(OVXMLRevisionsNodeTest, EverySetAndSettingComesBack)
{
    OVRevisionMgr manager;
    // The nine revision page colours and white, the ones that are accepted when read from a file.
    // The written forms must match them exactly, or reading would fall back to the set's name.
    const OVColor pageColors[] = {
        kRevisionBlue, kRevisionPink,   kRevisionYellow, kRevisionGreen, kRevisionGoldenrod,
        kRevisionBuff, kRevisionSalmon, kRevisionCherry, kRevisionTan,   kColorWhite};
    std::int32_t id = 1;
    for (const OVColor& pageColor : pageColors) {
        // Names that do not say their colour: the stored colour must win.
        manager.GetRevisions().push_back(MakeSet(id * 2, "Set " + std::to_string(id), pageColor,
                                                 OVColor(0x1234, 0x5678, 0x9ABC),
                                                 kStrikeoutStyle | kItalicStyle, "m", id % 2 == 0));
        ++id;
    }
    // Index 4 is the fifth set, saved as id 10 and turned back into index 4 on reading.
    manager.SetActiveRevision(4);
    manager.SetRevisionMode(true);
    manager.SetShowRevisionPageColor(true);
    manager.SetShowAllRevisions(true);
    manager.SetShowAllRevisionMarks(false);
    manager.SetRevisionShown(OVRevisionMgr::kShowAll);
    // 600 points are 8.333 inches, saved as "8.33", which is 599.76 points and has to round back
    // to 600.
    manager.SetRevisionPosition(600);

    OVRevisionMgr back = HeldRevisions();
    const auto xml = Parsed(WrittenRevisions(manager));
    ASSERT_TRUE(xml);
    OVXMLRevisionsNode(xml.get(), &back).Read();
    ExpectSameManager(back, manager);
}

TEST(OVXMLRevisionsNodeTest, EachSetReadsWithItsDefaults)
{
    struct Case
    {
        const char* mElements;
        std::vector<OVRevisionObject> mSets;
    };
    // Red is the text colour a set gets when its Color is missing or unreadable, so it recurs in
    // the expected sets below.
    const OVColor red = kColorRed;
    // The page colour is settled in three steps. A stored colour that exactly equals one of the
    // ten wins, so a set named "Blue" stored as white stays white. Otherwise the name is searched
    // for colour words in the fixed order, not in reading order: "Green and Pink" gives pink
    // because pink is tried before green. With no such word the result is white, as for "Second
    // draft", whose stored FEFE red is close to pink's FDFD but not equal.
    const Case cases[] = {
        {"<Revision ID=\"4\" Name=\"Blue\" PageColor=\"#C6C6EDEDFEFE\" Color=\"#0000FFFF0000\" "
         "Style=\"Bold\" Mark=\"B\" FullRevision=\"Yes\"/>",
         {MakeSet(4, "Blue", kRevisionBlue, kColorGreen, kBoldStyle, "B", true)}},
        // Nothing but the id.
        {"<Revision ID=\"2\"/>", {MakeSet(2, "Revision", kColorWhite, red, 0, "*", false)}},
        {"<Revision ID=\"2\" Name=\"\" Mark=\"\" Color=\"red\" FullRevision=\"yes\"/>",
         {MakeSet(2, "Revision", kColorWhite, red, 0, "*", false)}},
        // Ids not above 0, or no number, are passed over; the first of two
        // equal ids wins.
        {"<Revision ID=\"0\"/><Revision ID=\"-3\"/><Revision ID=\"abc\"/><Revision/>"
         "<Revision ID=\"5\" Name=\"First\"/><Revision ID=\"5\" Name=\"Second\"/>",
         {MakeSet(5, "First", kColorWhite, red, 0, "*", false)}},
        // Stored page colours: the nine and white only, the red of pink,
        // yellow and tan included.
        {"<Revision ID=\"1\" Name=\"A\" PageColor=\"#FDFDCCCCD4D4\"/>"
         "<Revision ID=\"2\" Name=\"B\" PageColor=\"#fdfdffffabab\"/>"
         "<Revision ID=\"3\" Name=\"C\" PageColor=\"#FDFDF1F1C7C7\"/>"
         "<Revision ID=\"4\" Name=\"Blue\" PageColor=\"#FFFFFFFFFFFF\"/>",
         {MakeSet(1, "A", kRevisionPink, red, 0, "*", false),
          MakeSet(2, "B", kRevisionYellow, red, 0, "*", false),
          MakeSet(3, "C", kRevisionTan, red, 0, "*", false),
          MakeSet(4, "Blue", kColorWhite, red, 0, "*", false)}},
        // Otherwise the first colour word in the name, in the page colours'
        // order, whatever its case.
        {"<Revision ID=\"1\" Name=\"YELLOW draft\" PageColor=\"#000000000000\"/>"
         "<Revision ID=\"2\" Name=\"Pink and Green\"/>"
         "<Revision ID=\"3\" Name=\"Green and Pink\"/>"
         "<Revision ID=\"4\" Name=\"Tan\" PageColor=\"tan\"/>"
         "<Revision ID=\"5\" Name=\"Goldenrod\"/>"
         "<Revision ID=\"6\" Name=\"Second draft\" PageColor=\"#FEFECCCCD4D4\"/>",
         {MakeSet(1, "YELLOW draft", kRevisionYellow, red, 0, "*", false),
          MakeSet(2, "Pink and Green", kRevisionPink, red, 0, "*", false),
          MakeSet(3, "Green and Pink", kRevisionPink, red, 0, "*", false),
          MakeSet(4, "Tan", kRevisionTan, red, 0, "*", false),
          MakeSet(5, "Goldenrod", kRevisionGoldenrod, red, 0, "*", false),
          MakeSet(6, "Second draft", kColorWhite, red, 0, "*", false)}},
        // No valid set leaves none.
        {"<Revision ID=\"0\" Name=\"Zero\"/>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElements);
        // The held sets have ids 9 and 11, so the cases that expect no sets pass only if reading
        // really empties the list.
        OVRevisionMgr manager = HeldRevisions();
        ReadRevisionsInto(manager, std::string("<Revisions>") + c.mElements + "</Revisions>");
        const std::vector<OVRevisionObject>& sets = manager.GetRevisions();
        // The loop below indexes the expected sets by the length of the read ones, so the sizes
        // must match first.
        ASSERT_EQ(sets.size(), c.mSets.size());
        for (std::size_t i = 0; i < sets.size(); ++i)
            ExpectSameSet(sets[i], c.mSets[i]);
    }
}

TEST(OVXMLRevisionsNodeTest, DisplaySettingsReadWithTheirDefaults)
{
    struct Case
    {
        const char* mAttributes;
        bool mRevisionMode;
        bool mShowPageColor;
        std::int32_t mActiveIndex;
        std::int32_t mLocation;
        bool mShowAllSets;
        bool mShowAllMarks;
        std::int32_t mShown;
    };
    // Switches are on only for the exact text "Yes". Location 7.5 has no unit and counts as
    // inches, 7.5 * 72 = 540, while "2 cm" is 2 / 2.54 * 72 = 56.7, rounded to 57. A location of 0
    // is kept, but a negative one gives 558. A stated RevisionsShown wins over the show-all flags:
    // "Active" stays active even with ShowAllSets on.
    const Case cases[] = {
        {"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        {"RevisionMode=\"Yes\" ShowPageColor=\"No\" ActiveSet=\"20\" Location=\"7.5\" "
         "ShowAllSets=\"Yes\" ShowAllMarks=\"Yes\" RevisionsShown=\"Last\"",
         true, false, 1, 540, true, true, OVRevisionMgr::kShowPageRevision},
        // No page-colour switch: as revision mode.
        {"RevisionMode=\"Yes\"", true, true, 0, 558, false, false, OVRevisionMgr::kShowActive},
        {"RevisionMode=\"yes\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        // No shown sets: all when a show-all flag is set.
        {"ShowAllMarks=\"Yes\"", false, false, 0, 558, false, true, OVRevisionMgr::kShowAll},
        {"ShowAllSets=\"Yes\"", false, false, 0, 558, true, false, OVRevisionMgr::kShowAll},
        {"ShowAllSets=\"Yes\" RevisionsShown=\"Active\"", false, false, 0, 558, true, false,
         OVRevisionMgr::kShowActive},
        {"RevisionsShown=\"All\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowAll},
        {"RevisionsShown=\"all\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        // An unknown active set is the first.
        {"ActiveSet=\"99\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        {"ActiveSet=\"x\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        {"ActiveSet=\"10\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        // Lengths with their units; letters and negative lengths are the
        // default.
        {"Location=\"2 cm\"", false, false, 0, 57, false, false, OVRevisionMgr::kShowActive},
        {"Location=\"0\"", false, false, 0, 0, false, false, OVRevisionMgr::kShowActive},
        {"Location=\"abc\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
        {"Location=\"-1\"", false, false, 0, 558, false, false, OVRevisionMgr::kShowActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAttributes);
        OVRevisionMgr manager = HeldRevisions();
        // Two sets with ids 10 and 20 give ActiveSet something to find: 20 is index 1, and an id
        // that matches neither falls back to index 0.
        ReadRevisionsInto(manager, std::string("<Revisions ") + c.mAttributes +
                                       "><Revision ID=\"10\"/><Revision ID=\"20\"/></Revisions>");
        EXPECT_EQ(manager.GetRevisionMode(), c.mRevisionMode);
        EXPECT_EQ(manager.GetShowRevisionPageColor(), c.mShowPageColor);
        // The held manager had index 1 active, so an expected 0 also shows that the old choice did
        // not survive the read.
        EXPECT_EQ(manager.GetActiveRevisionIndex(), c.mActiveIndex);
        EXPECT_EQ(manager.GetRevisionPosition(), c.mLocation);
        EXPECT_EQ(manager.GetShowAllRevisions(), c.mShowAllSets);
        EXPECT_EQ(manager.GetShowAllRevisionMarks(), c.mShowAllMarks);
        EXPECT_EQ(manager.GetRevisionShown(), c.mShown);
    }
}

TEST(OVXMLRevisionsNodeTest, ADocumentWithoutTheElementKeepsEverything)
{
    OVRevisionMgr manager = HeldRevisions();
    // The document holds another section but no "Revisions", which must not be treated like an
    // empty element: that would drop the sets and reset the settings.
    ReadRevisionsInto(manager, "<DeletedText/>");
    // Held values are built a second time because the comparison needs an untouched manager to
    // measure against.
    OVRevisionMgr held = HeldRevisions();
    ExpectSameManager(manager, held);
}

TEST(OVXMLRevisionsNodeTest, AnUnknownShownValueIsWrittenFromTheShowAllFlags)
{
    OVRevisionMgr manager;
    manager.CreateDefaultRevision();
    // 7 is none of the values that have a text. The writer then derives one from the flags:
    // "Active" while both are off, and "All" once the marks flag is set. Reading applies the same
    // rule when the attribute is missing.
    manager.SetRevisionShown(7);
    EXPECT_NE(WrittenRevisions(manager).find("RevisionsShown=\"Active\""), std::string::npos);
    manager.SetShowAllRevisionMarks(true);
    EXPECT_NE(WrittenRevisions(manager).find("RevisionsShown=\"All\""), std::string::npos);
}

} // namespace
