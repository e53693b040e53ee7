/*
 * Checks how tab stops travel between a text and its XML form, in both directions. Most tests set
 * or supply tab stops, pass through the Written, Reread or ReadInto helpers, and compare the
 * result as plain position and kind pairs. TabsOf takes those pairs from a text, and WrittenTabsOf
 * takes them from the XML, so the two sides can be checked separately. Positions are whole points
 * in the text and inches with two decimals in the written XML, 72 points to the inch. The last
 * test drives the node writer directly, without a text.
 */
#include "OVDocumentRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVXMLTabStopsNodeWriter.h"
#include "XMLParagraphTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A tab stop as position and kind; the third value is the engine's.
using Tab = std::pair<int, int>;

// The range is empty, so the offset merely selects the paragraph it falls in; any offset within
// that paragraph serves.
std::vector<Tab> TabsOf(const OVQuireText& text, int offset)
{
    std::vector<Tab> tabs;
    for (const OVTabstop& tab : text.GetTabstops(OVRangeSpec(offset, offset)))
        tabs.emplace_back(tab.GetPosition(), tab.GetType());
    return tabs;
}

// The "Position" and "Type" of each "Tabstop" of each "Paragraph".
using WrittenTabs = std::vector<std::vector<std::pair<std::string, std::string>>>;

// Walks the XML with its single cursor: every descent into a child must be matched by a GoToParent
// before the next "Paragraph" is sought, or the sibling search would run on the wrong level.
WrittenTabs WrittenTabsOf(const std::string& bytes)
{
    WrittenTabs paragraphs;
    const auto xml = Parsed(bytes);
    EXPECT_TRUE(xml);
    if (!xml || !xml->GoToChild("Content") || !xml->GoToChild("Paragraph"))
        return paragraphs;
    do {
        // Added before looking for tab stops, so that a paragraph without them still holds its
        // place as an empty entry and the indexes match the text's paragraphs.
        paragraphs.emplace_back();
        // In a do-while, continue jumps to the condition, so the cursor still moves on to the next
        // paragraph.
        if (!xml->GoToChild("Tabstops"))
            continue;
        if (xml->GoToChild("Tabstop")) {
            do
                paragraphs.back().emplace_back(xml->GetAttribute("Position"),
                                               xml->GetAttribute("Type"));
            while (xml->GoToNextNamedSibling("Tabstop"));
            xml->GoToParent();
        }
        xml->GoToParent();
    } while (xml->GoToNextNamedSibling("Paragraph"));
    return paragraphs;
}

class OVXMLTabStopsTest : public XMLParagraphTest
{
};

TEST_F(OVXMLTabStopsTest, TabStopsAreWrittenInInchesWithTheirKindAndReadBack)
{
    auto text = NewText();
    SetText(*text, "a\tb\tc\rplain\rcentred");
    text->SetTabstop(OVTabstop(144, 1, 0), OVRangeSpec(0, 0));
    // The two paragraphs with tab stops surround one without, which shows both a gap and a
    // carry-over. "centred" starts at offset 12, so 13 lies inside it.
    text->SetTabstop(OVTabstop(396, 4, 0), OVRangeSpec(0, 0));
    text->SetTabstop(OVTabstop(100, 2, 0), OVRangeSpec(13, 13));
    text->SetTabstop(OVTabstop(36, 3, 0), OVRangeSpec(13, 13));

    const std::string bytes = Written(*text);
    // Points divided by 72 and rounded to two decimals: 396 / 72 is 5.50 and 100 / 72 is 1.388...,
    // written as 1.39.
    const WrittenTabs expected = {
        {{"2.00", "Left"}, {"5.50", "Decimal"}},
        {},
        {{"1.39", "Center"}, {"0.50", "Right"}},
    };
    EXPECT_EQ(WrittenTabsOf(bytes), expected) << bytes;
    // No element at all for a paragraph without tab stops.
    EXPECT_EQ(bytes.find("<Tabstops/>"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("<Tabstops></Tabstops>"), std::string::npos) << bytes;

    const auto reread = Reread(bytes);
    ASSERT_EQ(Text(*reread), "a\tb\tc\rplain\rcentred");
    EXPECT_EQ(TabsOf(*reread, 0), (std::vector<Tab>{{144, 1}, {396, 4}}));
    // Each paragraph has only its own: none is carried over from the one
    // before.
    EXPECT_EQ(TabsOf(*reread, 6), std::vector<Tab>{});
    // In the text's order; 100 points is 1.39 inches, 100.08 points: whole
    // points come back.
    EXPECT_EQ(TabsOf(*reread, 13), (std::vector<Tab>{{100, 2}, {36, 3}}));
}

TEST_F(OVXMLTabStopsTest, TabStopsWithoutAPositionOrAKnownKindAreDropped)
{
    struct Case
    {
        const char* mTabstop;
        std::vector<Tab> mTabs;
    };
    // A bare number is in inches, so "2" gives 144, while "1 cm" is 28.35 points and gives 28.
    // Zero is a valid position but a negative one is not, and kinds must match in case.
    const Case cases[] = {
        {"Position=\"2\" Type=\"Left\"", {{144, 1}}},
        {"Position=\"1 cm\" Type=\"Center\"", {{28, 2}}},
        {"Position=\"36 pt\" Type=\"Right\"", {{36, 3}}},
        {"Position=\"0\" Type=\"Decimal\"", {{0, 4}}},
        {"Position=\"2\" Type=\"left\"", {}},
        {"Position=\"2\" Type=\"\"", {}},
        {"Position=\"2\"", {}},
        {"Position=\"-1\" Type=\"Left\"", {}},
        {"Position=\"two\" Type=\"Left\"", {}},
        {"Type=\"Left\"", {}},
    };
    for (const Case& c : cases) {
        const std::string tabstop = std::string("<Tabstop ") + c.mTabstop + "/>";
        const auto text = Reread(
            Document("<Paragraph><Text>x</Text><Tabstops>" + tabstop + "</Tabstops></Paragraph>"));
        EXPECT_EQ(TabsOf(*text, 0), c.mTabs) << c.mTabstop;
    }
}

TEST_F(OVXMLTabStopsTest, TabStopsLandOnTheParagraphBeingRead)
{
    auto text = NewText();
    SetText(*text, "before");
    // A selection elsewhere does not draw them away.
    text->SetSelectionRange(OVRangeSpec(0, 2), false);
    // The tab stops come before the "Text" here, so they must reach the new paragraph while it is
    // still empty. Its first character is at 7, after the six of "before" and the mark.
    ASSERT_TRUE(ReadInto(Document("<Paragraph><Tabstops><Tabstop Position=\"1\" Type=\"Left\"/>"
                                  "</Tabstops><Text>after</Text></Paragraph>"),
                         *text));
    ASSERT_EQ(Text(*text), "before\rafter");
    EXPECT_EQ(TabsOf(*text, 0), std::vector<Tab>{});
    EXPECT_EQ(TabsOf(*text, 7), (std::vector<Tab>{{72, 1}}));
}

TEST_F(OVXMLTabStopsTest, AKindWithoutANameIsWrittenEmpty)
{
    // Kinds 0 and 5 lie just outside the named range of 1 to 4. The position is still written, 72
    // points as 1.00.
    const std::vector<OVTabstop> tabs = {OVTabstop(72, 0, 0), OVTabstop(72, 5, 0)};
    auto xml = NewXML();
    xml->CreateDocument("Paragraph");
    OVXMLTabStopsNodeWriter(xml.get(), &tabs).Write();
    const auto parsed = Parsed(Serialized(*xml));
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(parsed->GoToChild("Tabstops"));
    ASSERT_TRUE(parsed->GoToChild("Tabstop"));
    int count = 0;
    do {
        ++count;
        EXPECT_EQ(parsed->GetAttribute("Position"), "1.00");
        // Tells an attribute that is present but empty from one that is absent, which comparing
        // the value alone may not.
        EXPECT_TRUE(parsed->HasAttribute("Type"));
        EXPECT_EQ(parsed->GetAttribute("Type"), "");
    } while (parsed->GoToNextNamedSibling("Tabstop"));
    EXPECT_EQ(count, 2);
}

} // namespace
