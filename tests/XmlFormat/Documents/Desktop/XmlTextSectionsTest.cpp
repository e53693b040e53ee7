/*
 * Checks what an XML file keeps of a rich text beyond its words, and what opening does when parts
 * of the file are absent or malformed. ModelOf reads a document into one comparable Model, and the
 * same reading serves the filled, the new and the reopened document. Fill, Model and ModelOf
 * therefore have to change together when the text part gains a setting. Where lines fall on the
 * page is compared apart from that, through Layout, between an opened file and the same text typed
 * in. The last test starts from documents already changed, so that a reset can be told from a
 * value left alone.
 */
#include "HeaderFieldTestSupport.h"
#include "HeaderFields.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVHeaderMgr.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVSpellCheckDocData.h"
#include "OVTabstop.h"
#include "OVTextPosition.h"
#include "OVWindowState.h"
#include "OVXMLUserDataCollection.h"
#include "TextDocumentTestSupport.h"
#include "UserDataItems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A rich text with every section of the text part set away from its
// defaults, saved to a real file and opened again.
class XmlTextSections : public TextDocumentTest
{
protected:
    // The characters of the text with each field shown as "[label=kind]".
    static std::string Contents(const OVQuireText& text) { return HeaderFieldContents(text); }

    static void AppendField(OVQuireText& text, std::int32_t kind)
    {
        // The end is read before anything is inserted, so the empty selection and the insertion
        // point are the same place, just after the existing text.
        const int end = text.GetTextLength();
        OVEmbeddedHeaderObject field(GetHeaderFieldLabel(kind), kind);
        text.SetSelectionRange(OVRangeSpec(end, end), false);
        text.InsertEmbeddedRef(field, OVTextPosition(end), false);
    }

    // Tab stops of the paragraph holding the offset, reduced to position and type; the third value
    // given to a tab stop is not compared.
    static std::vector<std::pair<int, int>> Tabs(const OVQuireText& text, int offset)
    {
        std::vector<std::pair<int, int>> tabs;
        for (const OVTabstop& tab : text.GetTabstops(OVRangeSpec(offset, offset)))
            tabs.emplace_back(tab.GetPosition(), tab.GetType());
        return tabs;
    }

    static std::tuple<int, int, int, int> Margins(OVMultiPageText& text)
    {
        // The order here is top, bottom, header, footer; the expected tuple in the last test
        // relies on it.
        const OVMultiPageData& data = text.GetPageData();
        return {data.mTopMargin, data.mBottomMargin, data.mHeaderMargin, data.mFooterMargin};
    }

    // Everything the text part stores, in one comparable piece.
    struct Model
    {
        std::string mText;
        std::vector<std::pair<int, int>> mFirstTabs;
        std::vector<std::pair<int, int>> mSecondTabs;
        std::string mHeader;
        std::string mFooter;
        // Four flags in the order header, header on first page, footer, footer on first page.
        std::vector<bool> mHeaderFlags;
        int mFirstPage;
        std::tuple<int, int, int, int> mMargins;
        std::string mPaper;
        bool mSmartQuotes;
        OVColor mTextColor;
        std::string mWatermark;
        std::set<std::string> mWords;
        std::vector<OVGenericRange<int>> mRanges;
        std::int32_t mScale;
        OVGenericRange<int> mSelection;
        // Comes from the platform half, not from the text, so it shows whether opening passed the
        // window state on.
        OVWindowState mWindow;
        // Kept as serialized text, so that items of different documents are equal when their
        // content is.
        std::vector<std::string> mUserData;

        // Compares member by member, so a member added above joins the comparison by itself,
        // provided its type has an equality operator.
        bool operator==(const Model&) const = default;
    };

    static Model ModelOf(TextDocumentPair& pair)
    {
        OVRTText& text = pair.Text();
        OVHeaderMgr& headers = text.GetHeaderMgr();
        const OVSpellCheckDocData& spelling = *text.GetSpellCheckData();
        std::vector<std::string> userData;
        for (std::size_t i = 0; i < pair.mDocument->GetUserData()->GetCount(); ++i)
            userData.push_back(Serialized(*pair.mDocument->GetUserData()->GetItem(i)));
        // The values are matched to the members of Model by position, so both lists must keep the
        // same order. Text is qualified because the Text of TextDocumentTest, which takes a pair,
        // hides the base class's one.
        return Model{QuireTextTest::Text(text),
                     Tabs(text, 0),
                     Tabs(text, text.GetTextLength()),
                     Contents(headers.GetHeader()),
                     Contents(headers.GetFooter()),
                     {headers.DrawsHeader(), headers.DrawsHeaderOnFirstPage(),
                      headers.DrawsFooter(), headers.DrawsFooterOnFirstPage()},
                     headers.GetFirstPageNumber(),
                     Margins(text),
                     text.GetPaperName(),
                     text.GetUsesSmartQuotes(),
                     text.GetTextColor(),
                     text.GetWatermark(),
                     spelling.GetIgnoreWords(),
                     {spelling.GetIgnoreRanges().begin(), spelling.GetIgnoreRanges().end()},
                     text.GetScale(),
                     text.GetRange(OVSelectionRangeSpec()),
                     pair.mPlatform->GetWindowState(),
                     userData};
    }

    // The document every section of which differs from a new one's.
    void Fill(TextDocumentPair& pair)
    {
        OVRTText& text = pair.Text();
        // The first line takes offsets 0 to 16 and its return 17, so "Zed" is 18 to 21, the range
        // ignored by the spelling check below.
        SetText(text, "Name\tAmount\t12.50\rZed and alpha");
        // Positions are in points, 72 to the inch: 144 is written to the file as 2.00 and 396 as
        // 5.50. Only the first paragraph gets them, so the two tab lists of the Model describe
        // different paragraphs.
        text.SetTabstop(OVTabstop(144, 1, 1), OVRangeSpec(0, 0));
        text.SetTabstop(OVTabstop(396, 4, 1), OVRangeSpec(0, 0));

        OVHeaderMgr& headers = text.GetHeaderMgr();
        SetText(headers.GetHeader(), "Page ");
        AppendField(headers.GetHeader(), kHeaderFieldPage);
        SetText(headers.GetFooter(), "Draft ");
        AppendField(headers.GetFooter(), kHeaderFieldCollatedRevisions);
        headers.SetDrawHeader(true);
        headers.SetDrawHeaderOnFirstPage(false);
        headers.SetDrawFooter(true);
        headers.SetDrawFooterOnFirstPage(true);
        headers.SetFirstPageNumber(3);

        OVMultiPageData& page = text.GetPageData();
        page.mTopMargin = 50;
        page.mBottomMargin = 60;
        text.SetHeaderMargin(30);
        page.mFooterMargin = 30;
        text.SetPaperName("A4");
        // Inverted rather than set to a fixed value, so it differs from the default whichever that
        // is.
        text.SetUsesSmartQuotes(!text.GetUsesSmartQuotes());
        text.SetTextColor(OVColor(0x1234, 0x5678, 0x9ABC));

        text.SetWatermark("COPY", false);
        text.GetSpellCheckData()->GetIgnoreWords() = {"alpha", "Zed"};
        text.GetSpellCheckData()->GetIgnoreRanges().push_back({18, 21});
        text.SetScale(1285);
        text.SetSelection(OVRangeSpec(2, 6), false);
        pair.mPlatform->mWindowState = OVWindowState(1, OVGenericRect<int>(40, 50, 600, 700), true);
        pair.mDocument->GetUserData()->Add(
            MakeUserDataItem(*Parsed("<UserDocumentData Source=\"Elsewhere\"/>")));
    }
};

TEST_F(XmlTextSections, ATextSavedToAFileReopensAsItWas)
{
    TextDocumentPair original(mLog, "Letter.ovx");
    Fill(original);
    const Model saved = ModelOf(original);
    // The fixture really is away from a new document's defaults.
    TextDocumentPair fresh(mLog);
    // If a filled value happened to equal a new document's, it would survive reopening even when
    // the file never carried it, and the comparison below would prove nothing for it.
    const Model defaults = ModelOf(fresh);
    EXPECT_NE(saved.mFirstTabs, defaults.mFirstTabs);
    EXPECT_NE(saved.mMargins, defaults.mMargins);
    EXPECT_NE(saved.mPaper, defaults.mPaper);
    EXPECT_NE(saved.mSmartQuotes, defaults.mSmartQuotes);
    // Each field shows its label and kind, so kinds 1 and 6 are pinned here along with the text in
    // front of them.
    EXPECT_EQ(saved.mHeader, "Page [Page #=1]");
    EXPECT_EQ(saved.mFooter, "Draft [Collated Revisions=6]");

    const OVFile file = FileAt("Letter.ovx");
    original.mDocument->SaveToFile(file);
    const std::string bytes = ReadWholeFile(file.GetPath());
    // The words a file uses for field types are their own vocabulary: no "Collated Revisions" is
    // looked for here, though that is the footer field's label. Renaming a label must not change
    // what is written.
    EXPECT_NE(bytes.find("Type=\"Last Revised\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Type=\"Page #\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Position=\"2.00\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Position=\"5.50\""), std::string::npos) << bytes;
    // A4 is 595 points wide, and 595 / 72 gives 8.26.
    EXPECT_NE(bytes.find("Width=\"8.26\""), std::string::npos) << bytes;
    // ElementsAre also fixes the order of the sections, so moving one in the writer fails here
    // even if reading still works.
    EXPECT_THAT(Sections(bytes),
                ElementsAre("Content", "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
                            "PageLayout", "WindowState", "TextState", "UserDocumentData"));

    TextDocumentPair reopened(mLog, "Letter.ovx");
    ASSERT_TRUE(reopened.mDocument->OpenXMLFile(file));
    const Model back = ModelOf(reopened);
    // Member by member first, so that a failure names the part that was lost. The whole comparison
    // at the end catches a member that has no line of its own.
    EXPECT_EQ(back.mText, saved.mText);
    EXPECT_EQ(back.mFirstTabs, saved.mFirstTabs);
    EXPECT_EQ(back.mSecondTabs, saved.mSecondTabs);
    EXPECT_EQ(back.mHeader, saved.mHeader);
    EXPECT_EQ(back.mFooter, saved.mFooter);
    EXPECT_EQ(back.mHeaderFlags, saved.mHeaderFlags);
    EXPECT_EQ(back.mFirstPage, saved.mFirstPage);
    EXPECT_EQ(back.mMargins, saved.mMargins);
    EXPECT_EQ(back.mPaper, "A4");
    EXPECT_EQ(back.mSmartQuotes, saved.mSmartQuotes);
    EXPECT_TRUE(back.mTextColor == saved.mTextColor);
    EXPECT_EQ(back.mWatermark, saved.mWatermark);
    EXPECT_EQ(back.mWords, saved.mWords);
    EXPECT_EQ(back.mRanges, saved.mRanges);
    EXPECT_EQ(back.mScale, saved.mScale);
    EXPECT_EQ(back.mSelection, saved.mSelection);
    EXPECT_TRUE(back.mWindow == saved.mWindow);
    EXPECT_EQ(back.mUserData, saved.mUserData);
    EXPECT_TRUE(back == saved);

    // Saved again, the same bytes.
    const OVFile again = FileAt("Again.ovx");
    // Equal bytes also cover what the file holds but the Model does not, such as the third value
    // of a tab stop if it is written.
    reopened.mDocument->SaveToFile(again);
    EXPECT_EQ(ReadWholeFile(again.GetPath()), bytes);
}

// Where the lines of a text fall: the top of its first character, its page
// count, and the right indent its first and last paragraphs were given for
// the paper they arrived on.
std::tuple<int, int, int, int> Layout(OVMultiPageText& text)
{
    // The end of the text lies in the last paragraph, so the two indents come from the first and
    // the last one.
    const int end = text.GetTextLength();
    return {text.GetCharRect(OVTextPosition(0)).mY, text.GetPageCount(true),
            text.GetParagraphDesc(OVRangeSpec(0, 0)).GetRightIndent(),
            text.GetParagraphDesc(OVRangeSpec(end, end)).GetRightIndent()};
}

TEST_F(XmlTextSections, TheParagraphsAreLaidOutOnTheFilesPaperAndMargins)
{
    // Paragraphs whose right indent, 7.26 inches, is the width of an A4 page
    // less an inch.
    std::string paragraphs;
    // The same 120 lines in two forms: markup for the file, and plain characters for typing and
    // for checking the text that was read.
    std::string characters;
    for (int i = 0; i < 120; ++i) {
        // 7.26 inches is 522.72 points, which rounds to the 523 expected at the end, and 523 is
        // also A4's 595 points less 72.
        paragraphs += "<Paragraph LeftIndent=\"1.00\" RightIndent=\"7.26\"><Text>Line " +
                      std::to_string(i) + "</Text></Paragraph>";
        // The return goes before each line but the first, so none trails the last paragraph. The
        // std::string makes this a joining of strings, as two literals cannot be added.
        characters += (i ? "\r" : "") + std::string("Line ") + std::to_string(i);
    }
    // PageLayout stands after Content on purpose: a reader that simply took the sections in file
    // order would lay the paragraphs out on the new document's paper first.
    const OVFile file =
        FileWith("Tall.ovx",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"No\">"
                 "<Content>" +
                     paragraphs +
                     "</Content>"
                     "<PageLayout TopMargin=\"300\" BottomMargin=\"200\" HeaderMargin=\"36\" "
                     "FooterMargin=\"36\"><PageSize Width=\"8.26\" Height=\"11.69\"/></PageLayout>"
                     "</Orvane>");
    TextDocumentPair opened(mLog);
    ASSERT_TRUE(opened.mDocument->OpenXMLFile(file));

    // The same text typed into a document set up so beforehand.
    TextDocumentPair typed(mLog);
    // Margins and paper are set before the text goes in, which gives the order that opening the
    // file has to match.
    OVRTText& text = typed.Text();
    text.GetPageData().mTopMargin = 300;
    text.GetPageData().mBottomMargin = 200;
    text.SetPaperName("A4");
    SetText(text, characters);
    // The file's paper differs from a new document's.
    ASSERT_NE(TextDocumentPair(mLog).Text().GetPaperName(), "A4");
    // The layouts are comparable only if both documents hold the same characters, so this has to
    // pass first.
    ASSERT_EQ(Text(opened), characters);
    EXPECT_EQ(Layout(opened.Text()), Layout(text));
    // Large margins leave about 342 points of an 842 point page, so the text runs over several
    // pages and a wrong margin can show in the page count.
    EXPECT_GT(std::get<1>(Layout(text)), 2);
    // Paragraphs already in the text follow a change of paper, so the
    // indent stays as written only when the paper came first.
    EXPECT_EQ(std::get<2>(Layout(opened.Text())), 523);
}

TEST_F(XmlTextSections, MissingOrUnusableSectionsFallBackToTheirDefaults)
{
    const std::string root = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"No\">";
    struct Case
    {
        const char* mName;
        std::string mSections;
        // The ignored words expected after opening, the one result in which the two cases differ.
        // Without a SpellCheckIgnoreLists section the earlier words stay; a section whose only
        // Word is empty replaces them with nothing.
        std::set<std::string> mWords;
    };
    const Case cases[] = {
        {"missing", "<Content><Paragraph><Text>Body</Text></Paragraph></Content>", {"kept"}},
        {"unusable",
         "<PageLayout TopMargin=\"abc\" BottomMargin=\"\" HeaderMargin=\"x1\" "
         "DocumentLeading=\"?\"><PageSize Width=\"wide\"/></PageLayout>"
         "<HeaderAndFooter HeaderVisible=\"maybe\" StartingPage=\"zz\"><Header><Paragraph>"
         "<DynamicLabel Type=\"Nonsense\"/></Paragraph></Header><Footer><Junk/></Footer>"
         "</HeaderAndFooter>"
         "<Content><Paragraph><Text>Body</Text><Tabstops><Tabstop Position=\"-3\" "
         "Type=\"left\"/></Tabstops></Paragraph></Content>"
         "<Watermarking/>"
         "<SpellCheckIgnoreLists><IgnoredRanges><Range Start=\"x\" End=\"2\"/>"
         "<Range Start=\"3\" End=\"1\"/></IgnoredRanges><IgnoredWords><Word/>"
         "</IgnoredWords></SpellCheckIgnoreLists>"
         "<WindowState Left=\"-20\" Width=\"0\" Height=\"x\" Mode=\"maximized\"/>"
         "<TextState Scaling=\"abc\" Selection=\"9999,-4\"/>",
         {}},
    };
    for (const Case& c : cases) {
        TextDocumentPair pair(mLog);
        OVRTText& text = pair.Text();
        // Every value set from here on differs from what a reset would give. Without that, a
        // section the reader passed over would look the same as one it put back to its default.
        SetText(text.GetHeaderMgr().GetHeader(), "Old header");
        SetText(text.GetHeaderMgr().GetFooter(), "Old footer");
        OVMultiPageData& page = text.GetPageData();
        page.mTopMargin = page.mBottomMargin = page.mHeaderMargin = page.mFooterMargin = 10;
        text.SetPaperName("A4");
        text.SetWatermark("OLD", false);
        text.GetSpellCheckData()->GetIgnoreWords() = {"kept"};
        text.SetScale(2000);
        pair.mPlatform->mWindowState = OVWindowState(2, OVGenericRect<int>(4, 5, 60, 70), true);

        const OVFile file = FileWith("Bad.ovx", root + c.mSections + "</Orvane>");
        // An exception ends the whole test, while a false result is only recorded and the checks
        // below still run.
        ASSERT_NO_THROW(EXPECT_TRUE(pair.mDocument->OpenXMLFile(file))) << c.mName;

        const Model read = ModelOf(pair);
        EXPECT_EQ(read.mText, "Body") << c.mName;
        // The tab stop at -3 is dropped, not moved to 0.
        EXPECT_TRUE(read.mFirstTabs.empty()) << c.mName;
        EXPECT_EQ(read.mHeader, "") << c.mName;
        EXPECT_EQ(read.mFooter, "") << c.mName;
        // The tens set above are gone in both cases: an unreadable number, an empty one and an
        // absent attribute such as FooterMargin give the same defaults.
        EXPECT_EQ(read.mMargins, std::make_tuple(72, 72, 36, 36)) << c.mName;
        // Paper and window state are not reset: with no usable size in the file, the document
        // keeps what it had. Header, footer, margins, watermark and scale do go back to their
        // defaults.
        EXPECT_EQ(read.mPaper, "A4") << c.mName;
        EXPECT_EQ(read.mWatermark, "") << c.mName;
        EXPECT_EQ(read.mWords, c.mWords) << c.mName;
        EXPECT_EQ(read.mScale, 1000) << c.mName;
        EXPECT_TRUE(read.mWindow == OVWindowState(2, OVGenericRect<int>(4, 5, 60, 70), true))
            << c.mName;
    }
}

} // namespace
