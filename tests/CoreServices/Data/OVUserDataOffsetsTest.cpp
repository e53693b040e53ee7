/*
 * Checks how "Offset" attributes in an XML tree follow an insertion or deletion of text. The
 * functions work from the document's cursor: one adjusts the current element, one also the
 * siblings after it, and one an item with everything inside it. Each test builds a small document,
 * places the cursor, makes the call and reads the offsets back. VisitElements, the walk over an
 * element's children, is tested by itself at the end.
 */
#include "OVUserDataOffsets.h"

#include "OVXML.h"
#include "OVXMLFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A document "Data" with one child element per given offset ("" = an empty
// attribute, nullopt = no attribute), named E0, E1 ...
std::unique_ptr<OVXML> OffsetsDocument(const std::vector<std::optional<std::string>>& offsets)
{
    // CreateChild moves the cursor into the new element, so each round has to step back up;
    // otherwise the next element would be nested in the last. The caller gets the document with
    // the cursor on "Data".
    std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateXML();
    xml->CreateDocument("Data");
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        xml->CreateChild("E" + std::to_string(i));
        if (offsets[i])
            xml->SetAttribute("Offset", *offsets[i]);
        xml->GoToParent();
    }
    return xml;
}

// The offsets of the children, "-" for an element without one.
std::vector<std::string> Offsets(OVXML& xml)
{
    std::vector<std::string> offsets;
    // The cursor is put back at the end, so a test can still check or use the position that the
    // tested call left.
    const OVXMLNode start = xml.GetCurrentNode();
    xml.SetCurrentNode(xml.GetRootElement());
    if (xml.GoToFirstChild()) {
        do {
            offsets.push_back(xml.HasAttribute("Offset") ? xml.GetAttribute("Offset") : "-");
        } while (xml.GoToNextSibling());
    }
    xml.SetCurrentNode(start);
    return offsets;
}

// One change applied to one offset. A positive delta is text inserted at the position, a negative
// one is text deleted from there on; an offset above the limit loses its attribute.
struct OffsetCase
{
    const char* mWhat;
    int mOffset;
    int mDelta;
    int mPosition;
    int mLimit;
    const char* mExpected; // "-" when the attribute goes
};

TEST(OVUserDataOffsetsTest, OneOffsetFollowsTheChange)
{
    // An insertion moves only offsets past the position. Deleting 5 at 10 removes offsets 10 to
    // 15, both ends included, and 16 becomes 11. The limit itself is allowed: 95 + 5 = 100 stays,
    // 98 + 5 = 103 goes. The limit also applies to offsets that did not move. In the last case the
    // sum is 4000000000, more than an int holds; wrapped round it would be negative and pass as
    // below the limit.
    const OffsetCase cases[] = {
        {"insert after the offset", 12, 5, 10, 1000, "17"},
        {"insert at the offset", 10, 5, 10, 1000, "10"},
        {"insert before the offset", 9, 5, 10, 1000, "9"},
        {"delete: start of the deleted text", 10, -5, 10, 1000, "-"},
        {"delete: inside", 12, -5, 10, 1000, "-"},
        {"delete: end of the deleted text", 15, -5, 10, 1000, "-"},
        {"delete: just after", 16, -5, 10, 1000, "11"},
        {"delete: further on", 20, -5, 10, 1000, "15"},
        {"delete: before", 9, -5, 10, 1000, "9"},
        {"moved beyond the limit", 98, 5, 10, 100, "-"},
        {"moved onto the limit", 95, 5, 10, 100, "100"},
        {"unmoved but beyond the limit", 150, 5, 200, 100, "-"},
        {"no change", 7, 0, 10, 100, "7"},
        {"wide insert does not wrap", 2000000000, 2000000000, 0, 2147483647, "-"},
    };
    for (const OffsetCase& c : cases) {
        std::unique_ptr<OVXML> xml = OffsetsDocument({std::to_string(c.mOffset)});
        xml->GoToFirstChild();
        AdjustOffsetAttribute(*xml, c.mDelta, c.mPosition, c.mLimit);
        EXPECT_THAT(Offsets(*xml), ElementsAre(c.mExpected)) << c.mWhat;
    }
}

TEST(OVUserDataOffsetsTest, ElementsWithoutAnOffsetAreLeftAlone)
{
    std::unique_ptr<OVXML> xml = OffsetsDocument({std::nullopt, std::string()});
    xml->GoToFirstChild();
    // An empty attribute taken as 0 would lie in the deleted range and above the limit of -1, and
    // would be removed. It has to stay as it is.
    AdjustOffsetAttribute(*xml, -5, 0, -1);
    xml->GoToNextSibling();
    AdjustOffsetAttribute(*xml, -5, 0, -1);
    EXPECT_THAT(Offsets(*xml), ElementsAre("-", ""));
}

TEST(OVUserDataOffsetsTest, TheCurrentElementAndTheFollowingSiblingsMove)
{
    std::unique_ptr<OVXML> xml =
        OffsetsDocument({std::string("12"), std::string("12"), std::nullopt, std::string("30")});
    // Starts on the second element, so the first keeps its 12 although it has the same offset. The
    // element without an offset must not stop the walk before 30 becomes 35.
    xml->GoToFirstChild();
    xml->GoToNextSibling();
    const OVXMLNode second = xml->GetCurrentNode();

    AdjustOffsetAttributes(*xml, 5, 10, 1000);

    EXPECT_THAT(Offsets(*xml), ElementsAre("12", "17", "-", "35"));
    EXPECT_EQ(xml->GetCurrentNode(), second);
}

TEST(OVUserDataOffsetsTest, DeletingRemovesAndMovesAcrossSiblings)
{
    std::unique_ptr<OVXML> xml = OffsetsDocument(
        {std::string("10"), std::string("15"), std::string("20"), std::string("9")});
    xml->GoToFirstChild();
    // 10 and 15 are the two ends of the deleted range and both go, while 9 lies before it and
    // stays.
    AdjustOffsetAttributes(*xml, -5, 10, 14);
    // 20 moves to 15, which is beyond the limit of 14.
    EXPECT_THAT(Offsets(*xml), ElementsAre("-", "-", "-", "9"));
}

TEST(OVUserDataOffsetsTest, AUserDataItemMovesAtEveryDepthButNotBeyondItself)
{
    // E0 holds E0 > Deep > Deeper (offset 12), then Late (offset 20), after
    // the nested element; E1 beside E0 lies outside the item.
    std::unique_ptr<OVXML> xml = OffsetsDocument({std::string("12"), std::string("30")});
    xml->GoToFirstChild();
    const OVXMLNode item = xml->GetCurrentNode();
    // Each CreateChild goes one level down, so two steps up lead back to the item before "Late" is
    // added beside "Deep".
    xml->CreateChild("Deep");
    xml->CreateChild("Deeper");
    xml->SetIntAttribute("Offset", 12);
    xml->GoToParent();
    xml->GoToParent();
    xml->CreateChild("Late");
    xml->SetIntAttribute("Offset", 20);
    xml->SetCurrentNode(item);

    // The item's own 12 and the one two levels down become 17, and 20 becomes 25. E1 keeps 30,
    // where a call that follows the siblings would have made it 35.
    AdjustUserDataOffsets(*xml, 5, 10, 1000);

    EXPECT_EQ(xml->GetCurrentNode(), item);
    EXPECT_THAT(Offsets(*xml), ElementsAre("17", "30"));
    xml->GoToChild("Deep");
    xml->GoToChild("Deeper");
    EXPECT_EQ(xml->GetAttribute("Offset"), "17");
    xml->SetCurrentNode(item);
    xml->GoToChild("Late");
    EXPECT_EQ(xml->GetAttribute("Offset"), "25");
}

TEST(OVUserDataOffsetsTest, VisitorSeesEachChildAndTheCursorReturns)
{
    std::unique_ptr<OVXML> xml = OffsetsDocument({std::nullopt, std::nullopt, std::nullopt});
    const OVXMLNode root = xml->GetCurrentNode();
    std::vector<std::string> seen;

    // The callback leaves the cursor on the root each time. The walk can still reach E1 and E2
    // only if it keeps its own place instead of going on from the cursor.
    VisitElements(*xml, [&seen](OVXML& cursor) {
        seen.push_back(cursor.GetNodeName());
        // Wandering off must not disturb the walk.
        cursor.SetCurrentNode(cursor.GetRootElement());
    });

    EXPECT_THAT(seen, ElementsAre("E0", "E1", "E2"));
    EXPECT_EQ(xml->GetCurrentNode(), root);
}

TEST(OVUserDataOffsetsTest, AnElementWithoutChildrenIsNotVisited)
{
    std::unique_ptr<OVXML> xml = OffsetsDocument({std::nullopt});
    xml->GoToFirstChild();
    const OVXMLNode leaf = xml->GetCurrentNode();
    int visits = 0;
    // The starting element itself does not count as visited, so a leaf gives no calls and the
    // cursor stays on it.
    VisitElements(*xml, [&visits](OVXML&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(xml->GetCurrentNode(), leaf);
}

} // namespace
