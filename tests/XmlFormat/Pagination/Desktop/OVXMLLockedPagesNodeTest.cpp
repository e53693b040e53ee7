/*
 * Tests the XML form of a script's locked pages, which a manager in the text data keeps as a list
 * of page runs. The fixture fills a script with enough lines for three pages; Written() and
 * ReadFrom() pass the list through the node, and Runs() copies it into plain Page values to
 * compare. A read gets the text length, because positions past the end are dropped, and the
 * surviving runs end up in position order. Labels the file leaves blank are supplied by the
 * manager. A missing section changes nothing, while a present one replaces the list.
 */
#include "OVXMLLockedPagesNode.h"

#include "OVElement.h"
#include "OVLockedPageMgr.h"
#include "OVPageRangeSpec.h"
#include "OVPageRun.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVXML.h"
#include "ScriptTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a test compares of a run.
struct Page
{
    std::int32_t mPosition;
    std::int32_t mLevel;
    std::int32_t mIndex;
    std::string mLabel;
    std::int32_t mRevision;

    bool operator==(const Page& other) const
    {
        return mPosition == other.mPosition && mLevel == other.mLevel && mIndex == other.mIndex &&
               mLabel == other.mLabel && mRevision == other.mRevision;
    }
};

// Lets gtest print a failed comparison in readable form. It finds this operator by
// argument-dependent lookup, so it has to stay in the same namespace as Page.
std::ostream& operator<<(std::ostream& out, const Page& run)
{
    return out << "{" << run.mPosition << ", level " << run.mLevel << ", index " << run.mIndex
               << ", '" << run.mLabel << "', rev " << run.mRevision << "}";
}

class OVXMLLockedPagesNodeTest : public ScriptTest
{
protected:
    OVXMLLockedPagesNodeTest()
    {
        AddStandardElements(mScript);
        Text().SetPageView();
        std::vector<std::pair<int, std::string>> lines;
        // The tests that use PageStart(2) count on these 150 lines making three pages and assert
        // so first.
        for (int i = 0; i < 150; ++i)
            lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        SetParagraphs(mScript, lines);
    }

    OVSPText& Text() const { return *mScript.GetText(); }
    OVLockedPageMgr& Manager() const { return Text().GetTextData().mLockedPageMgr; }
    std::int32_t Length() const { return Text().GetTextLength(); }
    // Pages count from 0 here, so PageStart(1) is the start of the second page.
    std::int32_t PageStart(int page) const { return Text().GetRange(OVPageRangeSpec(page)).mStart; }

    std::vector<Page> Runs() const
    {
        std::vector<Page> runs;
        for (const OVPageRun& run : Manager().GetLockedPagesList())
            runs.push_back({run.GetPosition(), run.GetLockLevel(), run.GetLevelIndex(),
                            run.GetPageLabel(), run.GetRevisionIDAtPageCreation()});
        return runs;
    }

    std::string Written() const
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLLockedPagesNode(xml.get(), &Manager()).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    void ReadFrom(const std::string& elements) const
    {
        // The After element gives a second check on the cursor: it is reachable as a child only if
        // the node has gone back to the root.
        const std::unique_ptr<OVXML> xml = Parsed("<Orvane>" + elements + "<After/></Orvane>");
        ASSERT_TRUE(xml) << elements;
        OVXMLLockedPagesNode(xml.get(), &Manager()).Read(Length());
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        EXPECT_TRUE(xml->GoToChild("After"));
    }

    // Pages locked before a read, to see what a read keeps.
    void HoldPages() const
    {
        OVPageRun second(PageStart(1), 1, 0, "");
        second.SetRevisionIDAtPageCreation(4);
        Manager().SetLockedPagesList({{0, 0, 0, ""}, second});
    }

    OVScript mScript;
};

TEST_F(OVXMLLockedPagesNodeTest, AnUnlockedScriptWritesAnEmptyElement)
{
    const std::string written = Written();
    EXPECT_NE(written.find("<LockedPages/>"), std::string::npos) << written;
}

TEST_F(OVXMLLockedPagesNodeTest, RunsAreWrittenInListOrderTheRevisionOnlyWhenSet)
{
    ASSERT_EQ(Text().GetPageCount(true), 3);
    OVPageRun first(0, 0, 0, "");
    first.SetRevisionIDAtPageCreation(0);
    // The constructor takes its last two numbers in the other order from Page: 0, 1 is written as
    // LockLevel 1 and LevelIndex 0, which makes this page 1A. The run after it, with 1, 0, becomes
    // page 2.
    OVPageRun added(PageStart(1), 0, 1, "");
    // A revision of -1 means none and its attribute is left out, whereas 0 is a real value and is
    // written.
    added.SetRevisionIDAtPageCreation(-1);
    OVPageRun third(PageStart(2), 1, 0, "");
    third.SetRevisionIDAtPageCreation(12);
    Manager().SetLockedPagesList({first, added, third});

    const std::string written = Written();
    const std::size_t a =
        written.find("<LockedPage Position=\"0\" LockLevel=\"0\" LevelIndex=\"0\" "
                     "PageNumber=\"1\" RevisionIDAtPageCreation=\"0\"/>");
    const std::size_t b = written.find("<LockedPage Position=\"" + std::to_string(PageStart(1)) +
                                       "\" LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"1A\"/>");
    const std::size_t c = written.find("<LockedPage Position=\"" + std::to_string(PageStart(2)) +
                                       "\" LockLevel=\"0\" LevelIndex=\"1\" PageNumber=\"2\" "
                                       "RevisionIDAtPageCreation=\"12\"/>");
    ASSERT_NE(a, std::string::npos) << written;
    ASSERT_NE(b, std::string::npos) << written;
    ASSERT_NE(c, std::string::npos) << written;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);

    const std::vector<Page> saved = Runs();
    // Emptied first, so that the runs compared below can only come from the file.
    Manager().SetLockedPagesList({});
    const std::unique_ptr<OVXML> xml = Parsed(written);
    ASSERT_TRUE(xml);
    OVXMLLockedPagesNode(xml.get(), &Manager()).Read(Length());
    EXPECT_EQ(Runs(), saved);
}

TEST_F(OVXMLLockedPagesNodeTest, EachPageReadsWithItsRules)
{
    const std::int32_t length = Length();
    const std::string end = std::to_string(length);
    const std::string past = std::to_string(length + 1);
    struct Case
    {
        std::string mPage;
        std::vector<Page> mRuns;
    };
    // Valid positions run from 0 to the text length, both included. A number below the allowed
    // range and a text that is no number part ways: revision -5 becomes 0, but abc becomes -1. A
    // blank label is one more than the level index here, so index 4 gives 5.
    const std::vector<Case> cases{
        {"Position=\"0\" LockLevel=\"0\" LevelIndex=\"0\" PageNumber=\"1\" "
         "RevisionIDAtPageCreation=\"3\"",
         {{0, 0, 0, "1", 3}}},
        // Positions: the end of the text stays, anything else outside drops.
        {"Position=\"" + end + "\" PageNumber=\"9\"", {{length, 0, 0, "9", -1}}},
        {"Position=\"" + past + "\" PageNumber=\"9\"", {}},
        {"Position=\"-1\" PageNumber=\"9\"", {}},
        {"Position=\"\" PageNumber=\"9\"", {}},
        {"Position=\"abc\" PageNumber=\"9\"", {}},
        {"PageNumber=\"9\"", {}},
        // Levels: empty 0, -1 kept, below -1 is 0, no number is -1.
        {"Position=\"0\" LockLevel=\"\" LevelIndex=\"-1\" PageNumber=\"x\"", {{0, 0, -1, "x", -1}}},
        {"Position=\"0\" LockLevel=\"-1\" LevelIndex=\"-5\" PageNumber=\"x\"",
         {{0, -1, 0, "x", -1}}},
        {"Position=\"0\" LockLevel=\"abc\" LevelIndex=\"2\" PageNumber=\"x\"",
         {{0, -1, 2, "x", -1}}},
        // The revision at page creation: 0 is kept, no value is -1.
        {"Position=\"0\" PageNumber=\"x\" RevisionIDAtPageCreation=\"0\"", {{0, 0, 0, "x", 0}}},
        {"Position=\"0\" PageNumber=\"x\" RevisionIDAtPageCreation=\"\"", {{0, 0, 0, "x", -1}}},
        {"Position=\"0\" PageNumber=\"x\" RevisionIDAtPageCreation=\"-5\"", {{0, 0, 0, "x", 0}}},
        {"Position=\"0\" PageNumber=\"x\" RevisionIDAtPageCreation=\"abc\"", {{0, 0, 0, "x", -1}}},
        // No label: the manager's, from the level index.
        {"Position=\"0\" LevelIndex=\"4\" PageNumber=\"\"", {{0, 0, 4, "5", -1}}},
        {"Position=\"0\" LevelIndex=\"4\"", {{0, 0, 4, "5", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mPage);
        // Held pages are put back before each case, so the rows that expect no runs also show that
        // a section with only bad pages clears the list.
        HoldPages();
        ReadFrom("<LockedPages><LockedPage " + c.mPage + "/></LockedPages>");
        EXPECT_EQ(Runs(), c.mRuns);
    }
}

TEST_F(OVXMLLockedPagesNodeTest, RunsReachTheManagerInPositionOrder)
{
    ASSERT_EQ(Text().GetPageCount(true), 3);
    const std::string second = std::to_string(PageStart(1));
    const std::string third = std::to_string(PageStart(2));
    // Labels left to the manager, which builds them from the runs before.
    ReadFrom("<LockedPages>"
             "<LockedPage Position=\"" +
             third +
             "\" LockLevel=\"0\" LevelIndex=\"1\" PageNumber=\"\"/>"
             "<LockedPage Position=\"" +
             second +
             "\" LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"\"/>"
             "<LockedPage Position=\"0\" LockLevel=\"0\" LevelIndex=\"0\" "
             "PageNumber=\"\"/>"
             "</LockedPages>");
    // The file lists the pages backwards, and the labels only come out right once they are sorted:
    // index 0 gives 1, the level 1 page after it gives 1A, and index 1 gives 2.
    EXPECT_EQ(Runs(), (std::vector<Page>{{0, 0, 0, "1", -1},
                                         {PageStart(1), 1, 0, "1A", -1},
                                         {PageStart(2), 0, 1, "2", -1}}));
    // Two characters into the second page, still covered by the run that starts there.
    EXPECT_EQ(Manager().GetPageLabelAt(PageStart(1) + 2), "1A");
    EXPECT_EQ(Text().GetPageLabelForIndex(2, true), "2");
}

TEST_F(OVXMLLockedPagesNodeTest, AnEmptyElementUnlocksAndNoElementKeepsThePages)
{
    HoldPages();
    const std::vector<Page> held = Runs();
    ASSERT_EQ(held.size(), 2u);
    ReadFrom("<Revisions/>");
    EXPECT_EQ(Runs(), held);

    // The only page is invalid, yet the section is present, so the held pages go.
    ReadFrom("<LockedPages><LockedPage Position=\"-3\"/></LockedPages>");
    EXPECT_TRUE(Runs().empty());
    EXPECT_FALSE(Manager().HasLockedPages());
}

TEST_F(OVXMLLockedPagesNodeTest, AHugeLevelIndexCountsOnWithoutOverflow)
{
    ASSERT_EQ(Text().GetPageCount(true), 3);
    ReadFrom("<LockedPages><LockedPage Position=\"0\" LockLevel=\"0\" LevelIndex=\"2147483647\" "
             "PageNumber=\"\"/></LockedPages>");
    // The label is 2147483647 + 1, which no longer fits in a signed 32-bit integer, although the
    // index itself does.
    EXPECT_EQ(Runs(), (std::vector<Page>{{0, 0, 2147483647, "2147483648", -1}}));
    // The pages after the last locked one count on from its number.
    EXPECT_EQ(Manager().GetPageLabelAt(PageStart(2)), "2147483650");
}

} // namespace
