/*
 * Checks how a text's margins, leading, smart quotes, colours and paper travel to and from the
 * PageLayout element. The write tests turn a text into XML and search the string or parse it
 * again. The read tests put a fragment under an Orvane root, load it into a text and compare the
 * fields. Many of them call Disturb first, so that a default found afterwards must have been put
 * there by the reader. Both helpers also check that the XML cursor ends on the root it started
 * from.
 */
#include "OVXMLTextPageLayoutNode.h"

#include "OVColor.h"
#include "OVMultiPageText.h"
#include "OVQuireData.h"
#include "OVXML.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLPageLayoutNodeTest : public QuireTextTest
{
protected:
    // Holds the four margins as one value so that a single EXPECT_EQ covers them. Brace lists
    // depend on the member order: top, bottom, header, footer.
    struct Margins
    {
        std::int32_t mTop;
        std::int32_t mBottom;
        std::int32_t mHeader;
        std::int32_t mFooter;
        // There is no stream operator to go with it, so GoogleTest prints a mismatch as raw bytes;
        // the loops add the attribute text to show which case failed.
        bool operator==(const Margins&) const = default;
    };

    static Margins MarginsOf(const OVMultiPageText& text)
    {
        const OVMultiPageData& pages = text.GetPageData();
        return {pages.mTopMargin, pages.mBottomMargin, pages.mHeaderMargin, pages.mFooterMargin};
    }

    static void SetMargins(OVMultiPageText& text, const Margins& margins)
    {
        OVMultiPageData& pages = text.GetPageData();
        pages.mTopMargin = margins.mTop;
        pages.mBottomMargin = margins.mBottom;
        pages.mHeaderMargin = margins.mHeader;
        pages.mFooterMargin = margins.mFooter;
    }

    // The document the text's section is written into, as text.
    static std::string Written(OVMultiPageText& text)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLTextPageLayoutNode(xml.get(), &text).WriteSection();
        // The writer has to climb back out of PageLayout and PageSize, or a section written next
        // would land inside them.
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // Reads a document whose root holds the elements into the text.
    static void ReadInto(OVMultiPageText& text, const std::string& elements)
    {
        const std::unique_ptr<OVXML> xml = Parsed("<Orvane>" + elements + "</Orvane>");
        // ASSERT_TRUE returns from the function it stands in, so that function must be void. It
        // leaves only this helper: the calling test runs on with the text unread.
        ASSERT_TRUE(xml);
        OVXMLTextPageLayoutNode(xml.get(), &text).ReadSection();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    void ReadFrom(const std::string& elements) { ReadInto(mText, elements); }

    // Every value away from its default, on A4.
    void Disturb()
    {
        // Four different numbers, so two margins swapped on the way out or in would show.
        SetMargins(mText, {50, 60, 30, 20});
        mText.GetQuireData().mDocumentLeading = 2;
        mText.SetUsesSmartQuotes(false);
        // The channels differ within each colour and between colours, so a mixed-up channel or
        // attribute cannot pass.
        mText.SetBackgroundColor(OVColor(0x1111, 0x2222, 0x3333));
        mText.SetTextColor(OVColor(0x4444, 0x5555, 0x6666));
        mText.SetInvisiblesColor(OVColor(0x7777, 0x8888, 0x9999));
        mText.SetPaperName("A4");
    }

    // The print settings' paper is US Letter.
    StFakePrintFactory mPrinting;
    // Declared after mPrinting, so the fake print factory exists before the text is built and is
    // destroyed after it.
    OVMultiPageText mText{nullptr, nullptr, nullptr};
};

// The attributes are matched as one run, which fixes their order as well as their values. The
// closing bracket shows that nothing follows InvisiblesColor in a plain text.
TEST_F(OVXMLPageLayoutNodeTest, WritesTheLayoutThenThePaperInInches)
{
    Disturb();
    // Replaces the 2 from Disturb with the lowest code that has a word of its own.
    mText.GetQuireData().mDocumentLeading = -1;
    const std::string written = Written(mText);
    EXPECT_NE(written.find("<PageLayout TopMargin=\"50\" BottomMargin=\"60\" HeaderMargin=\"30\" "
                           "FooterMargin=\"20\" DocumentLeading=\"VeryTight\" "
                           "UsesSmartQuotes=\"No\" BackgroundColor=\"#111122223333\" "
                           "ForegroundColor=\"#444455556666\" InvisiblesColor=\"#777788889999\">"),
              std::string::npos)
        << written;
    // A4 is 842 points high, and 842 / 72 = 11.694 is written with two decimals as 11.69.
    EXPECT_NE(written.find("<PageSize Width=\"8.26\" Height=\"11.69\"/>"), std::string::npos)
        << written;

    // Sizes of a half and a whole inch show that trailing zeros are kept: 8.50 and 11.00, not 8.5
    // and 11.
    mText.SetPaperName("US Letter");
    const std::unique_ptr<OVXML> letter = Parsed(Written(mText));
    ASSERT_TRUE(letter && letter->GoToChild("PageLayout") && letter->GoToChild("PageSize"));
    EXPECT_EQ(letter->GetAttribute("Width"), "8.50");
    EXPECT_EQ(letter->GetAttribute("Height"), "11.00");
}

// Codes -1 to 2 have their own words. One beyond either end, such as 3 or -7, is written as
// Normal, so it would read back as 1.
TEST_F(OVXMLPageLayoutNodeTest, TheLeadingIsWrittenAsItsWord)
{
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {-1, "VeryTight"}, {0, "Tight"}, {1, "Normal"}, {2, "Loose"}, {3, "Normal"}, {-7, "Normal"},
    };
    for (const auto& [code, word] : cases) {
        mText.GetQuireData().mDocumentLeading = code;
        const std::unique_ptr<OVXML> xml = Parsed(Written(mText));
        ASSERT_TRUE(xml && xml->GoToChild("PageLayout"));
        EXPECT_EQ(xml->GetAttribute("DocumentLeading"), word) << code;
    }
}

TEST_F(OVXMLPageLayoutNodeTest, AWrittenLayoutReadsBackWhole)
{
    Disturb();
    // A second text takes the values, so nothing left over in mText can pass for something read.
    OVMultiPageText other(nullptr, nullptr, nullptr);
    const std::unique_ptr<OVXML> xml = Parsed(Written(mText));
    ASSERT_TRUE(xml);
    // The node is run directly because the written document already has its root, and ReadInto
    // would wrap another one round it.
    OVXMLTextPageLayoutNode(xml.get(), &other).ReadSection();
    EXPECT_EQ(MarginsOf(other), (Margins{50, 60, 30, 20}));
    EXPECT_EQ(other.GetQuireData().mDocumentLeading, 2);
    EXPECT_FALSE(other.GetUsesSmartQuotes());
    EXPECT_EQ(other.GetBackgroundColor(), OVColor(0x1111, 0x2222, 0x3333));
    EXPECT_EQ(other.GetTextColor(), OVColor(0x4444, 0x5555, 0x6666));
    EXPECT_EQ(other.GetInvisiblesColor(), OVColor(0x7777, 0x8888, 0x9999));
    EXPECT_EQ(other.GetPaperName(), "A4");
}

TEST_F(OVXMLPageLayoutNodeTest, WithoutTheElementEveryValueTakesItsDefaultButThePaperStays)
{
    Disturb();
    // The values sit under Other, so none may be picked up: the top margin becomes 72 rather than
    // 10, and the paper stays A4 although the size given is US Letter's.
    ReadFrom("<Other TopMargin=\"10\"><PageSize Width=\"8.50\" Height=\"11.00\"/></Other>");
    EXPECT_EQ(MarginsOf(mText), (Margins{72, 72, 36, 36}));
    EXPECT_EQ(mText.GetQuireData().mDocumentLeading, 1);
    EXPECT_TRUE(mText.GetUsesSmartQuotes());
    EXPECT_EQ(mText.GetBackgroundColor(), OVColor(0xFFFF, 0xFFFF, 0xFFFF));
    EXPECT_EQ(mText.GetTextColor(), OVColor(0, 0, 0));
    EXPECT_EQ(mText.GetInvisiblesColor(), OVColor(0x8080, 0x8080, 0x8080));
    EXPECT_EQ(mText.GetPaperName(), "A4");
}

// Of the numbers tried here, -1 alone gives the default, as text and an empty value do; 0 and -5
// are stored as they stand. 1.5 is cut to 1. The bottom margin is always given as 90, to show that
// a top margin falling back leaves it alone.
TEST_F(OVXMLPageLayoutNodeTest, AMarginIsTakenAsWrittenUnlessItIsNoNumber)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"TopMargin=\"-1\"", 72},
        {"TopMargin=\"1.5\"", 1},
        {"TopMargin=\"0\"", 0},
        {"TopMargin=\"-5\"", -5},
        {"TopMargin=\"top\"", 72},
        {"TopMargin=\"\"", 72},
        {"", 72},
    };
    for (const auto& [attribute, top] : cases) {
        Disturb();
        ReadFrom("<PageLayout " + attribute + " BottomMargin=\"90\"/>");
        EXPECT_EQ(MarginsOf(mText), (Margins{top, 90, 36, 36})) << attribute;
    }
    // No Disturb here: the bottom margin, left at 90 by the last case, must return to 72 because
    // its attribute is missing.
    ReadFrom("<PageLayout HeaderMargin=\"-3\" FooterMargin=\"0\"/>");
    EXPECT_EQ(MarginsOf(mText), (Margins{72, 72, -3, 0}));
}

// At least 72 points must remain between the margins. On US Letter 400 + 320 leaves 792 - 720 = 72
// and is kept, while 400 + 321 leaves 71 and resets both margins, not just the larger. The pair of
// 2147483647 would overflow a 32-bit sum, so it guards the way the two are added.
TEST_F(OVXMLPageLayoutNodeTest, MarginsThatLeaveNoRoomOnThePaperFallBackToAnInch)
{
    struct Case
    {
        std::string mElements;
        std::int32_t mTop;
        std::int32_t mBottom;
    };
    // US Letter is 792 points high, A4 842.
    const std::vector<Case> cases{
        {"<PageLayout TopMargin=\"100000\"/>", 72, 72},
        {"<PageLayout TopMargin=\"2147483647\" BottomMargin=\"2147483647\"/>", 72, 72},
        {"<PageLayout TopMargin=\"400\" BottomMargin=\"321\"/>", 72, 72},
        {"<PageLayout TopMargin=\"400\" BottomMargin=\"320\"/>", 400, 320},
        {"<PageLayout TopMargin=\"400\" BottomMargin=\"370\">"
         "<PageSize Width=\"8.26\" Height=\"11.69\"/></PageLayout>",
         400, 370},
    };
    for (const Case& c : cases) {
        // Starting on US Letter makes the last case prove an order: its 770 points would leave
        // only 22 there but leave 72 on A4, so the page size must be read before the margins are
        // judged.
        mText.SetPaperName("US Letter");
        ReadFrom(c.mElements);
        EXPECT_EQ(mText.GetPageData().mTopMargin, c.mTop) << c.mElements;
        EXPECT_EQ(mText.GetPageData().mBottomMargin, c.mBottom) << c.mElements;
        EXPECT_EQ(mText.GetPageData().mHeaderMargin, 36) << c.mElements;
    }
}

TEST_F(OVXMLPageLayoutNodeTest, LeadingAndSmartQuotesReadOnlyTheirExactWords)
{
    const std::vector<std::pair<std::string, std::int32_t>> leadings{
        {"VeryTight", -1}, {"Tight", 0}, {"Normal", 1}, {"Loose", 2}, {"loose", 1}, {"Wide", 1},
    };
    for (const auto& [word, code] : leadings) {
        // Disturb leaves the leading at 2, so the unknown words must actively bring back 1 rather
        // than leave the old value.
        Disturb();
        ReadFrom("<PageLayout DocumentLeading=\"" + word + "\"/>");
        EXPECT_EQ(mText.GetQuireData().mDocumentLeading, code) << word;
    }

    // Only the exact word No turns smart quotes off; another spelling or a missing attribute reads
    // as on.
    const std::vector<std::pair<std::string, bool>> quotes{
        {"UsesSmartQuotes=\"No\"", false},
        {"UsesSmartQuotes=\"Yes\"", true},
        {"UsesSmartQuotes=\"no\"", true},
        {"UsesSmartQuotes=\"NO\"", true},
        {"", true},
    };
    for (const auto& [attribute, uses] : quotes) {
        Disturb();
        ReadFrom("<PageLayout " + attribute + "/>");
        EXPECT_EQ(mText.GetUsesSmartQuotes(), uses) << attribute;
    }
}

TEST_F(OVXMLPageLayoutNodeTest, AColourThatDoesNotReadTakesItsDefault)
{
    Disturb();
    // A colour is a # and twelve hex digits, four to a channel: ffff, 0000, 0a0b. A colour name
    // and an eight-digit value both fail, and each falls back to its own default without touching
    // the colour that did read.
    ReadFrom("<PageLayout BackgroundColor=\"#ffff00000a0b\" ForegroundColor=\"red\" "
             "InvisiblesColor=\"#12345678\"/>");
    EXPECT_EQ(mText.GetBackgroundColor(), OVColor(0xFFFF, 0, 0x0A0B));
    EXPECT_EQ(mText.GetTextColor(), OVColor(0, 0, 0));
    EXPECT_EQ(mText.GetInvisiblesColor(), OVColor(0x8080, 0x8080, 0x8080));
}

TEST_F(OVXMLPageLayoutNodeTest, ThePaperIsTheListedOneOfTheSizeReadToTwoDecimals)
{
    struct Case
    {
        // The paper before the read, chosen to differ from mPaper in the rows where the paper must
        // change.
        std::string mStartPaper;
        std::string mPageSize;
        std::string mPaper;
    };
    // Sizes are rounded, not cut, before the match: 8.499 becomes 8.50 and 11.6871 becomes 11.69.
    // Words that are no numbers still count as given, so they lead to the print settings' paper,
    // whereas an empty value counts as missing.
    const std::vector<Case> cases{
        {"A4", "<PageSize Width=\"8.499\" Height=\"11\"/>", "US Letter"},
        {"A4", "<PageSize Width=\"8.50\" Height=\"11.00\"/>", "US Letter"},
        {"US Letter", "<PageSize Width=\"8.26\" Height=\"11.69\"/>", "A4"},
        {"US Letter", "<PageSize Width=\"8.2649\" Height=\"11.6871\"/>", "A4"},
        // No paper has the size: the print settings' paper.
        {"A4", "<PageSize Width=\"5\" Height=\"7\"/>", "US Letter"},
        {"A4", "<PageSize Width=\"wide\" Height=\"tall\"/>", "US Letter"},
        // Without both values the paper stays.
        {"A4", "<PageSize Width=\"8.50\"/>", "A4"},
        {"A4", "<PageSize Width=\"8.50\" Height=\"\"/>", "A4"},
        {"A4", "<PageSize Height=\"11.00\"/>", "A4"},
        {"A4", "", "A4"},
    };
    for (const Case& c : cases) {
        mText.SetPaperName(c.mStartPaper);
        ReadFrom("<PageLayout>" + c.mPageSize + "</PageLayout>");
        EXPECT_EQ(mText.GetPaperName(), c.mPaper) << c.mStartPaper << " " << c.mPageSize;
    }
}

} // namespace
