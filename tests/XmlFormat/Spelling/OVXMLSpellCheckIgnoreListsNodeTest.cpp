/*
 * Checks how the ignored ranges and ignored words of an OVSpellCheckDocData are written as a
 * SpellCheckIgnoreLists element and read back. WrittenIgnoreLists gives the written document as
 * text, and ReadIgnoreListsInto reads hand-made elements into given data; both check that the
 * cursor returns to the root. Many reads start from HeldIgnoreLists, whose one range and one word
 * show whether a list was replaced or kept. Each list is decided by itself: present in the section
 * it replaces the old one, absent it leaves it alone.
 */
#include "OVXMLSpellCheckIgnoreListsNode.h"

#include "OVSpellCheckDocData.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

using Ranges = std::vector<OVGenericRange<int>>;
using Words = std::set<std::string>;

// Copies the ranges into a vector, so that they can be compared with a literal list, order
// included.
Ranges RangesOf(const OVSpellCheckDocData& data)
{
    return Ranges(data.GetIgnoreRanges().begin(), data.GetIgnoreRanges().end());
}

// The lists written for the data, as text.
std::string WrittenIgnoreLists(OVSpellCheckDocData& data)
{
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLSpellCheckIgnoreListsNode(xml.get(), &data).Write();
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    return Serialized(*xml);
}

// Reads a document whose root holds the elements into the data; the cursor
// must come back to the root.
void ReadIgnoreListsInto(OVSpellCheckDocData& data, const std::string& elements)
{
    // The After element is there to be found once the read is done, which needs a cursor that can
    // still reach the root's children.
    const auto xml = Parsed("<Orvane>" + elements + "<After/></Orvane>");
    ASSERT_TRUE(xml) << elements;
    OVXMLSpellCheckIgnoreListsNode(xml.get(), &data).Read();
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    EXPECT_TRUE(xml->GoToChild("After"));
}

// Data that differs from whatever a reader could make of nothing.
OVSpellCheckDocData HeldIgnoreLists()
{
    OVSpellCheckDocData data;
    data.GetIgnoreRanges().push_back({7, 9});
    data.GetIgnoreWords() = {"kept"};
    return data;
}

// Both list elements are written even with nothing in them. That matters on reading, where an
// empty element clears a list and a missing one keeps it.
TEST(OVXMLSpellCheckIgnoreListsNodeTest, EmptyListsAreWrittenAsEmptyElements)
{
    OVSpellCheckDocData data;
    const std::string written = WrittenIgnoreLists(data);
    EXPECT_NE(written.find("<SpellCheckIgnoreLists>"), std::string::npos) << written;
    EXPECT_NE(written.find("<IgnoredRanges/>"), std::string::npos) << written;
    EXPECT_NE(written.find("<IgnoredWords/>"), std::string::npos) << written;
    // The ranges come before the words.
    EXPECT_LT(written.find("<IgnoredRanges/>"), written.find("<IgnoredWords/>"));
}

TEST(OVXMLSpellCheckIgnoreListsNodeTest, RangesInStoredOrderAndWordsInByteOrderComeBack)
{
    OVSpellCheckDocData data;
    // Stored order, not start order.
    data.GetIgnoreRanges().push_back({12, 20});
    data.GetIgnoreRanges().push_back({0, 4});
    // The words are a sorted set, so the order given here is lost: Z is byte 0x5A and a is 0x61,
    // which puts Zed ahead of alpha.
    data.GetIgnoreWords() = {"alpha", "Zed", "caf\x8E", ""};

    const std::string written = WrittenIgnoreLists(data);
    EXPECT_NE(written.find("<Range Start=\"12\" End=\"20\"/>"), std::string::npos) << written;
    // A capital sorts before every lower-case letter; the empty word is left
    // out.
    const std::size_t zed = written.find("<Word>Zed</Word>");
    const std::size_t alpha = written.find("<Word>alpha</Word>");
    ASSERT_NE(zed, std::string::npos) << written;
    ASSERT_NE(alpha, std::string::npos) << written;
    EXPECT_LT(zed, alpha);
    EXPECT_EQ(written.find("<Word/>"), std::string::npos) << written;
    // Mac OS Roman in memory, UTF-8 in the file.
    EXPECT_NE(written.find("<Word>caf\xC3\xA9</Word>"), std::string::npos) << written;

    // Starts with a range and a word of its own, both of which must be gone after the read.
    OVSpellCheckDocData back = HeldIgnoreLists();
    const auto xml = Parsed(written);
    ASSERT_TRUE(xml);
    OVXMLSpellCheckIgnoreListsNode(xml.get(), &back).Read();
    EXPECT_THAT(RangesOf(back),
                ElementsAre(OVGenericRange<int>(12, 20), OVGenericRange<int>(0, 4)));
    // The empty word was never written, so three of the four words come back.
    EXPECT_EQ(back.GetIgnoreWords(), (Words{"Zed", "alpha", "caf\x8E"}));
}

TEST(OVXMLSpellCheckIgnoreListsNodeTest, OnlyRangesWithAStartAndAnEndBeyondItAreKept)
{
    struct Case
    {
        const char* mRange;
        Ranges mKept;
    };
    // A range needs a start of at least 0 and an end greater than the start, so 0 to 1 is the
    // smallest one kept. Equal or reversed offsets, a negative start, and a missing or non-numeric
    // offset drop the range.
    const Case cases[] = {
        {"<Range Start=\"0\" End=\"1\"/>", {{0, 1}}},
        // Past the end of any text: offsets are not checked against one.
        {"<Range Start=\"100000\" End=\"100005\"/>", {{100000, 100005}}},
        {"<Range Start=\"5\" End=\"5\"/>", {}},
        {"<Range Start=\"6\" End=\"5\"/>", {}},
        {"<Range Start=\"-1\" End=\"3\"/>", {}},
        {"<Range End=\"3\"/>", {}},
        {"<Range Start=\"2\"/>", {}},
        {"<Range Start=\"x\" End=\"3\"/>", {}},
        {"<Range Start=\"1\" End=\"three\"/>", {}},
        {"<Range/>", {}},
        // Other elements among the ranges are passed over.
        {"<Other Start=\"1\" End=\"3\"/><Range Start=\"4\" End=\"8\"/>", {{4, 8}}},
    };
    for (const Case& c : cases) {
        // The held range 7 to 9 must go even when the file's range is dropped, because the
        // IgnoredRanges element alone replaces the list.
        OVSpellCheckDocData data = HeldIgnoreLists();
        ReadIgnoreListsInto(data, std::string("<SpellCheckIgnoreLists><IgnoredRanges>") + c.mRange +
                                      "</IgnoredRanges></SpellCheckIgnoreLists>");
        EXPECT_EQ(RangesOf(data), c.mKept) << c.mRange;
        // No "IgnoredWords": the words stay.
        EXPECT_EQ(data.GetIgnoreWords(), Words{"kept"}) << c.mRange;
    }
}

TEST(OVXMLSpellCheckIgnoreListsNodeTest,
     ARangeAtTheLargestOffsetsIsKeptAndGoesWhenTextWouldPushItOver)
{
    OVSpellCheckDocData data;
    // 2147483647 is the largest value a 32-bit int can hold, and it must be read without being cut
    // or refused.
    ReadIgnoreListsInto(
        data, "<SpellCheckIgnoreLists><IgnoredRanges>"
              "<Range Start=\"2\" End=\"5\"/><Range Start=\"2147483600\" End=\"2147483647\"/>"
              "</IgnoredRanges></SpellCheckIgnoreLists>");
    EXPECT_EQ(RangesOf(data), (Ranges{{2, 5}, {2147483600, 2147483647}}));
    // Typing before both moves the first and drops the one that cannot move.
    data.AdjustOffsets(0, 3);
    EXPECT_EQ(RangesOf(data), (Ranges{{5, 8}}));
}

// Alpha and alpha are two words, the second alpha adds nothing, and both ways of writing an empty
// word are skipped. The held word goes, since the file has a word list.
TEST(OVXMLSpellCheckIgnoreListsNodeTest, ReadWordsAreASetOfNonEmptyCaseSensitiveWords)
{
    OVSpellCheckDocData data = HeldIgnoreLists();
    ReadIgnoreListsInto(data,
                        "<SpellCheckIgnoreLists><IgnoredWords>"
                        "<Word>Alpha</Word><Word>alpha</Word><Word>alpha</Word><Word></Word><Word/>"
                        "</IgnoredWords></SpellCheckIgnoreLists>");
    EXPECT_EQ(data.GetIgnoreWords(), (Words{"Alpha", "alpha"}));
    // No "IgnoredRanges": the ranges stay.
    EXPECT_EQ(RangesOf(data), (Ranges{{7, 9}}));
}

TEST(OVXMLSpellCheckIgnoreListsNodeTest, AListInTheFileReplacesTheTextsAndAMissingOneKeepsIt)
{
    struct Case
    {
        const char* mElements;
        Ranges mRanges;
        Words mWords;
    };
    // An empty section changes nothing, because only the list elements inside it replace anything.
    // With just one of them present, only that list is emptied. Lists directly under the root or
    // nested deeper in the section are not looked at.
    const Case cases[] = {
        {"", {{7, 9}}, {"kept"}},
        {"<SpellCheckIgnoreLists/>", {{7, 9}}, {"kept"}},
        {"<SpellCheckIgnoreLists><IgnoredRanges/><IgnoredWords/></SpellCheckIgnoreLists>", {}, {}},
        {"<SpellCheckIgnoreLists><IgnoredWords/></SpellCheckIgnoreLists>", {{7, 9}}, {}},
        {"<SpellCheckIgnoreLists><IgnoredRanges/></SpellCheckIgnoreLists>", {}, {"kept"}},
        // Lists that stand anywhere else are not the text's.
        {"<IgnoredRanges/><IgnoredWords/>", {{7, 9}}, {"kept"}},
        {"<SpellCheckIgnoreLists><Other><IgnoredWords/></Other></SpellCheckIgnoreLists>",
         {{7, 9}},
         {"kept"}},
    };
    for (const Case& c : cases) {
        // Fresh data for each case, since a case that empties a list would otherwise spoil the
        // next one.
        OVSpellCheckDocData data = HeldIgnoreLists();
        ReadIgnoreListsInto(data, c.mElements);
        EXPECT_EQ(RangesOf(data), c.mRanges) << c.mElements;
        EXPECT_EQ(data.GetIgnoreWords(), c.mWords) << c.mElements;
    }
}

} // namespace
