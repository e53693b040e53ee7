/*
 * Checks how the places of deleted text are saved in a "DeletedText" element and read back into an
 * OVDeletionMgr. The helpers write a manager to text, or wrap given elements in a document and
 * read them into a manager that may already hold places. Both also check that the node leaves the
 * XML position where it found it, since other sections are handled from there. A present element
 * replaces the held places, even when it is empty, while an absent one leaves them alone.
 */
#include "OVXMLDeletedTextNode.h"

#include "OVDeletionMgr.h"
#include "OVDeletionRun.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// (offset, revision id) of each place.
using Places = std::vector<std::pair<int, int>>;

Places PlacesOf(const OVDeletionMgr& manager)
{
    Places places;
    for (const OVDeletionRun& run : manager.GetDeletionRuns())
        places.emplace_back(run.GetOffset(), run.GetRevisionID());
    return places;
}

std::string WrittenDeletions(OVDeletionMgr& manager)
{
    auto xml = NewXML();
    xml->CreateDocument("Orvane");
    OVXMLDeletedTextNode(xml.get(), &manager).Write();
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    return Serialized(*xml);
}

void ReadDeletionsInto(OVDeletionMgr& manager, const std::string& elements, int maxOffset)
{
    // The "After" element follows the one being read, so reaching it afterwards shows that the
    // reader did not get stuck inside.
    const auto xml = Parsed("<Orvane>" + elements + "<After/></Orvane>");
    // This assertion returns from the helper only, which must therefore stay void; the calling
    // test goes on with its own checks.
    ASSERT_TRUE(xml) << elements;
    OVXMLDeletedTextNode(xml.get(), &manager).Read(maxOffset);
    EXPECT_EQ(xml->GetNodeName(), "Orvane");
    EXPECT_TRUE(xml->GoToChild("After"));
}

// Places no test document contains, since no case uses revision 9. Any that remain after a read
// show that the old list was not replaced.
OVDeletionMgr HeldDeletions()
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({OVDeletionRun(3, 9), OVDeletionRun(8, 9)});
    return manager;
}

TEST(OVXMLDeletedTextNodeTest, NoPlaceWritesNoElement)
{
    OVDeletionMgr manager;
    EXPECT_EQ(WrittenDeletions(manager).find("DeletedText"), std::string::npos)
        << WrittenDeletions(manager);
}

TEST(OVXMLDeletedTextNodeTest, PlacesAreWrittenInOrderAndComeBack)
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({OVDeletionRun(0, 1), OVDeletionRun(12, 3), OVDeletionRun(40, 2)});
    const std::string written = WrittenDeletions(manager);
    EXPECT_NE(written.find("<DeletedText>"), std::string::npos) << written;
    // The offset is the first argument of OVDeletionRun but the second attribute in the file.
    const std::size_t first = written.find("<DeletedTextLocation RevisionID=\"1\" Offset=\"0\"/>");
    const std::size_t last = written.find("<DeletedTextLocation RevisionID=\"2\" Offset=\"40\"/>");
    ASSERT_NE(first, std::string::npos) << written;
    ASSERT_NE(last, std::string::npos) << written;
    EXPECT_LT(first, last);

    OVDeletionMgr back = HeldDeletions();
    const auto xml = Parsed(written);
    ASSERT_TRUE(xml);
    // The limit equals the last offset, 40, so the round trip also needs the limit to be
    // inclusive.
    OVXMLDeletedTextNode(xml.get(), &back).Read(40);
    EXPECT_EQ(PlacesOf(back), PlacesOf(manager));
}

TEST(OVXMLDeletedTextNodeTest, OnlyPlacesInsideTheTextAreRead)
{
    struct Case
    {
        const char* mElements;
        Places mPlaces;
    };
    // Id 0 and offset 0 are both valid, so an attribute that is missing, empty or not a number
    // must drop the place rather than count as 0. In the ordering case the file gives offsets 30,
    // 10, 30, 30 with ids 1, 2, 4, 5; sorting has to be stable to give 10 first and then ids 1, 4,
    // 5.
    const Case cases[] = {
        {"<DeletedTextLocation RevisionID=\"0\" Offset=\"0\"/>", {{0, 0}}},
        // At the end of the text is still inside it; past it is not.
        {"<DeletedTextLocation RevisionID=\"2\" Offset=\"50\"/>", {{50, 2}}},
        {"<DeletedTextLocation RevisionID=\"2\" Offset=\"51\"/>", {}},
        {"<DeletedTextLocation RevisionID=\"2\" Offset=\"2147483647\"/>", {}},
        {"<DeletedTextLocation RevisionID=\"-1\" Offset=\"4\"/>", {}},
        {"<DeletedTextLocation RevisionID=\"1\" Offset=\"-4\"/>", {}},
        {"<DeletedTextLocation RevisionID=\"\" Offset=\"4\"/>", {}},
        {"<DeletedTextLocation RevisionID=\"1\"/>", {}},
        {"<DeletedTextLocation Offset=\"4\"/>", {}},
        {"<DeletedTextLocation RevisionID=\"1\" Offset=\"four\"/>", {}},
        // A set that does not exist is kept as it is.
        {"<DeletedTextLocation RevisionID=\"77\" Offset=\"4\"/>", {{4, 77}}},
        // Kept in offset order, equal offsets in file order.
        {"<DeletedTextLocation RevisionID=\"1\" Offset=\"30\"/>"
         "<DeletedTextLocation RevisionID=\"2\" Offset=\"10\"/>"
         "<Other RevisionID=\"3\" Offset=\"5\"/>"
         "<DeletedTextLocation RevisionID=\"4\" Offset=\"30\"/>"
         "<DeletedTextLocation RevisionID=\"5\" Offset=\"30\"/>",
         {{10, 2}, {30, 1}, {30, 4}, {30, 5}}},
        // An empty element forgets every place.
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElements);
        // Starting from held places makes the empty results meaningful: they come about only if
        // reading clears the list.
        OVDeletionMgr manager = HeldDeletions();
        ReadDeletionsInto(manager, std::string("<DeletedText>") + c.mElements + "</DeletedText>",
                          50);
        EXPECT_EQ(PlacesOf(manager), c.mPlaces);
    }
}

TEST(OVXMLDeletedTextNodeTest, ADocumentWithoutTheElementKeepsThePlaces)
{
    OVDeletionMgr manager = HeldDeletions();
    // "Revisions" is an element the reader does not look for, so the document has content but no
    // "DeletedText".
    ReadDeletionsInto(manager, "<Revisions/>", 50);
    EXPECT_EQ(PlacesOf(manager), PlacesOf(HeldDeletions()));
}

} // namespace
