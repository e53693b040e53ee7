#include "ExportTestSupport.h"
#include "OVHeaderMgr.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"
#include "RTFAndConverterImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr const char* kExportPlain = "public.plain-text";
constexpr const char* kExportLayout = "com.orvane.layout.text";
constexpr const char* kExportEditing = "com.orvane.sbe.txt";
constexpr const char* kExportHTML = "public.html";
constexpr const char* kExportConverter = "com.orvane.ocf";

std::string ExportWord(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}

std::size_t ExportCount(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

class TextExportTest : public ExportTest
{
protected:
    // Enough action paragraphs for the script to run onto a second page.
    static Paragraphs TwoPages()
    {
        Paragraphs paragraphs = {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"}};
        for (int i = 0; i < 40; ++i)
            paragraphs.push_back({OVElement::kActionType, "Line " + std::to_string(i) + "."});
        return paragraphs;
    }
};

// Quotes straightened, returns and lone line feeds to CR LF, text of an
// upper-case element in capitals, accents in UTF-8, in both text exporters.
TEST_F(TextExportTest, PlainAndLayoutTextCharacters)
{
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kActionType, "\xD2Hi,\xD3 she said \xD4o\xD5 caf\x8E\nnow."},
                  {OVElement::kCharacterType, "ann"}});
    const std::string plain = Exported(*script, kExportPlain);
    EXPECT_EQ(plain, "\"Hi,\" she said 'o' caf\xC3\xA9\r\nnow.\r\nANN");
    const std::string layout = Exported(*script, kExportLayout);
    EXPECT_NE(layout.find("\"Hi,\" she said 'o' caf\xC3\xA9"), std::string::npos) << layout;
    EXPECT_NE(layout.find("ANN\r\n"), std::string::npos) << layout;
    EXPECT_EQ(layout.find("ann"), std::string::npos) << layout;
}

// Columns from the wrap rectangle's left, empty lines from space before and
// spacing, nothing for an empty paragraph.
TEST_F(TextExportTest, LayoutLinesStandWhereThePageHasThem)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf({{OVElement::kGeneralType, "Indented."},
                                                           {OVElement::kGeneralType, ""},
                                                           {OVElement::kGeneralType, "After."}});
    OVSPText& text = *script->GetSPText();
    for (int i = 0; i < 3; ++i) {
        SetLeftIndent(text, i, i == 0 ? 162 : 0);
        OVParagraphDesc spacing;
        spacing.SetSpaceBefore(0);
        spacing.SetSpacing(0);
        const std::int32_t at = ParagraphStart(text, i);
        text.SetParagraphSpec(spacing, OVRangeSpec(at, at));
    }
    EXPECT_EQ(Lines(Exported(*script, kExportLayout)),
              (std::vector<std::string>{std::string(22, ' ') + "Indented.", "After."}));

    struct Row
    {
        std::int32_t mSpaceBefore;
        std::int32_t mSpacing;
        int mEmptyLinesBefore;
    };
    const std::vector<Row> rows = {{12, 0, 1},      {24, 0, 3},      {0, 0x20000, 1},
                                   {0, 0x30000, 2}, {0, 0x18000, 0}, {12, 0x20000, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mSpaceBefore) + " " + std::to_string(row.mSpacing));
        OVParagraphDesc spacing;
        spacing.SetSpaceBefore(row.mSpaceBefore);
        spacing.SetSpacing(row.mSpacing);
        const std::int32_t at = ParagraphStart(text, 2);
        text.SetParagraphSpec(spacing, OVRangeSpec(at, at));
        std::vector<std::string> expected = {std::string(22, ' ') + "Indented."};
        expected.insert(expected.end(), static_cast<std::size_t>(row.mEmptyLinesBefore), "");
        expected.push_back("After.");
        EXPECT_EQ(Lines(Exported(*script, kExportLayout)), expected);
    }
}

// A word longer than the line is cut where the line wraps and loses no
// letter; lines wrapped at a blank lose only the blank.
TEST_F(TextExportTest, WrappedLinesKeepEveryLetter)
{
    const std::string word(150, 'w');
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu "
                              "nu xi omicron pi rho sigma tau upsilon phi chi psi omega";
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kActionType, word}, {OVElement::kActionType, words}});
    std::string letters;
    std::string joined;
    const std::vector<std::string> lines = Lines(Exported(*script, kExportLayout));
    ASSERT_GT(lines.size(), 3u);
    for (const std::string& line : lines) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        if (line[first] == 'w')
            letters += line.substr(first);
        else
            joined += (joined.empty() ? "" : " ") + line.substr(first);
    }
    EXPECT_EQ(letters, word);
    EXPECT_EQ(joined, words);
}

// Paged: a form feed, the header right-aligned to column 70 and one empty
// line before page 2's first line; page 1's header only when it shows on
// the first page; a header longer than 70 characters from column 0.
TEST_F(TextExportTest, PagedLayoutWritesPageHeaders)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf(TwoPages());
    OVSPText& text = *script->GetSPText();
    ASSERT_GE(text.GetPageCount(true), 2);
    OVHeaderMgr& headers = text.GetHeaderMgr();
    headers.SetDrawHeaderOnFirstPage(false);
    SetText(headers.GetHeader(), "Draft");
    std::string paged = Exported(*script, kExportEditing);
    EXPECT_EQ(ExportCount(paged, "\f"), 1u);
    EXPECT_EQ(paged.find("Draft"), paged.find('\f') + 1 + 65);
    const std::size_t afterHeader = paged.find("Draft") + 5;
    EXPECT_EQ(paged.substr(afterHeader, 4), "\r\n\r\n");
    // Then the line, after the empty lines of its own space before.
    EXPECT_EQ(paged.substr(paged.find_first_not_of("\r\n ", afterHeader), 4), "Line");
    EXPECT_EQ(ExportCount(paged, "Draft"), 1u);

    headers.SetDrawHeaderOnFirstPage(true);
    paged = Exported(*script, kExportEditing);
    EXPECT_EQ(paged.substr(0, 65 + 5 + 4), std::string(65, ' ') + "Draft\r\n\r\n");
    EXPECT_EQ(ExportCount(paged, "Draft"), 2u);

    const std::string longHeader(75, 'H');
    SetText(headers.GetHeader(), longHeader);
    paged = Exported(*script, kExportEditing);
    EXPECT_EQ(paged.substr(0, 77), longHeader + "\r\n");
    // The unpaged layout writes no header and no form feed.
    EXPECT_EQ(ExportCount(Exported(*script, kExportLayout), "\f"), 0u);
}

// Scene numbers beside a numbered heading: the left one ends five columns
// before the text when there is room, the right one ends at its position.
TEST_F(TextExportTest, SceneNumbersBesideTheHeading)
{
    struct Row
    {
        std::int32_t mIndentPoints;
        std::string mLeft;
    };
    // 15, 7 and 3 columns.
    const std::vector<Row> rows = {{108, std::string(8, ' ') + "12" + std::string(5, ' ')},
                                   {51, "12" + std::string(5, ' ')},
                                   {22, "12 "}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mIndentPoints);
        const std::unique_ptr<OVSPDocument> script = ScriptOf(
            {{OVElement::kSceneHeadingType, "INT. HOUSE"}, {OVElement::kActionType, "Hi."}});
        OVSPText& text = *script->GetSPText();
        SetLeftIndent(text, 0, row.mIndentPoints);
        OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
        numbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "12", OVTextPosition(0));
        numbers.mDrawLeftSceneNum = true;
        numbers.mDrawRightSceneNum = true;
        numbers.mRightSceneNumIndent = 540;
        const int column = row.mIndentPoints * 10 / 72 + 10;
        const std::string expected = row.mLeft + "INT. HOUSE" +
                                     std::string(static_cast<std::size_t>(75 - column - 2), ' ') +
                                     "12";
        const std::vector<std::string> lines = Lines(Exported(*script, kExportEditing));
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << Exported(*script, kExportEditing);
        // Unpaged layout text has no numbers.
        EXPECT_EQ(Exported(*script, kExportLayout).find("12"), std::string::npos);
        // Off on either side: that side's number goes.
        numbers.mDrawRightSceneNum = false;
        const std::vector<std::string> leftOnly = Lines(Exported(*script, kExportEditing));
        EXPECT_NE(std::find(leftOnly.begin(), leftOnly.end(), row.mLeft + "INT. HOUSE"),
                  leftOnly.end());
    }
}

// The page skeleton of an empty document, byte for byte.
TEST_F(TextExportTest, HTMLPageOfAnEmptyDocument)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf({});
    const std::string link =
        "<a href = \"https://orvane.example.org\">Orvane</a>, the screenwriting program.";
    EXPECT_EQ(Exported(*script, kExportHTML),
              "<html>\r<meta charset=\"utf-8\">\r<body>\r\r"
              "<!-- Script page written by Orvane -->\r"
              "<!-- Open it in any web browser -->\r"
              "<!-- Orvane support: +1 555 0100-->\r"
              "<!-- https://orvane.example.org-->\r\r"
              "<A NAME=\"top\"> </A>\r<center> Script created with " +
                  link +
                  " </center> \r<hr>\r"
                  "<center>\r[\r<A HREF=\"#bottom\">bottom</A>\r]\r</center>\r"
                  "<pre>\r"
                  "</pre>\r"
                  "<center>\r[\r<A HREF=\"#top\">top</A>\r]\r</center>\r"
                  "<A NAME=\"bottom\"> </A>\r<hr>\r<center> Script created with " +
                  link + " </center> \r</body>\r</html>\r");
}

// Two pages in one preformatted block: no form feed or page header, scene
// numbers kept, "<", ">" and "&" escaped.
TEST_F(TextExportTest, HTMLBodyOfATwoPageScript)
{
    Paragraphs paragraphs = TwoPages();
    paragraphs.push_back({OVElement::kActionType, "a < b & c > d"});
    const std::unique_ptr<OVSPDocument> script = ScriptOf(paragraphs);
    OVSPText& text = *script->GetSPText();
    text.GetHeaderMgr().SetDrawHeaderOnFirstPage(true);
    OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    numbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "7", OVTextPosition(0));
    numbers.mDrawLeftSceneNum = true;
    const std::string page = Exported(*script, kExportHTML);
    EXPECT_EQ(ExportCount(page, "<pre>"), 1u);
    EXPECT_EQ(ExportCount(page, "</pre>"), 1u);
    EXPECT_EQ(ExportCount(page, "\f"), 0u);
    EXPECT_NE(page.find("a &lt; b &amp; c &gt; d\r\n"), std::string::npos);
    EXPECT_NE(page.find("7     INT. HOUSE - DAY "), std::string::npos) << page;
    EXPECT_NE(page.find("Line 39."), std::string::npos);
    EXPECT_EQ(ExportCount(page, "#bottom"), 1u);
    EXPECT_EQ(ExportCount(page, "#top"), 1u);
    EXPECT_LT(page.find("#bottom"), page.find("<pre>"));
    EXPECT_GT(page.find("#top"), page.find("</pre>"));
}

// The converter file of a heading and an action, byte for byte.
TEST_F(TextExportTest, ConverterRecords)
{
    const std::string header =
        "OCF2" + ExportWord(1) + ExportWord(0) + ExportWord(0) + ExportWord(0);
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                  {OVElement::kActionType, "He waits."}});
    EXPECT_EQ(Exported(*script, kExportConverter),
              header + "FTXT" + ExportWord(21) + ExportWord(1) + "INT. HOUSE - DAY\r" + "FTXT" +
                  ExportWord(13) + ExportWord(2) + "He waits.");
    // An empty script: one record of an empty text in the element of its
    // one paragraph.
    const std::string empty = Exported(*ScriptOf({}), kExportConverter);
    EXPECT_EQ(empty.size(), 32u);
    EXPECT_EQ(empty.substr(0, 28), header + "FTXT" + ExportWord(4));
}

// Every element of the table comes back through the converter import, the
// text in Mac OS Roman; General and Shot are written as 0 and come back as
// General.
TEST_F(TextExportTest, ConverterRoundTrip)
{
    const Paragraphs paragraphs = {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                   {OVElement::kActionType, "Caf\x8E {\\x} \t<&>."},
                                   {OVElement::kCharacterType, "ANN"},
                                   {OVElement::kParentheticalType, "(beat)"},
                                   {OVElement::kDialogueType, "Hi\tthere."},
                                   {OVElement::kTransitionType, "CUT TO:"},
                                   {OVElement::kCastListType, "ANN, BOB"},
                                   {OVElement::kActType, "ACT ONE"},
                                   {OVElement::kGeneralType, "General."},
                                   {OVElement::kShotType, "CLOSE ON ANN"}};
    const std::unique_ptr<OVSPDocument> script = ScriptOf(paragraphs);
    const std::string bytes = Exported(*script, kExportConverter);
    EXPECT_EQ(bytes.substr(bytes.size() - 4 - 12 - 4),
              ExportWord(16) + ExportWord(0) + "CLOSE ON ANN");
    const std::unique_ptr<OVSPDocument> back = NewScript();
    ASSERT_TRUE(ImportConverterIntoScript(*back, bytes, "Back.ocf"));
    OVSPText& text = *back->GetSPText();
    const std::string all = Text(text);
    std::vector<std::pair<int, std::string>> read;
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        read.push_back({text.GetElementTypeAt(OVTextPosition(static_cast<std::int32_t>(start))),
                        all.substr(start, end - start)});
        start = end + 1;
    }
    // Each paragraph in the element it has in the script (an element the
    // script lacks was never applied); Shot comes back as General.
    const std::string original = Text(*script->GetSPText());
    Paragraphs expected;
    for (std::size_t start = 0; start <= original.size();) {
        std::size_t end = original.find('\r', start);
        if (end == std::string::npos)
            end = original.size();
        const int element =
            script->GetSPText()->GetElementTypeAt(OVTextPosition(static_cast<std::int32_t>(start)));
        expected.push_back({element == OVElement::kShotType ? OVElement::kGeneralType : element,
                            original.substr(start, end - start)});
        start = end + 1;
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.back(), (std::pair<int, std::string>{OVElement::kGeneralType, "CLOSE ON ANN"}));
}

// The script-based-editing file of a two-page script: one form feed, before
// page 2's first line.
TEST_F(TextExportTest, ScriptBasedEditingFormFeedBeforePageTwo)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf(TwoPages());
    OVSPText& text = *script->GetSPText();
    ASSERT_EQ(text.GetPageCount(true), 2);
    std::int32_t firstOnTwo = 0;
    while (text.GetPageOfOffset(OVTextPosition(firstOnTwo), true) == 0)
        ++firstOnTwo;
    std::int32_t lineEnd = firstOnTwo;
    while (text.GetCharAt(lineEnd) != '\r')
        ++lineEnd;
    const std::string firstLine =
        text.GetText(OVRangeSpec(firstOnTwo, lineEnd), false, false) + "\r\n";
    const std::string bytes = Exported(*script, kExportEditing);
    EXPECT_EQ(ExportCount(bytes, "\f"), 1u);
    const std::size_t feed = bytes.find('\f');
    EXPECT_NE(bytes.find(firstLine), std::string::npos);
    EXPECT_EQ(bytes.find(firstLine), bytes.find(firstLine, feed));
}
