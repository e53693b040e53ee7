/*
 * Checks that paragraphs, their formats and their styled runs survive the way from a text to XML
 * and back. One group of tests writes a text and inspects the XML through ParagraphsOf, another
 * reads handmade XML and inspects the text, and several write, reread and write again to show that
 * a second save gives the same bytes. Offsets count each paragraph mark, "\r", as one character,
 * so the expected ranges depend on the exact strings. Reading appends to what the text already
 * holds, which is why the state at the end of the text matters in many cases.
 */
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVTextPosition.h"
#include "XMLParagraphTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One written "Paragraph": its attribute of interest and its runs.
struct WrittenTextRun
{
    std::string mText;
    // True if the "Text" element has any child node, which separates an element with no content
    // from one holding an empty piece of text. The text string is empty in both cases.
    bool mHasText;
    std::string mStyle;
};

struct WrittenTextParagraph
{
    std::vector<WrittenTextRun> mRuns;
    std::string mAlignment;
    std::string mSpacing;
};

// Returns an empty list when the XML does not parse or has no paragraph under "Content", so
// callers check the size before they index into it.
std::vector<WrittenTextParagraph> ParagraphsOf(const std::string& bytes)
{
    std::vector<WrittenTextParagraph> paragraphs;
    const auto xml = Parsed(bytes);
    EXPECT_TRUE(xml);
    if (!xml || !xml->GoToChild("Content") || !xml->GoToChild("Paragraph"))
        return paragraphs;
    do {
        WrittenTextParagraph paragraph;
        paragraph.mAlignment = xml->GetAttribute("Alignment");
        paragraph.mSpacing = xml->GetAttribute("Spacing");
        if (xml->GoToChild("Text")) {
            do {
                // The step down is only a probe. The cursor has to be back on the "Text" element
                // before its text and "Style" are read on the line below.
                const bool hasText = xml->GoToFirstChild();
                if (hasText)
                    xml->GoToParent();
                paragraph.mRuns.push_back({xml->GetText(), hasText, xml->GetAttribute("Style")});
            } while (xml->GoToNextNamedSibling("Text"));
            // Back from the runs to the paragraph, so that the loop condition looks for the next
            // paragraph among its siblings.
            xml->GoToParent();
        }
        paragraphs.push_back(paragraph);
    } while (xml->GoToNextNamedSibling("Paragraph"));
    return paragraphs;
}

class OVXMLTextParagraphsTest : public XMLParagraphTest
{
};

TEST_F(OVXMLTextParagraphsTest, ATextIsOneParagraphMoreThanItHasMarks)
{
    struct Case
    {
        const char* mText;
        std::vector<std::string> mParagraphs;
    };
    // Marks separate paragraphs rather than end them: "one\r" has one mark and gives "one" and an
    // empty paragraph, and two marks alone give three empty ones.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r", {"one", ""}},
        {"one\rtwo", {"one", "two"}},
        {"\r\r", {"", "", ""}},
    };
    for (const Case& c : cases) {
        auto text = NewText();
        SetText(*text, c.mText);
        const std::string bytes = Written(*text);
        const std::vector<WrittenTextParagraph> paragraphs = ParagraphsOf(bytes);
        ASSERT_EQ(paragraphs.size(), c.mParagraphs.size()) << bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            // Holds for empty paragraphs too: they are written with a single run instead of none.
            ASSERT_EQ(paragraphs[i].mRuns.size(), 1u) << bytes;
            EXPECT_EQ(paragraphs[i].mRuns[0].mText, c.mParagraphs[i]) << bytes;
        }
        // An empty paragraph has one empty run, without even an empty text.
        if (c.mParagraphs.back().empty()) {
            EXPECT_FALSE(paragraphs.back().mRuns[0].mHasText) << bytes;
        }
        EXPECT_EQ(Text(*Reread(bytes)), c.mText) << bytes;
    }
}

TEST_F(OVXMLTextParagraphsTest, TheFirstParagraphReusesTheEmptyTextsParagraph)
{
    struct Case
    {
        const char* mContent;
        const char* mText;
    };
    // A mark is added before each paragraph but the first, since an empty text already has one
    // paragraph to fill. Two empty paragraphs therefore give a single "\r", not two. Text outside
    // any paragraph is still taken in, as the last case shows.
    const Case cases[] = {
        {"<Paragraph><Text/></Paragraph>", ""},
        {"<Paragraph><Text/></Paragraph><Paragraph><Text/></Paragraph>", "\r"},
        {"<Paragraph/><Paragraph><Text>b</Text></Paragraph>", "\rb"},
        // Whitespace between the elements changes nothing.
        {"\n  <Paragraph>\n    <Text>a</Text>\n  </Paragraph>\n  <Paragraph/>\n", "a\r"},
        // Paragraphs inside elements the reader does not know are still read,
        // and still count as paragraphs before the next one.
        {"<Wrapper><Paragraph><Text>one</Text></Paragraph></Wrapper><Other/>"
         "<Paragraph><Text>two</Text></Paragraph>",
         "one\rtwo"},
        {"<Wrapper><Paragraph/></Wrapper><Paragraph><Text>two</Text></Paragraph>", "\rtwo"},
        {"<Text>loose</Text>", "loose"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(*Reread(Document(c.mContent))), c.mText) << c.mContent;
}

TEST_F(OVXMLTextParagraphsTest, ReadingAppendsToWhatTheTextHoldsAndAMissingSectionReadsNothing)
{
    auto text = NewText();
    SetText(*text, "old");
    // The text is not empty this time, so the first paragraph read also needs a mark in front of
    // it; without one the result would be "oldnew".
    ASSERT_TRUE(ReadInto(Document("<Paragraph><Text>new</Text></Paragraph>"), *text));
    EXPECT_EQ(Text(*text), "old\rnew");
    // Reading succeeds although there is no "Content", and the paragraph under "Other" is not
    // picked up. An unknown element is looked into only within the section being read.
    ASSERT_TRUE(
        ReadInto("<Orvane><Other><Paragraph><Text>x</Text></Paragraph></Other></Orvane>", *text));
    EXPECT_EQ(Text(*text), "old\rnew");
}

TEST_F(OVXMLTextParagraphsTest, LineSpacingIsWrittenAsItsMultipleAndReadBack)
{
    struct Case
    {
        int mSpacing;
        const char* mText;
    };
    // The multiple is the spacing divided by 0x10000: 0x18000 is 98304, and 98304 / 65536 is 1.5.
    // Single spacing is the exception, held as 0 but written as "1", and "1" must come back as 0
    // and not as 0x10000.
    for (const Case& c :
         {Case{0, "1"}, Case{0x18000, "1.5"}, Case{0x20000, "2"}, Case{0x30000, "3"}}) {
        auto text = NewText();
        SetText(*text, "spaced");
        text->SetParagraphSpec(OVParagraphDesc::MakeSpacing(c.mSpacing), OVDocumentRangeSpec());
        const std::string bytes = Written(*text);
        ASSERT_EQ(ParagraphsOf(bytes).size(), 1u);
        EXPECT_EQ(ParagraphsOf(bytes)[0].mSpacing, c.mText);
        const OVParagraphDesc read = Reread(bytes)->GetParagraphDesc(OVDocumentRangeSpec());
        // Checked before the value, because a spacing of 0 on its own would not show that the
        // description holds a spacing at all.
        ASSERT_TRUE(read.IsSpacingValid());
        EXPECT_EQ(read.GetSpacing(), c.mSpacing) << c.mText;
    }
}

TEST_F(OVXMLTextParagraphsTest, ParagraphAttributesApplyToTheirOwnParagraph)
{
    const auto text = Reread(
        Document("<Paragraph Alignment=\"cEnTeR\" LeftIndent=\"1.5\"><Text>a</Text></Paragraph>"
                 "<Paragraph Leading=\"Loose\" LeftIndent=\"2.54 CM\"><Text>b</Text></Paragraph>"
                 "<Paragraph Leading=\"loose\" LeftIndent=\"far\" Spacing=\"2.0\">"
                 "<Text>c</Text></Paragraph>"
                 "<Paragraph Alignment=\"Right\" SpaceBefore=\"12\"/>"));
    // The characters a, b and c stand at 0, 2 and 4, and the empty last paragraph begins at 6, the
    // end of the text.
    ASSERT_EQ(Text(*text), "a\rb\rc\r");
    const OVParagraphDesc a = text->GetParagraphDesc(OVRangeSpec(0, 0));
    const OVParagraphDesc b = text->GetParagraphDesc(OVRangeSpec(2, 2));
    const OVParagraphDesc c = text->GetParagraphDesc(OVRangeSpec(4, 4));
    const OVParagraphDesc last = text->GetParagraphDesc(OVRangeSpec(6, 6));
    // The alignment name is matched whatever its case.
    EXPECT_EQ(a.GetAlignment(), 1);
    // A bare indent is in inches, 1.5 * 72 = 108. With a unit, 2.54 CM is one inch and so 72,
    // again whatever the case of the unit.
    EXPECT_EQ(a.GetLeftIndent(), 108);
    EXPECT_EQ(b.GetLeading(), 1);
    EXPECT_EQ(b.GetLeftIndent(), 72);
    // Unreadable values leave what the paragraph carried over.
    EXPECT_EQ(c.GetLeading(), 1);
    EXPECT_EQ(c.GetLeftIndent(), 72);
    // "2.0" is not taken as a spacing, although "2" is, so the paragraph stays at single spacing.
    EXPECT_EQ(c.GetSpacing(), 0);
    // The empty paragraph after the last mark has a format of its own.
    EXPECT_EQ(last.GetAlignment(), 2);
    EXPECT_EQ(last.GetSpaceBefore(), 12);
    // Neither b nor c names an alignment, so the centring of the first paragraph carries through
    // to c. The space before set on the last paragraph must not reach back to it.
    EXPECT_EQ(c.GetAlignment(), 1);
    EXPECT_EQ(c.GetSpaceBefore(), 0);
}

TEST_F(OVXMLTextParagraphsTest, ARunTakesOnlyTheFontAttributesThatRead)
{
    // The text ends bold, so a run without a style attribute goes on bold.
    const auto text =
        Reread(Document("<Paragraph><Text Style=\"Bold\" RevisionID=\"2\">B</Text></Paragraph>"
                        "<Paragraph>"
                        "<Text>k</Text>"
                        "<Text Style=\"\">p</Text>"
                        "<Text Style=\"Italic\" Size=\"0\">i</Text>"
                        "<Text Style=\"Bogus\" Size=\"18\" RevisionID=\"-1\">u</Text>"
                        "</Paragraph>"));
    ASSERT_EQ(Text(*text), "B\rkpiu");
    // Looks at exactly one character, so each run can be checked by the offset of its letter: B is
    // 0, the mark 1, and k, p, i and u are 2 to 5.
    const auto font = [&text](int at) { return text->GetFontDesc(OVRangeSpec(at, at + 1)); };
    EXPECT_EQ(font(0).GetStyle(), 0x1);
    EXPECT_EQ(font(2).GetStyle(), 0x1);
    // A "Style" that is present but empty means plain and ends the bold, unlike a missing one,
    // which lets it go on.
    EXPECT_EQ(font(3).GetStyle(), 0);
    EXPECT_EQ(font(4).GetStyle(), 0x2);
    // A size of 0 is not applied, so the run keeps the 12 it continued with.
    EXPECT_EQ(font(4).GetSize(), 12);
    // An unknown style keeps what the run before had; the size reads.
    EXPECT_EQ(font(5).GetStyle(), 0x2);
    EXPECT_EQ(font(5).GetSize(), 18);
    // The negative "RevisionID" is not applied either, so the 2 given to the first run has carried
    // through the runs between.
    EXPECT_EQ(font(5).GetCustomStyle(), 2);
}

TEST_F(OVXMLTextParagraphsTest, ARunWithoutAttributesContinuesTheEndOfTheTextWhereverTheCaret)
{
    auto text = NewText();
    SetText(*text, "aB");
    text->ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(1, 2), 0);
    // The caret stands before the plain "a" while the text ends with the bold "B". A run that took
    // its font from the caret would come out plain.
    text->SetSelectionRange(OVRangeSpec(0, 0), false);
    ASSERT_TRUE(ReadInto(Document("<Paragraph><Text>k</Text></Paragraph>"), *text));
    ASSERT_EQ(Text(*text), "aB\rk");
    EXPECT_EQ(text->GetFontDesc(OVRangeSpec(3, 4)).GetStyle(), 0x1);
}

TEST_F(OVXMLTextParagraphsTest, AnEmptyStyleIsPlainUnderABoldStyleSheet)
{
    auto text = NewText();
    SetText(*text, "Sheet");
    OVParagraphSpec spec;
    text->DefineStyleSheet(
        OVFontSpec("Courier Orvane", 12, 0x1, OVColor::Black(), OVColor::White(), 0, 0), spec,
        false);
    // The sheet on the text and on what is typed at its end.
    text->ApplyStyleSheet(spec.GetStyleSheetID(), OVDocumentRangeSpec());
    text->SetSelectionRange(OVRangeSpec(5, 5), false);
    text->ApplyStyleSheet(spec.GetStyleSheetID(), OVRangeSpec(5, 5));
    // Confirms that the sheet really made the text bold; otherwise the plain run at the end would
    // prove nothing.
    ASSERT_EQ(text->GetFontDesc(OVRangeSpec(0, 5)).GetStyle(), 0x1);
    ASSERT_TRUE(ReadInto(Document("<Paragraph><Text>b</Text><Text Style=\"\">p</Text></Paragraph>"),
                         *text));
    ASSERT_EQ(Text(*text), "Sheet\rbp");
    EXPECT_EQ(text->GetFontDesc(OVRangeSpec(6, 7)).GetStyle(), 0x1);
    // The empty style must override the sheet and not fall back to it, while the run before, with
    // no style attribute, stays bold.
    EXPECT_EQ(text->GetFontDesc(OVRangeSpec(7, 8)).GetStyle(), 0);
}

TEST_F(OVXMLTextParagraphsTest, ANewParagraphDropsTheTabStopsItCarriesOver)
{
    auto text = NewText();
    SetText(*text, "tabbed");
    // A paragraph begun at the end of this text would take over its tab stop. The paragraph read
    // has no "Tabstops" element, so the reader has to clear the carried one without being prompted
    // by the XML.
    text->SetTabstop(OVTabstop(144, 1, 0), OVDocumentRangeSpec());
    ASSERT_EQ(text->GetTabstops(OVRangeSpec(0, 0)).size(), 1u);
    ASSERT_TRUE(ReadInto(Document("<Paragraph><Text>plain</Text></Paragraph>"), *text));
    ASSERT_EQ(Text(*text), "tabbed\rplain");
    // The clearing must stop at the new paragraph, which starts at 7; the old one keeps its tab
    // stop.
    EXPECT_EQ(text->GetTabstops(OVRangeSpec(0, 0)).size(), 1u);
    EXPECT_TRUE(text->GetTabstops(OVRangeSpec(7, 12)).empty());
}

TEST_F(OVXMLTextParagraphsTest, EveryTextAndCharacterDataPieceOfARunIsRead)
{
    // The comment and the CDATA section split the run into three pieces, "one", " two" and "
    // <three>". Reading just the first piece would lose the rest, and the comment's own words must
    // stay out.
    const auto text = Reread(Document("<Paragraph><Text>one<!-- note --> two<![CDATA[ <three>]]>"
                                      "</Text></Paragraph>"));
    EXPECT_EQ(Text(*text), "one two <three>");
}

TEST_F(OVXMLTextParagraphsTest, CharactersComeBackByteForByte)
{
    // Tab, line feed, e acute, ellipsis, curly quotes, blanks at both ends.
    const std::string characters = "  a\tb\nc \x8E \xC9 \xD2q\xD3  ";
    auto text = NewText();
    // Used twice so that the blanks are tried both at the ends of the text and on either side of a
    // mark.
    SetText(*text, characters + "\r" + characters);
    const std::string bytes = Written(*text);
    // The single byte 0x8E must become the two bytes of e acute in UTF-8. The round trip below
    // could not show this, as it would also succeed with any other reversible encoding.
    EXPECT_NE(bytes.find("\xC3\xA9"), std::string::npos) << "UTF-8 in the file";
    EXPECT_EQ(Text(*Reread(bytes)), characters + "\r" + characters);
}

TEST_F(OVXMLTextParagraphsTest, ControlBytesAreLeftOutAndTheFileReopens)
{
    auto text = NewText();
    // The literal is split because a hexadecimal escape takes in as many hex digits as follow:
    // "\x01b" would be one escape, not a control byte and a "b".
    SetText(*text, "a\x01"
                   "b\x1F");
    const std::string bytes = Written(*text);
    // XML 1.0 does not allow these control characters even as references, so a file that kept them
    // would not parse.
    ASSERT_TRUE(Parsed(bytes)) << bytes;
    EXPECT_EQ(Text(*Reread(bytes)), "ab");
}

TEST_F(OVXMLTextParagraphsTest, EachStyleRunIsARunOfItsOwn)
{
    auto text = NewText();
    SetText(*text, "ab cd ef");
    text->ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(3, 5), 0);
    const std::vector<WrittenTextParagraph> paragraphs = ParagraphsOf(Written(*text));
    ASSERT_EQ(paragraphs.size(), 1u);
    const std::vector<WrittenTextRun>& runs = paragraphs[0].mRuns;
    ASSERT_EQ(runs.size(), 3u);
    // The blanks on either side of "cd" lie outside the range 3 to 5 and stay with the plain runs,
    // so the three texts joined give the line again.
    EXPECT_EQ(runs[0].mText, "ab ");
    EXPECT_EQ(runs[0].mStyle, "");
    EXPECT_EQ(runs[1].mText, "cd");
    EXPECT_EQ(runs[1].mStyle, "Bold");
    EXPECT_EQ(runs[2].mText, " ef");
}

TEST_F(OVXMLTextParagraphsTest, BlankLinesKeepTheSizeTheyHaveWhereTheyStand)
{
    // A small first line, then a large title followed by two large blank
    // lines, as a title page lays out its rows.
    auto text = NewText();
    // The title is at 4 to 8 and its mark at 9. The two blank lines consist of nothing but their
    // marks, at 10 and 11, and "end" starts at 12.
    SetText(*text, "top\rTITLE\r\r\rend");
    text->ApplyFontDesc(OVFontDesc::MakeSize(12), OVRangeSpec(0, 4), 0);
    // Covers the marks up to 11 as well, since a blank line has no other character to carry its
    // size.
    text->ApplyFontDesc(OVFontDesc::MakeSize(18), OVRangeSpec(4, 12), 0);
    text->ApplyFontDesc(OVFontDesc::MakeSize(12), OVRangeSpec(12, 15), 0);
    const std::string first = Written(*text);
    const auto reread = Reread(first);

    ASSERT_EQ(Text(*reread), "top\rTITLE\r\r\rend");
    for (const int blank : {10, 11})
        EXPECT_EQ(reread->GetFontDesc(OVRangeSpec(blank, blank + 1)).GetSize(), 18) << blank;
    EXPECT_EQ(reread->GetFontDesc(OVRangeSpec(0, 4)).GetSize(), 12);
    // A blank line that lost or changed its size in reading would show up here as a difference
    // between the two files.
    EXPECT_EQ(Written(*reread), first);
}

TEST_F(OVXMLTextParagraphsTest, ACentredParagraphAndABoldRunSurviveASecondSaveUnchanged)
{
    auto text = NewText();
    SetText(*text, "Plain and bold\rCentred");
    // "Plain and " takes up ten characters, so "bold" is 10 to 14, its mark is at 14 and the
    // second paragraph runs from 15 to 22.
    text->ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(10, 14), 0);
    text->SetParagraphSpec(OVParagraphDesc::MakeAlignment(1), OVRangeSpec(15, 15));
    const std::string first = Written(*text);
    const auto reread = Reread(first);

    EXPECT_EQ(Text(*reread), "Plain and bold\rCentred");
    EXPECT_EQ(reread->GetFontDesc(OVRangeSpec(10, 14)).GetStyle(), 0x1);
    EXPECT_EQ(reread->GetFontDesc(OVRangeSpec(0, 10)).GetStyle(), 0);
    EXPECT_EQ(reread->GetParagraphDesc(OVRangeSpec(15, 22)).GetAlignment(), 1);
    EXPECT_EQ(reread->GetParagraphDesc(OVRangeSpec(0, 0)).GetAlignment(), 0);
    EXPECT_EQ(Written(*reread), first);
    const std::vector<WrittenTextParagraph> paragraphs = ParagraphsOf(first);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[1].mAlignment, "Center");
}

TEST_F(OVXMLTextParagraphsTest, AnEmbeddedObjectIsWrittenAsItsText)
{
    auto text = NewText();
    SetText(*text, "xy");
    OVEmbeddedHeaderObject field("Page #", 1);
    text->InsertEmbeddedRef(field, OVTextPosition(1), false);
    // The object takes up two positions in the text, whatever the length of the text it shows.
    ASSERT_EQ(text->GetTextLength(), 4);
    const std::vector<WrittenTextParagraph> paragraphs = ParagraphsOf(Written(*text));
    ASSERT_EQ(paragraphs.size(), 1u);
    ASSERT_EQ(paragraphs[0].mRuns.size(), 3u);
    EXPECT_EQ(paragraphs[0].mRuns[1].mText, "Page #");
    // After rereading the object is ordinary text: the field's six characters stand where its two
    // positions were.
    EXPECT_EQ(Text(*Reread(Written(*text))), "xPage #y");

    // An object without a text of its own leaves nothing.
    InsertHeaderFieldItem(*text, 0);
    // Two more positions in the text, yet the written result is the same as before.
    ASSERT_EQ(text->GetTextLength(), 6);
    EXPECT_EQ(Text(*Reread(Written(*text))), "xPage #y");
}

TEST_F(OVXMLTextParagraphsTest, HeadersAndFootersAreWrittenWithTheTextsParagraphs)
{
    auto text = NewText();
    SetText(*text, "head\rer");
    for (const char* section : {"Header", "Footer"}) {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLText(xml.get(), text.get()).WriteSection(section);
        // Fresh for each section, because reading appends and the second pass would otherwise find
        // the first one's text.
        auto reread = NewText();
        const auto parsed = Parsed(Serialized(*xml));
        ASSERT_TRUE(parsed);
        // The name has to be the one used for writing, as reading a section that is not there
        // leaves the text empty.
        OVXMLText(parsed.get(), reread.get()).ReadSection(section);
        EXPECT_EQ(Text(*reread), "head\rer") << section;
    }
}

} // namespace
