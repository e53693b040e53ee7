/*
 * Checks how script paragraphs and their text runs are saved and opened. The central rule is that
 * a run or paragraph formatted like its script element is written bare, one that differs is
 * written with its full set of format attributes, and a bare one takes the element's format again
 * on opening. The saving tests build a script with SetParagraphs, save it and list the attributes
 * with WrittenParagraphs; the opening tests pass hand-written XML through OpenBytes and look at
 * the text. Offsets count one character for the mark between two paragraphs.
 */
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVTabstop.h"
#include "OVTextPosition.h"
#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireRun.h"
#include "QuireStyleInfo.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Present reports names in the order of these lists, not of the file, so an expected value has to
// follow the same order.
const std::vector<std::string> kParagraphAttributes{"Alignment",   "Spacing",      "SpaceBefore",
                                                    "Leading",     "LeftIndent",   "RightIndent",
                                                    "FirstIndent", "StartsNewPage"};
const std::vector<std::string> kScriptAttributes{"Type", "Number", "Bookmark", "Label"};
const std::vector<std::string> kFontAttributes{"Font",       "Size",       "Style",         "Color",
                                               "Background", "RevisionID", "AdornmentStyle"};

// What one "Paragraph" under "Content" carries: its attributes among the
// known ones, and for each "Text" run the font attributes it has.
struct WrittenScriptParagraph
{
    std::vector<std::string> mAttributes;
    std::vector<std::vector<std::string>> mRuns;
};

std::vector<std::string> Present(const OVXML& xml, const std::vector<std::string>& names)
{
    std::vector<std::string> present;
    for (const std::string& name : names)
        if (xml.HasAttribute(name))
            present.push_back(name);
    return present;
}

// Gives an empty list for bytes that do not parse or have no paragraph under Content, so the tests
// assert the size before they index into it.
std::vector<WrittenScriptParagraph> WrittenParagraphs(const std::string& bytes)
{
    std::vector<WrittenScriptParagraph> paragraphs;
    const std::unique_ptr<OVXML> xml = Parsed(bytes);
    if (!xml || !xml->GoToChild("Content") || !xml->GoToChild("Paragraph"))
        return paragraphs;
    do {
        WrittenScriptParagraph paragraph;
        paragraph.mAttributes = Present(*xml, kParagraphAttributes);
        for (const std::string& name : Present(*xml, kScriptAttributes))
            paragraph.mAttributes.push_back(name);
        // Going down to the runs moves the cursor, and GoToParent brings it back to the paragraph.
        // Without that, the search for the next Paragraph would run among the Text elements and
        // end the loop early.
        if (xml->GoToChild("Text")) {
            do
                paragraph.mRuns.push_back(Present(*xml, kFontAttributes));
            while (xml->GoToNextNamedSibling("Text"));
            xml->GoToParent();
        }
        paragraphs.push_back(paragraph);
    } while (xml->GoToNextNamedSibling("Paragraph"));
    return paragraphs;
}

// The style runs of a text with the identity of each run's record, the
// identities of the whole style table in its order and the number of fonts:
// what a saved file shows of the runs' formats.
struct RunRecords
{
    std::vector<std::pair<std::int32_t, std::string>> mRuns;
    std::vector<std::string> mTable;
    std::int32_t mFonts = 0;
    bool operator==(const RunRecords&) const = default;
};

RunRecords RunRecordsOf(const OVQuireText& text)
{
    RunRecords records;
    // The pointers taken from the tables below are used only while this lock is held; what is kept
    // beyond it is copied into strings.
    StLockedDocument d(text.GetQuireRef());
    const auto* styles = quire_records_of<quire_style_info>(d->style_table);
    // The identity is read as raw bytes from the start of each quire_style_info, so it has to be
    // the leading part of that record. Whatever follows it is not compared.
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
        records.mTable.emplace_back(reinterpret_cast<const char*>(&styles[i]),
                                    sizeof(quire_style_identity));
    const auto* runs = quire_records_of<quire_run>(d->style_runs);
    // The table has to be filled by now, as each run is stored with its record's identity and not
    // with its index. A run whose index lies outside the table gets an empty string instead of a
    // read past the end.
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_runs); ++i)
        records.mRuns.emplace_back(runs[i].offset, runs[i].index < records.mTable.size()
                                                       ? records.mTable[runs[i].index]
                                                       : std::string());
    records.mFonts = quire_get_memory_count(d->font_table);
    return records;
}

class OVXMLSPParagraphsTest : public ScriptXMLTest
{
protected:
    // mScript and mText refer into the document, so mDocument has to be declared, and thus
    // initialized, before them.
    std::unique_ptr<OVSPDocument> mDocument = NewScript();
    OVScript& mScript = *mDocument->GetScript();
    OVSPText& mText = *mScript.GetText();
};

TEST_F(OVXMLSPParagraphsTest, AParagraphFormattedAsItsElementWritesOnlyItsTypeAndBareRuns)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                            {OVElement::kCharacterType, "MARY"},
                            {OVElement::kDialogueType, "Hello."}});
    // The third paragraph starts at 21: 15 characters and a mark for the heading, then 4 and a
    // mark for MARY. The new run is given that paragraph's range, so number and label belong to it
    // alone.
    OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.InsertRunAt(21);
    run->SetRange(mText.GetParagraphRange(21));
    run->SetNumber("7");
    run->SetLabel("L");

    const std::vector<WrittenScriptParagraph> written =
        WrittenParagraphs(Save(*mDocument, "S.ovx"));
    ASSERT_GE(written.size(), 3u);
    const std::vector<std::vector<std::string>> attributes{
        {"Type"}, {"Type"}, {"Type", "Number", "Label"}};
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written[i].mAttributes, attributes[i]);
        ASSERT_EQ(written[i].mRuns.size(), 1u);
        EXPECT_TRUE(written[i].mRuns[0].empty());
    }
}

TEST_F(OVXMLSPParagraphsTest, ARunOrParagraphUnlikeItsElementIsDescribedWhole)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "One bold word."},
                            {OVElement::kActionType, "Indented."}});
    // 4 to 8 is the word bold, which splits the first paragraph into three runs. The second
    // paragraph starts at 15, after 14 characters and the mark, and an empty range there is enough
    // to format all of it.
    mText.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(4, 8), 0);
    mText.SetParagraphSpec(OVParagraphDesc::MakeLeftIndent(180), OVRangeSpec(15, 15));

    const std::vector<WrittenScriptParagraph> written =
        WrittenParagraphs(Save(*mDocument, "S.ovx"));
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0].mAttributes, std::vector<std::string>{"Type"});
    ASSERT_EQ(written[0].mRuns.size(), 3u);
    EXPECT_TRUE(written[0].mRuns[0].empty());
    EXPECT_EQ(written[0].mRuns[1], kFontAttributes);
    EXPECT_TRUE(written[0].mRuns[2].empty());
    // One changed indent brings in all eight format attributes, not just LeftIndent.
    std::vector<std::string> described = kParagraphAttributes;
    described.push_back("Type");
    EXPECT_EQ(written[1].mAttributes, described);

    const std::unique_ptr<OVSPDocument> reopened = Reopen("S.ovx");
    ASSERT_TRUE(reopened);
    OVSPText& back = *reopened->GetSPText();
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(4, 8)).GetStyle() & 0x1, 0x1);
    EXPECT_EQ(back.GetParagraphSpec(OVRangeSpec(15, 15)).GetLeftIndent(), 180);
}

// An empty paragraph is described by its own place, not by the script's
// first run.
TEST_F(OVXMLSPParagraphsTest, AnEmptyParagraphDoesNotTakeTheFirstRunsFormat)
{
    // The first paragraph takes 0 to 11 and its mark, so the empty one sits at 12 and Quiet starts
    // at 13. Only Loud becomes bold, the run whose format the empty paragraph must not pick up.
    SetParagraphs(mScript, {{OVElement::kActionType, "Loud start."},
                            {OVElement::kActionType, ""},
                            {OVElement::kActionType, "Quiet."}});
    mText.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(0, 4), 0);

    const std::vector<WrittenScriptParagraph> written =
        WrittenParagraphs(Save(*mDocument, "S.ovx"));
    ASSERT_GE(written.size(), 3u);
    // Even a paragraph without text is written with one Text element, and that one must be bare.
    ASSERT_EQ(written[1].mRuns.size(), 1u);
    EXPECT_TRUE(written[1].mRuns[0].empty());

    const std::unique_ptr<OVSPDocument> reopened = Reopen("S.ovx");
    ASSERT_TRUE(reopened);
    OVSPText& back = *reopened->GetSPText();
    // 12 to 13 covers only the mark that ends the empty paragraph, the one character it has.
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(12, 13)).GetStyle() & 0x1, 0);
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(13, 19)).GetStyle() & 0x1, 0);
}

// A bare run after a described one is in its element's font again, not in
// the format the described run left at the end of the text.
TEST_F(OVXMLSPParagraphsTest, ABareRunAfterABoldRunTakesItsElementsFont)
{
    const std::unique_ptr<OVSPDocument> document = OpenBytes(
        "Runs.ovx", ScriptFile("<Paragraph Type=\"Action\"><Text Style=\"Bold+Italic\">Loud"
                               "</Text><Text> quiet</Text></Paragraph>"));
    ASSERT_TRUE(document);
    OVSPText& text = *document->GetSPText();
    ASSERT_EQ(QuireTextTest::Text(text), "Loud quiet");
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(0, 4)).GetStyle() & 0x3, 0x3);
    const OVElement* action = document->GetScript()->GetElementList().GetAction();
    ASSERT_TRUE(action);
    // The whole description is compared, so a font, size or colour that does not match the element
    // fails too, not just a style.
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(4, 10)), OVFontDesc(action->GetFontSpec()));
}

// A bare run that already reads as its element's font is not given it
// again. Whatever the run before it left at the caret, setting its element's
// font on every bare run of the opened text must then change no record.
TEST_F(OVXMLSPParagraphsTest, EveryBareRunHoldsTheRecordsItsElementsFontGivesIt)
{
    struct Case
    {
        const char* mName;
        const char* mBefore; // a run before the bare one, or none
    };
    // Each run before the bare one sets a single attribute, so a failure points to the property
    // that was carried over.
    const std::vector<Case> cases{
        {"alone", ""},
        {"after a bold run", "<Text Style=\"Bold\">Loud </Text>"},
        {"after another font", "<Text Font=\"Helvetica\">Sans </Text>"},
        {"after another size", "<Text Size=\"18\">Big </Text>"},
        {"after a colour", "<Text Color=\"#FFFF00000000\">Red </Text>"},
        {"after a background", "<Text Background=\"#0000FFFF0000\">Marked </Text>"},
        {"after a revision", "<Text RevisionID=\"2\">Changed </Text>"},
        {"after an adornment", "<Text AdornmentStyle=\"1\">Adorned </Text>"},
        {"after a plain described run", "<Text Style=\"\">Plain </Text>"},
    };
    const std::vector<std::string> types{"Scene Heading", "Action",   "Character",
                                         "Parenthetical", "Dialogue", "Transition"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::string content;
        for (const std::string& type : types)
            content +=
                "<Paragraph Type=\"" + type + "\">" + c.mBefore + "<Text>words</Text></Paragraph>";
        const std::unique_ptr<OVSPDocument> document = OpenBytes("Bare.ovx", ScriptFile(content));
        ASSERT_TRUE(document);
        OVSPText& text = *document->GetSPText();
        // Taken before the loop below touches the text, as the state that setting the fonts again
        // must not change.
        const RunRecords opened = RunRecordsOf(text);
        const std::vector<OVGenericRange<int>> paragraphs = ParagraphRanges(text);
        ASSERT_EQ(paragraphs.size(), types.size());
        for (const OVGenericRange<int>& paragraph : paragraphs) {
            // The bare run is the paragraph's last five characters.
            const OVRangeSpec bare(paragraph.mEnd - 5, paragraph.mEnd);
            const OVElement* element = text.GetElementAt(OVTextPosition(paragraph.mStart));
            ASSERT_TRUE(element);
            const OVFontDesc font(element->GetFontSpec());
            EXPECT_EQ(text.GetFontDesc(bare), font) << paragraph.mStart;
            // The qualified name calls the base class version, whatever OVSPText defines itself.
            // The check above has shown that the run already reads as this font; a run that reads
            // the same but rests on another record would be changed here, and the comparison after
            // the loop would show it.
            text.OVQuireText::ApplyFontDesc(font, bare, 0);
        }
        EXPECT_EQ(RunRecordsOf(text), opened);
    }
}

// The indentation between elements is no text of the script; a run's text
// and the data a paragraph keeps for others are kept as they stand.
TEST_F(OVXMLSPParagraphsTest, AnIndentedFileOpensAsTheSameFileWithoutIndentation)
{
    // Whitespace has three roles here: between elements, where it is dropped; inside Text, where
    // it counts even if a run is nothing but two spaces; and inside UserParagraphData, whose
    // content is kept.
    const std::string indented =
        "<Orvane Version=\"2\" DocumentType=\"Script\" Template=\"No\">\n"
        " <Content>\n"
        "  <Paragraph Type=\"Scene Heading\">\n"
        "   <SceneProperties Page=\"1\" Title=\"\">\n"
        "    <SceneArcBeats>\n"
        "     <CharacterArcBeat Name=\"ANNA\"></CharacterArcBeat>\n"
        "    </SceneArcBeats>\n"
        "   </SceneProperties>\n"
        "   <Text>INT. HALL</Text>\n"
        "  </Paragraph>\n"
        "  <Paragraph Type=\"Action\">\n"
        "   <Text>Two </Text>\n"
        "   <Text>  </Text>\n"
        "   <Text>words<Mark/> </Text>\n"
        "   <UserParagraphData Owner=\"a\"><Keep><Inner/>  </Keep> </UserParagraphData>\n"
        "  </Paragraph>\n"
        " </Content>\n"
        "</Orvane>\n";
    std::string flat;
    for (std::size_t i = 0; i < indented.size(); ++i) {
        // Whitespace from a line's end to the next tag goes.
        if (indented[i] == '\n') {
            // Only spaces that follow a line break are skipped, so those in the Text runs and in
            // the kept data stay in both versions.
            while (i + 1 < indented.size() && indented[i + 1] == ' ')
                ++i;
            continue;
        }
        flat += indented[i];
    }
    const std::unique_ptr<OVSPDocument> fromIndented = OpenBytes("Indented.ovx", indented);
    const std::unique_ptr<OVSPDocument> fromFlat = OpenBytes("Flat.ovx", flat);
    ASSERT_TRUE(fromIndented);
    ASSERT_TRUE(fromFlat);
    // The second paragraph is Two and one space, then two spaces, then words and one space, which
    // gives three spaces in the middle. The Mark element inside the last run adds nothing and does
    // not cut its text short.
    EXPECT_EQ(QuireTextTest::Text(*fromIndented->GetSPText()), "INT. HALL\rTwo   words ");
    const std::string saved = Save(*fromIndented, "S1.ovx");
    // Indentation wrongly kept in the scene properties or the user data would not show in the
    // text, but it would make the saved files differ.
    EXPECT_EQ(saved, Save(*fromFlat, "S2.ovx"));
    EXPECT_NE(saved.find("<Inner/>"), std::string::npos) << saved;
}

TEST_F(OVXMLSPParagraphsTest, TheTypeNamesTheElementAndAnyOtherGivesAction)
{
    struct Case
    {
        const char* mAttributes;
        int mType;
    };
    // Names are matched exactly, so dialogue in lower case is as unknown as Montage and gives
    // action.
    const std::vector<Case> cases{
        {"Type=\"Dialogue\"", OVElement::kDialogueType},
        {"Type=\"Scene Heading\"", OVElement::kSceneHeadingType},
        {"Type=\"Montage\"", OVElement::kActionType},
        {"Type=\"dialogue\"", OVElement::kActionType},
        {"Type=\"\"", OVElement::kActionType},
        {"", OVElement::kActionType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAttributes);
        // The Character paragraph comes first so that an unknown or missing type cannot pass by
        // taking over the type before it. BOB and its mark put the tested paragraph at 4.
        const std::unique_ptr<OVSPDocument> document = OpenBytes(
            "Type.ovx", ScriptFile(std::string("<Paragraph Type=\"Character\"><Text>BOB</Text>"
                                               "</Paragraph><Paragraph ") +
                                   c.mAttributes + "><Text>Words</Text></Paragraph>"));
        ASSERT_TRUE(document);
        EXPECT_EQ(Types(*document->GetScript()),
                  (std::vector<int>{OVElement::kCharacterType, c.mType}));
        OVSPText& text = *document->GetSPText();
        const OVElement* element = text.GetElementAt(OVTextPosition(4));
        ASSERT_TRUE(element);
        // The type alone is not enough: the paragraph must also have the indent of the element it
        // names.
        EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(4, 4)).GetLeftIndent(),
                  element->GetParagraphSpec().GetLeftIndent());
    }
}

TEST_F(OVXMLSPParagraphsTest, NumberBookmarkAndLabelGoIntoTheParagraphsRun)
{
    const std::unique_ptr<OVSPDocument> document = OpenBytes(
        "Run.ovx", ScriptFile("<Paragraph Type=\"Action\"><Text>Plain</Text></Paragraph>"
                              "<Paragraph Type=\"Scene Heading\" Number=\"4B\" Bookmark=\"Top\" "
                              "Label=\"X\"><Text>INT. HALL</Text></Paragraph>"
                              "<Paragraph Type=\"Action\" Number=\"\"><Text>More</Text>"
                              "</Paragraph>"));
    ASSERT_TRUE(document);
    OVSPParagraphDataMgr& runs = document->GetSPText()->GetTextData().mParagraphDataMgr;
    // Plain and its mark fill the places up to 6, where the heading starts; its nine characters
    // and mark put More at 16.
    const OVSPParagraphRun* heading = runs.FindRunAt(6);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->GetRange().mStart, 6);
    EXPECT_EQ(heading->GetNumber(), "4B");
    EXPECT_EQ(heading->GetBookmark(), "Top");
    EXPECT_EQ(heading->GetLabel(), "X");
    const OVSPParagraphRun* plain = runs.FindRunAt(0);
    // No run, a run that starts elsewhere or an empty number are all accepted, as each means that
    // this paragraph has no number of its own. The same check on More shows that an empty Number
    // attribute counts as none.
    EXPECT_TRUE(!plain || plain->GetRange().mStart != 0 || plain->GetNumber().empty());
    const OVSPParagraphRun* more = runs.FindRunAt(16);
    EXPECT_TRUE(!more || more->GetRange().mStart != 16 || more->GetNumber().empty());
}

// The element decides a script paragraph's tab stops.
TEST_F(OVXMLSPParagraphsTest, TabStopsInAScriptParagraphAreIgnored)
{
    const std::unique_ptr<OVSPDocument> document =
        OpenBytes("Tabs.ovx",
                  ScriptFile("<Paragraph Type=\"Action\"><Text>A\tB</Text><Tabstops>"
                             "<Tabstop Position=\"2.00\" Type=\"Right\"/></Tabstops></Paragraph>"));
    ASSERT_TRUE(document);
    OVSPText& text = *document->GetSPText();
    // The tab character is text and stays; only the stop at 2.00 is dropped.
    EXPECT_EQ(QuireTextTest::Text(text), "A\tB");
    EXPECT_TRUE(text.GetTabstops(OVRangeSpec(0, 3)).empty());
}

} // namespace
