/*
 * Checks what a newly constructed OVSPDocument already holds, from macros, revision sets and
 * completion lists to actors, elements and the title page. The fixture builds a fresh document for
 * each test, and short accessors reach the script's text, that text's data and the title page.
 * Several tests then call the static set-up functions again with other input and read the outcome
 * through the shared paragraph helpers. Expected values are mostly literal tables compared row by
 * row, with a trace naming the row that failed. Tests that replace a process-wide source, for
 * speech or function keys, put it back to null before their final checks.
 */
#include "OVSPDocument.h"

#include "OVActor.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVHeaderMgr.h"
#include "OVKey.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVPrintAreaInfo.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "OVTextEvent.h"
#include "OVTextToSpeechEngine.h"
#include "OVVoiceSpec.h"
#include "ScriptTestSupport.h"
#include "ScriptUtilities.h"
#include "StFakeDialogFactory.h"
#include "StandInSpeechImp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Reduces a list to its names in list order, so that a single ElementsAre checks content, order
// and length together.
std::vector<std::string> Names(const std::vector<OVNameObject>& list)
{
    std::vector<std::string> names;
    for (const OVNameObject& entry : list)
        names.push_back(entry.GetName());
    return names;
}

class OVSPDocumentNewScriptTest : public ScriptTest
{
protected:
    // The three accessors are const yet hand out mutable references, because constness of the
    // fixture does not reach through the pointer. They dereference without a check, so a document
    // lacking one of these parts would crash the test instead of failing it.
    OVSPText& ScriptText() const { return *mDocument->GetSPText(); }
    OVSPTextData& Data() const { return ScriptText().GetTextData(); }
    OVRTText& TitlePage() const { return *mDocument->GetTitlePage(); }

    // The start offset of each paragraph of the text.
    static std::vector<std::int32_t> ParagraphStarts(const OVQuireText& text)
    {
        const std::string bytes = Text(text);
        // Paragraph 0 starts at offset 0 even in an empty text, so the result is never empty and
        // has one entry more than there are returns. "a\rb" gives 0 and 2. A return at the very
        // end adds a start equal to the length of the text.
        std::vector<std::int32_t> starts{0};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r')
                starts.push_back(static_cast<std::int32_t>(i + 1));
        }
        return starts;
    }

    // The text of paragraph n, without its return.
    static std::string Paragraph(const OVQuireText& text, std::size_t n)
    {
        const std::string bytes = Text(text);
        const std::vector<std::int32_t> starts = ParagraphStarts(text);
        // at() throws when the text has fewer paragraphs than asked for, so a missing paragraph
        // ends the test with an exception and is not mistaken for an empty one.
        const std::size_t start = static_cast<std::size_t>(starts.at(n));
        const std::size_t end = bytes.find('\r', start);
        // The last paragraph has no return after it; find then gives npos and the rest of the text
        // is taken. For "a\rbc" and n = 1, start is 2 and the result is "bc".
        return bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }

    // Asks about the one character that follows the offset, so the size of neighbouring rows
    // cannot mix into the answer. In an empty paragraph that character is the return itself.
    static std::int32_t SizeAt(const OVQuireText& text, std::int32_t offset)
    {
        return text.GetFontDesc(OVRangeSpec(offset, offset + 1)).GetSize();
    }

    // Takes a paragraph number, unlike SizeAt, which takes an offset. The number is turned into
    // the paragraph's start, and the empty range there selects no text of a neighbouring
    // paragraph.
    static std::int32_t AlignmentOf(const OVQuireText& text, std::size_t paragraph)
    {
        const std::int32_t start = ParagraphStarts(text).at(paragraph);
        return text.GetParagraphSpec(OVRangeSpec(start, start)).GetAlignment();
    }

    // Declared ahead of the document on purpose to keep: members are built in this order and
    // destroyed in reverse, so the fake dialogs exist for the document's whole life, its
    // construction and destruction included.
    StFakeDialogFactory mDialogs;
    std::unique_ptr<OVSPDocument> mDocument = std::make_unique<OVSPDocument>(nullptr);
};

TEST_F(OVSPDocumentNewScriptTest, ANewScriptHasTheTwentyMacrosInTableOrder)
{
    // One expected macro. The fields are plain literals, so the table does not depend on the code
    // that fills the macro list.
    struct Row
    {
        const char* mName;
        const char* mText;
        const char* mElement;
        const char* mTransition;
        const char* mShortcut;
    };
    // The last digit of a shortcut counts through a group of ten rows, with 0 for the tenth, and
    // the first digit tells the groups apart: row 3 has 0113 and row 13 has 1113. Rows 10 and 20
    // have neither name nor text but still hold a shortcut, so they must stay in the table for the
    // later rows to line up.
    const Row expected[] = {
        {"INT", "INT. ", "Scene Heading", "", "0111"},
        {"EXT", "EXT. ", "Scene Heading", "", "0112"},
        {"I/E", "I/E ", "Scene Heading", "", "0113"},
        {"DAY", " - DAY", "Scene Heading", "Action", "0114"},
        {"NIGHT", " - NIGHT", "Scene Heading", "Action", "0115"},
        {"SUNRISE", " - SUNRISE", "Scene Heading", "Action", "0116"},
        {"MAGIC", " - MAGIC", "Scene Heading", "Action", "0117"},
        {"CONT", "continuing", "Parenthetical", "Dialogue", "0118"},
        {"INTER", "interrupting", "Parenthetical", "Dialogue", "0119"},
        {"", "", "", "", "0110"},
        {"CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"},
        {"FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
        {"FADEOUT", "FADE OUT.", "Transition", "Scene Heading", "1113"},
        {"FADETO", "FADE TO:", "Transition", "Scene Heading", "1114"},
        {"DISSLV", "DISSOLVE TO:", "Transition", "Scene Heading", "1115"},
        {"BACKTO", "BACK TO:", "Transition", "Scene Heading", "1116"},
        {"MATCHCUT", "MATCH CUT TO:", "Transition", "Scene Heading", "1117"},
        {"JUMPCUT", "JUMP CUT TO:", "Transition", "Scene Heading", "1118"},
        {"FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
        {"", "", "", "", "1110"},
    };
    const std::vector<OVMacroObject>& macros = Data().mMacroList;
    // Fatal, because the loop below uses the index of a macro to read the expected table; a longer
    // macro list would run past its end.
    ASSERT_EQ(macros.size(), std::size(expected));
    // Serves as the reference for the fields the table leaves out, so a changed default for new
    // macros does not break this test.
    const OVMacroObject fresh;
    for (std::size_t i = 0; i < macros.size(); ++i) {
        SCOPED_TRACE("macro " + std::to_string(i + 1));
        EXPECT_EQ(macros[i].GetName(), expected[i].mName);
        EXPECT_EQ(macros[i].GetText(), expected[i].mText);
        EXPECT_EQ(macros[i].GetElement(), expected[i].mElement);
        EXPECT_EQ(macros[i].GetTransition(), expected[i].mTransition);
        EXPECT_EQ(macros[i].GetShortcut(), expected[i].mShortcut);
        // The rest stays as a new macro has it.
        EXPECT_EQ(macros[i].GetAliasText(), fresh.GetAliasText());
        EXPECT_EQ(macros[i].GetActivateIn(), fresh.GetActivateIn());
        EXPECT_EQ(macros[i].GetAliasFlags(), fresh.GetAliasFlags());
    }
}

TEST_F(OVSPDocumentNewScriptTest, ANewScriptHasFourRevisionSetsAndThreeNoteKinds)
{
    struct Set
    {
        // Holds a reference to the resource id and not the text. The name is looked up only when
        // compared, so the test follows the string list when its wording changes.
        const OVStringResourceID& mName;
        OVColor mColor;
    };
    const Set sets[] = {
        {kOrvaneRevisionSet1NameStr, OVColor(0xFFFF, 0, 0)},
        {kOrvaneRevisionSet2NameStr, OVColor(0, 0, 0xFFFF)},
        {kOrvaneRevisionSet3NameStr, OVColor(0, 0xFFFF, 0)},
        {kOrvaneRevisionSet4NameStr, OVColor(0xFFFF, 0xFFFF, 0)},
    };
    OVRevisionMgr& revisions = Data().mRevisionMgr;
    // The loops here index both lists by a fixed count, so the size has to be settled first.
    ASSERT_EQ(revisions.GetRevisions().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("revision set " + std::to_string(i + 1));
        const OVRevisionObject& set = revisions.GetRevisions()[i];
        EXPECT_EQ(set.GetName(), GetResourceString(sets[i].mName));
        EXPECT_EQ(set.GetColor(), sets[i].mColor);
        // IDs count from 1 while the list counts from 0: the set at index 2 has ID 3.
        EXPECT_EQ(set.GetID(), static_cast<std::int32_t>(i + 1));
    }
    // Index 0 and ID 1 must name the same set, the first one. Checking both catches a mix-up
    // between position and ID.
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 0);
    EXPECT_EQ(revisions.GetActiveRevision().GetID(), 1);

    struct Kind
    {
        const OVStringResourceID& mName;
        char mMarker;
    };
    const Kind kinds[] = {
        {kOrvaneNoteKindGeneralNameStr, '!'},
        {kOrvaneNoteKindQuestionNameStr, '?'},
        {kOrvaneNoteKindIdeaNameStr, '*'},
    };
    const OVScriptNoteMgr& notes = *Data().GetScriptNoteMgr();
    ASSERT_EQ(notes.GetNoteMarkers().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("note kind " + std::to_string(i + 1));
        const OVNoteMarker& kind = notes.GetNoteMarkers()[i];
        EXPECT_EQ(kind.GetName(), GetResourceString(kinds[i].mName));
        EXPECT_EQ(kind.GetMarker(), kinds[i].mMarker);
        EXPECT_EQ(kind.GetID(), static_cast<int>(i + 1));
        // The table has no colour for note kinds, since each keeps the one a default-constructed
        // marker has.
        EXPECT_EQ(kind.GetColor(), OVNoteMarker().GetColor());
    }
    EXPECT_EQ(notes.GetCurrentNoteMarker(), 0);
}

TEST_F(OVSPDocumentNewScriptTest, ANewScriptHasTheScribefillListsButNoCharactersOrLocations)
{
    // These entries are in title case, while the macros for the same transitions hold capitals:
    // "Cut To:" here, "CUT TO:" there. The two lists are separate data, and changing one does not
    // change the other.
    EXPECT_THAT(Names(Data().mTransitions),
                ElementsAre("Cut To:", "Fade In:", "Fade Out.", "Fade To:", "Dissolve To:",
                            "Back To:", "Match Cut To:", "Jump Cut To:", "Fade To Black."));
    EXPECT_THAT(Names(Data().mSceneIntros), ElementsAre("Int", "Ext", "I/E"));
    EXPECT_THAT(Names(Data().mSceneTimes),
                ElementsAre("Day", "Night", "Afternoon", "Morning", "Evening", "Later",
                            "Moments Later", "Continuous", "The Next Day"));
    EXPECT_THAT(Names(Data().mCharacterExts),
                ElementsAre("(V.O.)", "(O.S.)", "(O.C.)", "(CONT'D)", "(SUBTITLE)"));
    // Names and places belong to a particular script, so these two lists have to start empty,
    // whereas the general ones above are filled.
    EXPECT_THAT(Data().mCharacters, IsEmpty());
    EXPECT_THAT(Data().mSceneLocations, IsEmpty());
}

TEST_F(OVSPDocumentNewScriptTest, ANewScriptDrawsMoreAndContdAtDialogueBreaksOnly)
{
    const OVMoreContinued& settings = mDocument->GetScript()->GetMoreContinued();
    EXPECT_EQ(settings.GetDialogueBottom(), "(MORE)");
    EXPECT_TRUE(settings.GetDialogueBottomOfPage());
    EXPECT_EQ(settings.GetDialogueTop(), "(CONT'D)");
    EXPECT_TRUE(settings.GetDialogueTopOfNext());
    // The texts for scene breaks are filled in although both of their switches are off. Only the
    // switches differ from the dialogue settings, so a missing text would be a fault even while
    // nothing is drawn.
    EXPECT_EQ(settings.GetSceneBottom(), "(CONTINUED)");
    EXPECT_FALSE(settings.GetSceneBottomOfPage());
    EXPECT_EQ(settings.GetSceneTop(), "CONTINUED:");
    EXPECT_FALSE(settings.GetSceneTopOfNext());
}

TEST_F(OVSPDocumentNewScriptTest, ANewScriptHasTheDefaultElementsAndStartsWithASceneHeading)
{
    OVScript& script = *mDocument->GetScript();
    // Builds the reference list apart from the document, so the comparison shows that the script
    // received the full default set in the same order. Only names are compared here.
    OVElementList defaults;
    BuildDefaultElements(defaults);
    std::vector<std::string> expected;
    for (const OVElement& element : defaults.GetElements())
        expected.push_back(element.GetName());
    std::vector<std::string> names;
    for (const OVElement& element : script.GetElementList().GetElements())
        names.push_back(element.GetName());
    EXPECT_EQ(names, expected);

    const OVElement* heading = script.GetElementList().FindByType(OVElement::kSceneHeadingType);
    ASSERT_NE(heading, nullptr);
    // The empty range at offset 0 is the start of the script. Its style sheet must be the
    // heading's own, and the type lookup further down has to come to the same answer by another
    // path.
    EXPECT_EQ(ScriptText().GetStyleSheetID(OVRangeSpec(0, 0)),
              heading->GetParagraphSpec().GetStyleSheetID());
    EXPECT_EQ(script.GetElementTypeAt(0), OVElement::kSceneHeadingType);
}

TEST_F(OVSPDocumentNewScriptTest, ANewScriptGetsTheDefaultActorsWhileThereIsASpeechEngine)
{
    // The fixture made its document before this test created an engine, which makes that document
    // the counterpart to the one built below.
    EXPECT_TRUE(Data().mActors.empty()) << "no engine, no actors";

    // The order matters: the source is set before the engine is created, and both the second
    // document and the reference actors are made while the engine is alive.
    OVTextToSpeechEngine::SetImpSource([] { return std::make_unique<StandInSpeechImp>(); });
    auto engine = std::make_unique<OVTextToSpeechEngine>();
    const OVSPDocument document(nullptr);
    const std::vector<OVActor> defaults = OVActor::MakeDefaultActors();
    engine.reset();
    OVTextToSpeechEngine::SetImpSource(nullptr);

    const std::vector<OVActor>& actors = document.GetSPText()->GetTextData().mActors;
    // Pins the number of defaults itself. Without it, two empty lists would agree and the loop
    // would check nothing.
    ASSERT_EQ(defaults.size(), 10u);
    ASSERT_EQ(actors.size(), defaults.size());
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        EXPECT_EQ(actors[i].GetName(), defaults[i].GetName());
        EXPECT_EQ(actors[i].GetVoiceSpec().GetWindowsVoice(),
                  defaults[i].GetVoiceSpec().GetWindowsVoice());
        EXPECT_EQ(actors[i].GetVoiceSpec().GetPitch(), defaults[i].GetVoiceSpec().GetPitch());
    }
}

TEST_F(OVSPDocumentNewScriptTest, TextEventsOfTheScriptAreOnAgainAfterTheSetUp)
{
    RecordingTextListener listener;
    // The text's own listener is kept aside so that it can be put back after the recorder has
    // caught one event.
    OVTextListener* document = ScriptText().GetTextListener();
    ScriptText().SetTextListener(&listener);
    ScriptText().PostTextEvent(OVTextEvent::kTextChanged, 1);
    // Must happen before the test ends: the recorder is a local and is destroyed before the
    // fixture's document, which would otherwise keep a pointer to it.
    ScriptText().SetTextListener(document);
    // Exactly one event has to arrive. If the set-up had left text events switched off, the list
    // would be empty.
    EXPECT_THAT(listener.mFlags, ElementsAre(OVTextEvent::kTextChanged));
}

TEST_F(OVSPDocumentNewScriptTest, TheDefaultTitlePagePlacesEachRowAtItsParagraph)
{
    const OVRTText& page = TitlePage();
    struct Row
    {
        // Paragraph numbers count from 0 and include the empty paragraphs between the rows, so
        // they fix the vertical place of a row as well as its order.
        std::size_t mParagraph;
        const char* mText;
        std::int32_t mSize;
        std::int32_t mAlignment;
    };
    const Row rows[] = {
        {4, "(Name of Project)", 24, kAlignCenter},
        {5, "by", 18, kAlignCenter},
        {6, "(Name of First Writer)", 18, kAlignCenter},
        {11, "(Based on, If Any)", 18, kAlignCenter},
        {16, "Revisions by", 18, kAlignCenter},
        {17, "(Names of Subsequent Writers,", 18, kAlignCenter},
        {18, "in Order of Work Performed)", 18, kAlignCenter},
        {23, "Current Revisions by", 18, kAlignCenter},
        {24, "(Current Writer, date)", 18, kAlignCenter},
        {30, "Name", 14, kAlignLeft},
        {31, "Address", 14, kAlignLeft},
        {32, "Phone", 14, kAlignLeft},
    };
    const std::vector<std::int32_t> starts = ParagraphStarts(page);
    // The paragraphs run from 0 to 32, so "Phone" is the last one and no return follows it. The
    // check is fatal because the rows index into the starts.
    ASSERT_EQ(starts.size(), 33u);
    for (const Row& row : rows) {
        SCOPED_TRACE("paragraph " + std::to_string(row.mParagraph));
        EXPECT_EQ(Paragraph(page, row.mParagraph), row.mText);
        EXPECT_EQ(SizeAt(page, starts[row.mParagraph]), row.mSize);
        EXPECT_EQ(AlignmentOf(page, row.mParagraph), row.mAlignment);
    }
    // These are the first and last empty paragraphs of each gap, such as 7 and 10 for the gap
    // between the writer and the source row. Together with the rows at both sides they pin the
    // length of the gap.
    for (std::size_t empty : {0u, 3u, 7u, 10u, 12u, 15u, 19u, 22u, 25u, 29u})
        EXPECT_EQ(Paragraph(page, empty), "") << "paragraph " << empty;

    // Typing replaces the placeholder title.
    EXPECT_EQ(page.GetSelection(), OVGenericRange<int>(starts[4], starts[5] - 1));
    EXPECT_FALSE(page.GetHeaderMgr().DrawsHeader());
}

TEST_F(OVSPDocumentNewScriptTest, TheTitlePageStandsOneInchInAndJustBelowThePaperTop)
{
    const OVRTText& page = TitlePage();
    OVGenericRect<int> paper = OVPrintAreaInfo().GetPaperRect();
    // The wrap rectangle is the default paper moved down by 14 with its size unchanged; the
    // document info value checked below is the same 14.
    paper.mY += 14;
    EXPECT_EQ(page.GetWrapRect(), paper);
    EXPECT_TRUE(page.GetQuireData().mCenterWrapInVisRect);
    EXPECT_EQ(page.GetDocumentInfoValue(), 14);

    const OVParagraphDesc paragraph = page.GetParagraphSpec(OVDocumentRangeSpec());
    // Validity is asserted before the value is read, here and for the right indent and the font.
    // The query covers the whole document, so the check is about all rows and not just one.
    ASSERT_TRUE(paragraph.IsLeftIndentValid());
    EXPECT_EQ(paragraph.GetLeftIndent(), 72);
    ASSERT_TRUE(paragraph.IsRightIndentValid());
    // The right indent is a position measured from the left edge, not a distance from the right
    // one. For a rectangle 612 wide it would be 540.
    EXPECT_EQ(paragraph.GetRightIndent(), page.GetWrapRect().mWidth - 72);
    const OVFontDesc font = page.GetFontDesc(OVDocumentRangeSpec());
    ASSERT_TRUE(font.IsFontValid());
    EXPECT_EQ(font.GetFont(), "Courier Orvane");
}

// The title page never shows its header: measuring it (through a copy of
// its text) at each new script would be work for nothing.
TEST_F(OVSPDocumentNewScriptTest, SettingUpTheTitlePageNeverMeasuresItsHeader)
{
    OVRTText& page = TitlePage();
    // The height stays at -1 until a measurement is made, which makes it a witness for work that
    // should not have happened.
    EXPECT_EQ(page.GetHeaderMgr().GetMeasuredHeaderHeight(), -1);

    // Set up again over a page that shows its header and has text.
    page.GetHeaderMgr().SetDrawHeader(true);
    // The second call meets the harder conditions: the header was just switched on and the page
    // already holds its rows. It has to switch the header off again without measuring it, and
    // replace the text without adding to it, which is why the count is still 33.
    OVSPDocument::SetUpTitlePage(page, "A TITLE", std::string(), std::string());
    EXPECT_EQ(page.GetHeaderMgr().GetMeasuredHeaderHeight(), -1);
    EXPECT_FALSE(page.GetHeaderMgr().DrawsHeader());
    EXPECT_EQ(Paragraph(page, 4), "A TITLE");
    EXPECT_EQ(ParagraphStarts(page).size(), 33u);
}

TEST_F(OVSPDocumentNewScriptTest, GivenRowsTakeThePlaceOfThePlaceholders)
{
    OVRTText& page = TitlePage();
    // Moves the selection to the top, so that the selected title found later can only come from
    // the new set-up.
    page.Select(OVRangeSpec(0, 0), false);
    // A writer of three lines where the placeholder has two: the rows after
    // it still start at their own paragraphs.
    OVSPDocument::SetUpTitlePage(page, "X", "by\rAnn\rBob", "Studio\rStreet");

    const std::vector<std::int32_t> starts = ParagraphStarts(page);
    // One fewer than with the placeholders: the last block starts at paragraph 30 as before but
    // has two lines instead of three, so the text ends with paragraph 31.
    ASSERT_EQ(starts.size(), 32u);
    EXPECT_EQ(Paragraph(page, 4), "X");
    EXPECT_EQ(SizeAt(page, starts[4]), 24);
    EXPECT_EQ(AlignmentOf(page, 4), kAlignCenter);
    // The selection spans the title without its return. "X" is one character, so it ends one past
    // its start.
    EXPECT_EQ(page.GetSelection(), OVGenericRange<int>(starts[4], starts[4] + 1));

    EXPECT_EQ(Paragraph(page, 5), "by");
    EXPECT_EQ(Paragraph(page, 6), "Ann");
    EXPECT_EQ(Paragraph(page, 7), "Bob");
    // The writer block now fills paragraphs 5 to 7 and the gap after it shrinks from four empty
    // paragraphs to three, which keeps this row at 11.
    EXPECT_EQ(Paragraph(page, 11), "(Based on, If Any)");
    EXPECT_EQ(Paragraph(page, 16), "Revisions by");
    EXPECT_EQ(Paragraph(page, 30), "Studio");
    EXPECT_EQ(Paragraph(page, 31), "Street");
    EXPECT_EQ(SizeAt(page, starts[30]), 14);
    EXPECT_EQ(AlignmentOf(page, 30), kAlignLeft);
}

TEST_F(OVSPDocumentNewScriptTest, ARowRunningPastTheNextRowsParagraphPushesItDown)
{
    OVRTText& page = TitlePage();
    // Seven lines from paragraph 5 reach paragraph 11, where the source row
    // would start: it follows right after instead of overwriting.
    OVSPDocument::SetUpTitlePage(page, "", "1\r2\r3\r4\r5\r6\r7", "");
    // The seven lines take paragraphs 5 to 11. The next row follows at 12 with no empty paragraph
    // between, so nothing is lost when a block is too long for its gap.
    EXPECT_EQ(Paragraph(page, 11), "7");
    EXPECT_EQ(Paragraph(page, 12), "(Based on, If Any)");
    // An empty title keeps the placeholder; it does not blank the row.
    EXPECT_EQ(Paragraph(page, 4), "(Name of Project)");
}

// ---- the standard elements of imported text ----

struct StandardRow
{
    // One standard element as the import set-up must create it. Font, size and leading are absent
    // because they are the same for each row and are checked as constants in the loop.
    const char* mName;
    const char* mReturnKey;
    std::int32_t mLeft;
    std::int32_t mRight;
    std::int32_t mSpaceBefore;
    std::int32_t mSpacing;
    std::int32_t mAlignment;
    std::int32_t mStyle;
    bool mNewPage;
};

// The order is part of the expectation, since an element's shortcut is its index here: General has
// "0" and Scene has "9". Left and right are both positions from the left edge, so Dialogue at 162
// to 432 is 270 wide.
const StandardRow kStandardRows[] = {
    {"General", "General", 90, 522, 0, 0, kAlignLeft, 0, false},
    {"Scene Heading", "Action", 90, 522, 1, 0, kAlignLeft, 0x8004, false},
    {"Action", "Action", 90, 360, 1, 0, kAlignLeft, 0x8000, false},
    {"Character", "Dialogue", 252, 450, 1, 0, kAlignLeft, 0x8000, false},
    {"Parenthetical", "Dialogue", 198, 396, 0, 0, kAlignLeft, 0, false},
    {"Dialogue", "Action", 162, 432, 0, 0x20000, kAlignLeft, 0, false},
    {"Transition", "Scene Heading", 288, 522, 1, 0, kAlignRight, 0x8000, false},
    {"Cast List", "Action", 90, 522, 0, 0, kAlignLeft, 0, false},
    {"Act", "Scene", 90, 522, 0, 0, kAlignCenter, 0x8004, true},
    {"Scene", "Scene Heading", 90, 522, 1, 0, kAlignCenter, 0x8004, false},
};

TEST_F(OVSPDocumentNewScriptTest, StandardElementsReplaceTheScriptsElementsInTableOrder)
{
    OVSPDocument::ApplyStandardElements(ScriptText());

    const std::vector<OVElement>& elements = mDocument->GetScript()->GetElementList().GetElements();
    // Equal sizes show that the default elements were replaced and not added to; the size also
    // bounds the index into the table.
    ASSERT_EQ(elements.size(), std::size(kStandardRows));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const StandardRow& row = kStandardRows[i];
        const OVElement& element = elements[i];
        SCOPED_TRACE(row.mName);
        EXPECT_EQ(element.GetName(), row.mName);
        EXPECT_EQ(element.GetReturnKey(), row.mReturnKey);
        EXPECT_EQ(element.GetShortcut(), std::to_string(i));
        EXPECT_EQ(element.GetFontSpec().GetFont(), "Courier Orvane");
        EXPECT_EQ(element.GetFontSpec().GetSize(), 12);
        EXPECT_EQ(element.GetFontSpec().GetStyle(), row.mStyle);
        const OVParagraphSpec& paragraph = element.GetParagraphSpec();
        EXPECT_EQ(paragraph.GetLeftIndent(), row.mLeft);
        EXPECT_EQ(paragraph.GetRightIndent(), row.mRight);
        EXPECT_EQ(paragraph.GetSpaceBefore(), row.mSpaceBefore);
        EXPECT_EQ(paragraph.GetSpacing(), row.mSpacing);
        EXPECT_EQ(paragraph.GetLeading(), 0);
        EXPECT_EQ(paragraph.GetAlignment(), row.mAlignment);
        EXPECT_EQ(paragraph.GetNewPage(), row.mNewPage);
    }
}

TEST_F(OVSPDocumentNewScriptTest, StandardElementsLayOutTheirParagraphsInTheText)
{
    OVScript& script = *mDocument->GetScript();
    // Comes before the paragraphs are written, so the layout read below belongs to the standard
    // elements and not to the defaults the script started with.
    OVSPDocument::ApplyStandardElements(ScriptText());
    SetParagraphs(script,
                  {{OVElement::kDialogueType, "Hello."}, {OVElement::kTransitionType, "CUT TO:"}});

    const OVParagraphDesc dialogue = ScriptText().GetParagraphSpec(OVRangeSpec(0, 0));
    EXPECT_EQ(dialogue.GetSpacing(), 0x20000);
    EXPECT_EQ(dialogue.GetLeftIndent(), 162);
    // "Hello." takes offsets 0 to 5 and its return offset 6, so the transition starts at 7.
    const OVParagraphDesc transition = ScriptText().GetParagraphSpec(OVRangeSpec(7, 7));
    EXPECT_EQ(transition.GetAlignment(), kAlignRight);
    EXPECT_EQ(transition.GetLeftIndent(), 288);
}

TEST_F(OVSPDocumentNewScriptTest, WithFunctionKeyShortcutsTheElementsTakeF1ToF11ButF6)
{
    SetFunctionKeyShortcutSource([] { return true; });
    OVSPDocument::ApplyStandardElements(ScriptText());
    // The source can be cleared before the checks because the shortcuts were stored when the
    // elements were applied. Doing it here also keeps a fatal failure from leaving function keys
    // on for other tests.
    SetFunctionKeyShortcutSource(nullptr);

    // F6 is left out, so elements from index 5 on take a key one higher than their place would
    // suggest: index 4 gets F5, index 5 gets F7.
    const int keys[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    const std::vector<OVElement>& elements = mDocument->GetScript()->GetElementList().GetElements();
    ASSERT_EQ(elements.size(), std::size(keys));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Function keys have consecutive codes, and F1 is the first code itself, hence the minus
        // one: F7 is kFirstFunctionKey + 6.
        EXPECT_EQ(elements[i].GetShortcut(),
                  OVKey(OVKey::kFirstFunctionKey + keys[i] - 1).GetName())
            << elements[i].GetName();
    }
    EXPECT_EQ(elements[5].GetName(), "Dialogue");
    // Names the same key by its literal code. The loop computes its expectation from
    // kFirstFunctionKey, so a wrong constant could slip through there but not here.
    EXPECT_EQ(elements[5].GetShortcut(), OVKey(0x20013).GetName());
}

TEST_F(OVSPDocumentNewScriptTest, EveryTextANewScriptNamesIsShipped)
{
    // A manager of its own: the program's one is made once per process, by
    // whichever test asks first.
    const OVStringResourceMgr shipped;
    const OVStringResourceID* const ids[] = {
        &kOrvaneNoteKindGeneralNameStr,  &kOrvaneSecureDocumentOpenedStr,
        &kOrvaneNoteKindQuestionNameStr, &kOrvaneNoteKindIdeaNameStr,
        &kOrvaneRevisionSet1NameStr,     &kOrvaneRevisionSet2NameStr,
        &kOrvaneRevisionSet3NameStr,     &kOrvaneRevisionSet4NameStr,
    };
    for (const OVStringResourceID* id : ids) {
        EXPECT_EQ(id->table, "Orvane");
        // An id that points at no text has to show up here; the index is printed because the ids
        // carry no readable name.
        EXPECT_FALSE(shipped.GetString(*id).empty()) << id->index;
    }
    // A shifted index could still find some other text and pass the loop above, so a few indices
    // are pinned as numbers.
    EXPECT_EQ(kOrvaneNoteKindGeneralNameStr.index, 84);
    EXPECT_EQ(kOrvaneSecureDocumentOpenedStr.index, 258);
    EXPECT_EQ(kOrvaneRevisionSet4NameStr.index, 264);
}

TEST_F(OVSPDocumentNewScriptTest, LaterNewScriptsMeasureTheirDefaultHeadersWithoutACopy)
{
    // The first script of the process measured its default header through a
    // copy; every later one takes that height.
    const std::int32_t topReserve = ScriptText().GetTopReserve();
    // Taken after the fixture has built its document, so the measurement made by the first script
    // of the process is already in the count, whichever test runs first.
    const std::int64_t copies = OVHeaderMgr::GetMeasuringCopiesMade();
    for (int i = 0; i < 2; ++i) {
        // Each pass builds and destroys a whole document. The top reserve must equal the
        // fixture's, which shows that the height was reused and not merely skipped.
        OVSPDocument later(nullptr);
        EXPECT_EQ(later.GetSPText()->GetTopReserve(), topReserve);
        EXPECT_EQ(later.GetPageCount(), 1);
    }
    EXPECT_EQ(OVHeaderMgr::GetMeasuringCopiesMade(), copies);
}

} // namespace
