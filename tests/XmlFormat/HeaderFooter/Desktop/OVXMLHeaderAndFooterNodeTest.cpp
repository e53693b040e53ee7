/*
 * Checks how the headers and footers of a script are written to XML and read back, including
 * flags, starting page, fields, formats and tab stops. Written puts a header manager's state under
 * a fresh root element, and ReadInto reads such a string into another manager, often one preset to
 * different values so that leftovers show. Texts are compared through Contents, which makes fields
 * visible as "[label=kind]". Several tests feed in hand-made sections to pin down what odd, absent
 * or unknown values do.
 */
#include "OVXMLHeaderAndFooterNode.h"
#include "HeaderFieldTestSupport.h"
#include "HeaderFields.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVHeaderMgr.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "OVXMLText.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class OVXMLHeaderAndFooterNodeTest : public QuireTextTest
{
protected:
    // The characters of the text with each field shown as "[label=kind]".
    static std::string Contents(const OVQuireText& text) { return HeaderFieldContents(text); }

    static void SetContents(OVQuireText& text, const std::string& characters)
    {
        SetText(text, characters);
    }

    static void InsertField(OVQuireText& text, std::int32_t kind, int offset)
    {
        OVEmbeddedHeaderObject field(GetHeaderFieldLabel(kind), kind);
        // The selection is collapsed to the insertion point first, so the field goes in between
        // characters and no selected range is involved.
        text.SetSelectionRange(OVRangeSpec(offset, offset), false);
        text.InsertEmbeddedRef(field, OVTextPosition(offset), false);
    }

    static std::string Written(OVHeaderMgr& headers)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLHeaderAndFooterNode(xml.get(), &headers).Write();
        return Serialized(*xml);
    }

    static void ReadInto(const std::string& bytes, OVHeaderMgr& headers)
    {
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        // On bytes that do not parse, this ends the helper but not the calling test, which goes on
        // with a manager that was never read into.
        ASSERT_TRUE(xml) << bytes;
        OVXMLHeaderAndFooterNode(xml.get(), &headers).Read();
    }

    static std::string Section(const std::string& attributes, const std::string& children)
    {
        return "<Orvane><HeaderAndFooter " + attributes + ">" + children +
               "</HeaderAndFooter></Orvane>";
    }

    // A header paragraph holding the runs and labels.
    static std::string HeaderParagraph(const std::string& inside)
    {
        return Section("", "<Header><Paragraph>" + inside + "</Paragraph></Header>");
    }

    StFakePrintFactory mPrinter;
};

TEST_F(OVXMLHeaderAndFooterNodeTest, WritesTheFlagsInOrderThenOneParagraphPerParagraph)
{
    OVHeaderMgr headers;
    headers.SetDrawHeader(false);
    headers.SetDrawHeaderOnFirstPage(true);
    headers.SetDrawFooter(true);
    headers.SetDrawFooterOnFirstPage(false);
    // Held as an offset from page one, so 4 is written as StartingPage "5" below.
    headers.SetFirstPageNumber(4);
    SetContents(headers.GetHeader(), "one\rtwo");
    SetContents(headers.GetFooter(), "foot");

    const std::string bytes = Written(headers);
    // Searched for as one string, so the order of the attributes is fixed along with their values.
    EXPECT_NE(bytes.find("<HeaderAndFooter HeaderVisible=\"No\" HeaderFirstPage=\"Yes\" "
                         "FooterVisible=\"Yes\" FooterFirstPage=\"No\" StartingPage=\"5\">"),
              std::string::npos)
        << bytes;

    const auto xml = Parsed(bytes);
    ASSERT_TRUE(xml);
    ASSERT_TRUE(xml->GoToChild("HeaderAndFooter"));
    std::vector<std::string> children;
    std::vector<int> paragraphs;
    ASSERT_TRUE(xml->GoToFirstChild());
    do {
        // In a do-while, continue goes on to the condition, so a node that is not an element is
        // skipped and the walk moves to its next sibling.
        if (xml->GetNodeType() != OVXML::kElementNode)
            continue;
        children.push_back(xml->GetNodeName());
        int count = 0;
        if (xml->GoToChild("Paragraph")) {
            do
                ++count;
            while (xml->GoToNextNamedSibling("Paragraph"));
            // Only after a successful move to a paragraph. Done without one, it would leave the
            // header or footer itself and upset the walk over the siblings.
            xml->GoToParent();
        }
        paragraphs.push_back(count);
    } while (xml->GoToNextSibling());
    EXPECT_EQ(children, (std::vector<std::string>{"Header", "Footer"}));
    // "one\rtwo" has one mark and so two paragraphs; "foot" has none and is a single one.
    EXPECT_EQ(paragraphs, (std::vector<int>{2, 1}));
}

TEST_F(OVXMLHeaderAndFooterNodeTest, EveryFieldComesBackWhereItStood)
{
    OVHeaderMgr headers;
    OVQuireText& header = headers.GetHeader();
    SetContents(header, "a\rb");
    // Back to front, so that each goes in at the end of what is there.
    for (std::int32_t kind = kHeaderFieldKindCount; kind >= 1; --kind)
        InsertField(header, kind, 1);
    // Each insertion at offset 1 pushes the fields already there to the right. Counting the kinds
    // down therefore leaves them in rising order between "a" and the mark.
    std::string expected = "a";
    for (std::int32_t kind = 1; kind <= kHeaderFieldKindCount; ++kind)
        expected += "[" + GetHeaderFieldLabel(kind) + "=" + std::to_string(kind) + "]";
    expected += "\rb";
    ASSERT_EQ(Contents(header), expected);
    // The footer covers a field that has no text on either side of it.
    SetContents(headers.GetFooter(), "");
    InsertField(headers.GetFooter(), kHeaderFieldPage, 0);

    const std::string bytes = Written(headers);
    // The file uses its own name for one of the fields: the label shown in the text starts with
    // "Collated", but that word must not appear in the bytes.
    EXPECT_NE(bytes.find("Type=\"Last Revised\""), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("Collated"), std::string::npos) << bytes;

    OVHeaderMgr read;
    ReadInto(bytes, read);
    EXPECT_EQ(Contents(read.GetHeader()), expected);
    EXPECT_EQ(Contents(read.GetFooter()), "[Page #=1]");
    // And once more: what was read writes the same.
    EXPECT_EQ(Written(read), bytes);
}

TEST_F(OVXMLHeaderAndFooterNodeTest, FlagsAndTheStartingPageComeBack)
{
    for (const bool on : {false, true}) {
        OVHeaderMgr headers;
        headers.SetDrawHeader(on);
        headers.SetDrawHeaderOnFirstPage(!on);
        headers.SetDrawFooter(!on);
        headers.SetDrawFooterOnFirstPage(on);
        // Both values differ from a plain default of 0, and -1 is the lowest offset, written as
        // page 0.
        headers.SetFirstPageNumber(on ? 11 : -1);

        // Every flag of the receiving manager starts as the opposite of what is written, so a flag
        // that was not read fails the test. Neighbouring flags also differ from each other, which
        // would show two of them being swapped.
        OVHeaderMgr read;
        read.SetDrawHeader(!on);
        read.SetDrawHeaderOnFirstPage(on);
        read.SetDrawFooter(on);
        read.SetDrawFooterOnFirstPage(!on);
        ReadInto(Written(headers), read);
        EXPECT_EQ(read.DrawsHeader(), on);
        EXPECT_EQ(read.DrawsHeaderOnFirstPage(), !on);
        EXPECT_EQ(read.DrawsFooter(), !on);
        EXPECT_EQ(read.DrawsFooterOnFirstPage(), on);
        EXPECT_EQ(read.GetFirstPageNumber(), on ? 11 : -1);
    }
}

TEST_F(OVXMLHeaderAndFooterNodeTest, TheStartingPageCountsFromOne)
{
    struct Case
    {
        const char* mAttribute;
        std::int32_t mOffset;
    };
    // The offset is the number less one: "5" gives 4 and "0" gives -1. A missing, empty, negative
    // or non-numeric value gives 0.
    const Case cases[] = {
        {"StartingPage=\"1\"", 0},  {"StartingPage=\"5\"", 4}, {"StartingPage=\"0\"", -1}, {"", 0},
        {"StartingPage=\"-3\"", 0}, {"StartingPage=\"x\"", 0}, {"StartingPage=\"\"", 0},
    };
    for (const Case& c : cases) {
        OVHeaderMgr headers;
        // 7 is the expected result of no case, so an offset left untouched by the reading would be
        // noticed.
        headers.SetFirstPageNumber(7);
        ReadInto(Section(c.mAttribute, ""), headers);
        EXPECT_EQ(headers.GetFirstPageNumber(), c.mOffset) << c.mAttribute;
    }
}

TEST_F(OVXMLHeaderAndFooterNodeTest, OnlyYesAndNoChangeAFlag)
{
    struct Flag
    {
        const char* mName;
        std::function<bool(const OVHeaderMgr&)> mGet;
        std::function<void(OVHeaderMgr&, bool)> mSet;
    };
    // The setters and getters are held as member pointers, so that each attribute is tried against
    // the same cases and has to reach its own flag.
    const Flag flags[] = {
        {"HeaderVisible", &OVHeaderMgr::DrawsHeader, &OVHeaderMgr::SetDrawHeader},
        {"HeaderFirstPage", &OVHeaderMgr::DrawsHeaderOnFirstPage,
         &OVHeaderMgr::SetDrawHeaderOnFirstPage},
        {"FooterVisible", &OVHeaderMgr::DrawsFooter, &OVHeaderMgr::SetDrawFooter},
        {"FooterFirstPage", &OVHeaderMgr::DrawsFooterOnFirstPage,
         &OVHeaderMgr::SetDrawFooterOnFirstPage},
    };
    struct Case
    {
        const char* mValue; // null: no attribute
        bool mBefore;
        bool mAfter;
    };
    // Values are matched exactly, including case. "yes" starts from false and "NO" from true, so
    // accepting either of them would flip the flag and fail the check.
    const Case cases[] = {
        {"Yes", false, true}, {"No", true, false}, {"yes", false, false},
        {"NO", true, true},   {"", true, true},    {nullptr, false, false},
    };
    for (const Flag& flag : flags)
        for (const Case& c : cases) {
            OVHeaderMgr headers;
            flag.mSet(headers, c.mBefore);
            // A null value gives an empty string, and so a section without the attribute, which is
            // a different case from an attribute with an empty value.
            const std::string attribute =
                c.mValue ? std::string(flag.mName) + "=\"" + c.mValue + "\"" : "";
            ReadInto(Section(attribute, ""), headers);
            EXPECT_EQ(flag.mGet(headers), c.mAfter) << attribute;
        }
}

TEST_F(OVXMLHeaderAndFooterNodeTest, ALabelStandsBetweenTheRunsAroundIt)
{
    struct Case
    {
        const char* mLabel;
        const char* mContents;
    };
    const Case cases[] = {
        {"<DynamicLabel Type=\"Page #\"/>", "ab[Page #=1]cd"},
        {"<DynamicLabel Type=\"File Name\"/>", "ab[File Name=7]cd"},
        {"<DynamicLabel Type=\"Last Revised\"/>", "ab[Collated Revisions=6]cd"},
        // The file's name of a field is the only one it is known by.
        {"<DynamicLabel Type=\"Collated Revisions\"/>", "ab[Collated Revisions=6]cd"},
        {"<DynamicLabel Type=\"page #\"/>", "abcd"},
        {"<DynamicLabel Type=\"Page\"/>", "abcd"},
        {"<DynamicLabel/>", "abcd"},
    };
    for (const Case& c : cases) {
        OVHeaderMgr headers;
        // The label stands between two runs, so a known one has to land at offset 2. An unknown or
        // missing type leaves nothing behind, and the runs join to "abcd".
        ReadInto(HeaderParagraph(std::string("<Text>ab</Text>") + c.mLabel + "<Text>cd</Text>"),
                 headers);
        EXPECT_EQ(Contents(headers.GetHeader()), c.mContents) << c.mLabel;
    }
}

TEST_F(OVXMLHeaderAndFooterNodeTest, ReadingStartsFromAnEmptyHeaderAndFooter)
{
    // No section at all, an empty section, and a section with a footer but no header. In each case
    // the old footer text has to go.
    const std::string documents[] = {
        "<Orvane/>",
        "<Orvane><HeaderAndFooter/></Orvane>",
        Section("", "<Footer><Paragraph><Text>foot</Text></Paragraph></Footer>"),
    };
    for (const std::string& document : documents) {
        OVHeaderMgr headers;
        SetContents(headers.GetFooter(), "old footer");
        headers.SetDrawHeader(false);
        headers.SetDrawFooterOnFirstPage(false);
        headers.SetFirstPageNumber(3);
        const OVGenericRect<int> rect = headers.GetHeader().GetWrapRect();
        // Measuring first puts real heights in store. Without these calls the check for -1 after
        // reading could pass on heights that had never been measured.
        ASSERT_GT(headers.GetHeaderHeight(rect), 0);
        ASSERT_GT(headers.GetFooterHeight(rect), 0);

        ReadInto(document, headers);
        const bool withFooter = document.find("foot") != std::string::npos;
        EXPECT_EQ(Contents(headers.GetHeader()), "") << document;
        EXPECT_EQ(Contents(headers.GetFooter()), withFooter ? "foot" : "") << document;
        // A value of -1 means not measured. A height kept from before the read would belong to the
        // old text.
        EXPECT_EQ(headers.GetMeasuredHeaderHeight(), -1) << document;
        EXPECT_EQ(headers.GetMeasuredFooterHeight(), -1) << document;
        // Without a section the texts are emptied but flags and starting page keep their values. A
        // section that merely lacks StartingPage does change the page, setting its offset to 0.
        if (document == documents[0]) {
            EXPECT_FALSE(headers.DrawsHeader());
            EXPECT_FALSE(headers.DrawsFooterOnFirstPage());
            EXPECT_EQ(headers.GetFirstPageNumber(), 3);
        }
    }
}

TEST_F(OVXMLHeaderAndFooterNodeTest, ReadTextsKeepTheirFormatsAndTabStops)
{
    OVHeaderMgr headers;
    OVQuireText& header = headers.GetHeader();
    SetContents(header, "left\rright");
    // The range 0 to 0 lies in the first paragraph, so that one alone gets the tab stop.
    header.SetTabstop(OVTabstop(144, 4, 0), OVRangeSpec(0, 0));

    OVHeaderMgr read;
    ReadInto(Written(headers), read);
    OVQuireText& reread = read.GetHeader();
    ASSERT_EQ(Contents(reread), "left\rright");
    const std::vector<OVTabstop> tabs = reread.GetTabstops(OVRangeSpec(0, 0));
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].GetPosition(), 144);
    EXPECT_EQ(tabs[0].GetType(), 4);
    // "left" and its mark take 5 characters, so offset 6 is inside "right". This paragraph had no
    // tab stop and must not pick up the one from its neighbour.
    EXPECT_TRUE(reread.GetTabstops(OVRangeSpec(6, 6)).empty());
    EXPECT_EQ(reread.GetParagraphDesc(OVRangeSpec(6, 6)).GetAlignment(),
              header.GetParagraphDesc(OVRangeSpec(6, 6)).GetAlignment());
}

TEST_F(OVXMLHeaderAndFooterNodeTest, ALabelReadIntoATextWithASelectionTakesNothingAway)
{
    OVRTText text(nullptr, nullptr, nullptr);
    SetText(text, "keep me");
    // Selects "keep", which inserting the field must not replace.
    text.SetSelectionRange(OVRangeSpec(0, 4), false);
    const auto xml = Parsed("<Orvane><Content><Paragraph><DynamicLabel Type=\"Date\"/>"
                            "</Paragraph></Content></Orvane>");
    ASSERT_TRUE(xml);
    // Reads through OVXMLText directly, because the header node empties its texts first and so
    // would have no old characters to lose.
    OVXMLText(xml.get(), &text).ReadSection("Content");
    // The paragraph that was read follows the old text after a new mark, with the field as its
    // only content.
    EXPECT_EQ(Contents(text), "keep me\r[Date=2]");
}

TEST_F(OVXMLHeaderAndFooterNodeTest, OddSectionsReadWithoutThrowing)
{
    // These hold a page number too large for 32 bits, a paragraph inside a label, text outside a
    // paragraph, a second header, a tab position of 1e300 and a tab stop without attributes.
    const std::string documents[] = {
        Section("StartingPage=\"99999999999\" HeaderVisible=\"\"",
                "<Header><DynamicLabel Type=\"Page #\"><Paragraph><Text>in</Text></Paragraph>"
                "</DynamicLabel></Header>"),
        Section("", "<Header>loose text<Footer/></Header><Header/><Other><Paragraph/></Other>"),
        Section("", "<Footer><Paragraph><Tabstops><Tabstop Position=\"1e300\" Type=\"Left\"/>"
                    "<Tabstop/></Tabstops><DynamicLabel Type=\"\"/></Paragraph></Footer>"),
        HeaderParagraph("<DynamicLabel Type=\"Date\"/><DynamicLabel Type=\"Date\"/>"),
    };
    for (const std::string& document : documents) {
        OVHeaderMgr headers;
        // Only the absence of exceptions is checked, with no claim about the resulting texts.
        // Writing afterwards shows that the state left by the reading can be walked through again.
        EXPECT_NO_THROW(ReadInto(document, headers)) << document;
        EXPECT_NO_THROW(Written(headers)) << document;
    }
}

} // namespace
