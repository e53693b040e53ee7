/*
 * Checks what survives when text is copied from one script and pasted into another. Most tests
 * fill a source, copy a range into a scrap, fill the target, paste the scrap at a caret offset,
 * and then compare the target's text, element types, notes, scene data or notifications. Some
 * build the scrap by hand or send it through memory as bytes, to reach cases an ordinary copy does
 * not give. Offsets count the return that closes each paragraph as one character, so the expected
 * positions depend on the exact wording of the sample text. The notification center is shared by
 * all tests, so its suspended state must not leak from one to the next.
 */
#include "OVSPText.h"

#include "OVBaseToken.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVQuireScrapBase.h"
#include "OVRevisionObject.h"
#include "OVSPScrapText.h"
#include "OVSPTextCommandDelegate.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fails every edit offered to it, as a broken delegate might.
class ThrowingDelegate : public OVSPTextCommandDelegate
{
protected:
    // Runs in the middle of a paste once the delegate is set on the target, so the exception has
    // to unwind through the paste's own cleanup.
    bool HandleToken() override { throw std::runtime_error("delegate failed"); }
};

class OVSPTextClipboardTest : public ScriptTest
{
protected:
    OVSPTextClipboardTest() : mText(*mScript.GetText()), mTargetText(*mTarget.GetText())
    {
        AddStandardElements(mScript);
        AddStandardElements(mTarget);
    }
    // Lifts any suspension a failed paste left on the shared center, which would otherwise silence
    // the notifications that later tests count.
    ~OVSPTextClipboardTest() override { OVNotificationCenter::Instance()->SetSuspended(false); }

    // The end is exclusive: Copy(0, 4) on "Rain falls." takes offsets 0 to 3, which is "Rain". A
    // paragraph is copied whole only when the range also covers its return.
    std::unique_ptr<OVQuireScrapText> Copy(std::int32_t start, std::int32_t end)
    {
        return mText.CopyToNewScrap(OVRangeSpec(start, end));
    }

    // Casting to a reference makes a scrap of the wrong kind throw std::bad_cast, which fails the
    // test at that point instead of giving a null to check. The result refers into the scrap, so
    // the scrap must outlive it.
    static OVSPScrapText& Script(OVQuireScrapText& scrap)
    {
        return dynamic_cast<OVSPScrapText&>(scrap);
    }

    static OVQuireText& ScrapText(OVQuireScrapText& scrap)
    {
        return dynamic_cast<OVQuireText&>(*scrap.GetText());
    }

    // Names come in list order, so an element that joined last is found at the back.
    std::vector<std::string> ElementNames(OVScript& script)
    {
        std::vector<std::string> names;
        for (const OVElement& element : script.GetElementList().GetElements())
            names.push_back(element.GetName());
        return names;
    }

    std::shared_ptr<OVScriptNote> Annotate(std::int32_t offset, const std::string& title)
    {
        return Annotate(mText, offset, title);
    }

    // Adds a note to the text's map and anchors it at the offset. The ID is 100 plus the offset,
    // so two notes at one offset of the same text would collide and the second would replace the
    // first in the map. The call also moves the text's selection to the offset.
    static std::shared_ptr<OVScriptNote> Annotate(OVSPText& text, std::int32_t offset,
                                                  const std::string& title)
    {
        OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        auto note = std::make_shared<OVScriptNote>(100 + offset);
        note->SetName(title);
        // This is a copy of the map, so the new note counts only after the whole map is set back.
        OVScriptNoteMgr::NoteMap map = notes.GetNoteMap();
        map[note->GetId()] = note;
        notes.SetNoteMap(map);
        // AnchorScriptNote is given no position, so the caret has to be placed first.
        text.SetSelectionRange(OVRangeSpec(offset, offset), false);
        notes.AnchorScriptNote(note);
        return note;
    }

    // The text of the paragraph whose run holds the note of that title;
    // empty when no run holds it.
    static std::string AnchorOf(OVSPText& text, const std::string& title)
    {
        // Goes from title to ID through the note map, then from ID to the run that lists it. A
        // note that is in the map but on no run falls through to the empty result, so the tests
        // can tell a lost anchor from a misplaced one.
        for (const auto& [id, note] : text.GetScriptNoteMgr()->GetNoteMap()) {
            if (note->GetName() != title)
                continue;
            for (const OVSPParagraphRun& run : text.GetTextData().mParagraphDataMgr.GetRuns()) {
                const std::vector<int> ids = run.GetScriptNoteIDs();
                // The run's start picks the paragraph, and the text comes back without its closing
                // return: a note on Second.\r gives "Second.".
                if (std::find(ids.begin(), ids.end(), id) != ids.end())
                    return text.GetText(
                        OVRangeSpec(text.GetParagraphTextRange(run.GetRange().mStart)), false,
                        false);
            }
        }
        return std::string();
    }

    // Each script is declared before the reference to its text, because members are built in
    // declaration order and the constructor reads the text from the finished script.
    OVScript mScript;
    OVSPText& mText;
    OVScript mTarget;
    OVSPText& mTargetText;
};

// The kind of scrap follows the dynamic type of the argument, and a null argument gives a script
// scrap. The plain case has to be checked by a failed cast, since both kinds come back through the
// same base pointer.
TEST_F(OVSPTextClipboardTest, ScriptBytesAndCopiesMakeScriptScrapsOtherKindsPlainOnes)
{
    OVQuireScrapBase plain;
    EXPECT_NE(dynamic_cast<OVSPScrapText*>(mText.CreateScrap(nullptr).get()), nullptr);
    EXPECT_EQ(dynamic_cast<OVSPScrapText*>(mText.CreateScrap(&plain).get()), nullptr);
    OVSPScrapText script;
    EXPECT_NE(dynamic_cast<OVSPScrapText*>(mText.CreateScrap(&script).get()), nullptr);
}

TEST_F(OVSPTextClipboardTest, AScriptPastesAPlainScrapPlainly)
{
    OVQuireScrapText plain;
    auto* text = new OVQuireText(nullptr, nullptr);
    plain.SetText(text);
    SetText(*text, "plain words");
    OVMemObject memory(256, 256);
    {
        // The inner block destroys the stream before the memory is rewound and read.
        OVOStream out(memory);
        out.WriteObject(plain);
    }
    // Writing leaves the position behind the data, so the paste would find nothing to read without
    // this.
    memory.SetPosition(0);
    SetParagraphs(mTarget, {{OVElement::kActionType, "He says "}});
    // "He says " fills offsets 0 to 7, so 8 is just before the return and the words join that
    // paragraph.
    mTargetText.PasteMemory(memory, OVRangeSpec(8, 8));
    EXPECT_EQ(Text(mTargetText), "He says plain words\r");
    EXPECT_EQ(ElementNames(mTarget).size(), 9u);
}

TEST_F(OVSPTextClipboardTest, ElementsMapByNameAndUnknownNamesJoinTheList)
{
    // A source whose extra first element shifts every style-sheet number.
    OVScript other;
    // Lyrics goes in ahead of the standard elements, so each of them sits one place further along
    // here than in the target. A paste that matched by number would give Hello the wrong element.
    OVElement lyrics;
    lyrics.SetName("Lyrics");
    lyrics.GetFontSpec().SetFont("Courier Orvane");
    lyrics.GetFontSpec().SetSize(12);
    lyrics.GetParagraphSpec().SetLeftIndent(40);
    other.GetElementList().GetElements().push_back(lyrics);
    AddStandardElements(other);
    SetParagraphs(other,
                  {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hello"}});
    other.GetText()->SetElementType(OVElement::kGeneralType, OVRangeSpec(0, 0), true);
    OVElement& lyricsElement = other.GetElementList().GetElements().front();
    other.GetText()->ApplyElement(lyricsElement, OVRangeSpec(0, 0), true);
    std::unique_ptr<OVQuireScrapText> scrap = other.GetText()->CopyToNewScrap(OVRangeSpec(0, 11));

    SetParagraphs(mTarget, {{OVElement::kActionType, "He waits."}});
    // He waits.\r is 0 to 9, so 10 is the end of the text. The pasted JOHN\r then lies at 10 to 14
    // and Hello\r starts at 15, which are the two offsets checked below.
    mTargetText.PasteScrap(*scrap, OVRangeSpec(10, 10));
    EXPECT_EQ(Text(mTargetText), "He waits.\rJOHN\rHello\r");
    const std::vector<std::string> names = ElementNames(mTarget);
    EXPECT_EQ(names.back(), "Lyrics");
    EXPECT_EQ(mTargetText.GetElementAt(10)->GetName(), "Lyrics");
    EXPECT_EQ(mTarget.GetElementTypeAt(15), OVElement::kDialogueType);
}

// The scrap's text is built with no style sheet and no script behind it, so there is no style to
// look up. General is expected even though the receiving paragraph was an Action, which shows that
// the paste does not simply keep the element already there.
TEST_F(OVSPTextClipboardTest, ANullStyleBecomesGeneral)
{
    auto scrap = std::make_unique<OVSPScrapText>();
    auto* text = new OVQuireText(nullptr, nullptr);
    scrap->SetText(text);
    SetText(*text, "Loose");
    SetParagraphs(mTarget, {{OVElement::kActionType, ""}});
    mTargetText.PasteScrap(*scrap, OVRangeSpec(0, 0));
    EXPECT_EQ(Text(mTargetText), "Loose\r");
    EXPECT_EQ(mTarget.GetElementTypeAt(0), OVElement::kGeneralType);
}

TEST_F(OVSPTextClipboardTest, AStyleNoElementCarriesBecomesAction)
{
    // Styled by an element the scrap does not list and the target lacks.
    OVScript other;
    AddStandardElements(other);
    // Gives the source three elements the target does not have. The last one, with indent 33, is
    // the one applied to the text.
    for (int indent : {11, 22, 33}) {
        OVElement extra;
        extra.SetName("Extra " + std::to_string(indent));
        extra.GetFontSpec().SetFont("Courier Orvane");
        extra.GetFontSpec().SetSize(12);
        extra.GetParagraphSpec().SetLeftIndent(indent);
        other.GetElementList().GetElements().push_back(extra);
    }
    other.ApplyElementStyles(false);
    SetText(*other.GetText(), "Odd\r");
    other.GetText()->ApplyElement(other.GetElementList().GetElements().back(), OVRangeSpec(0, 0),
                                  true);
    // The scrap is put together from CopyRange instead of CopyToNewScrap, so the text keeps its
    // style but no element list travels with it to supply a name. Unlike a null style, which
    // becomes General, an unmatched one becomes Action, and the Character paragraph it lands in
    // does not change that.
    auto scrap = std::make_unique<OVSPScrapText>();
    // release() gives up the copy, so from here the scrap is responsible for it.
    scrap->SetText(other.GetText()->CopyRange(OVRangeSpec(0, 3)).release());

    SetParagraphs(mTarget, {{OVElement::kCharacterType, ""}});
    mTargetText.PasteScrap(*scrap, OVRangeSpec(0, 0));
    EXPECT_EQ(Text(mTargetText), "Odd\r");
    EXPECT_EQ(mTarget.GetElementTypeAt(0), OVElement::kActionType);
}

TEST_F(OVSPTextClipboardTest, InRevisionModePastedTextCarriesTheActiveRevision)
{
    OVRevisionMgr& revisions = mTargetText.GetTextData().mRevisionMgr;
    OVRevisionObject blue;
    blue.SetID(7);
    revisions.GetRevisions().push_back(blue);
    // The active revision is chosen by its index in the list, while the pasted text is marked with
    // the revision's ID. The two need not be equal, so the ID is read back for the comparison.
    revisions.SetActiveRevision(static_cast<std::int32_t>(revisions.GetRevisions().size()) - 1);
    revisions.SetRevisionMode(true);
    const std::int32_t id = revisions.GetActiveRevision().GetID();

    SetParagraphs(mScript, {{OVElement::kActionType, "Rain falls."}});
    std::unique_ptr<OVQuireScrapText> scrap = Copy(0, 4);
    SetParagraphs(mTarget, {{OVElement::kActionType, "Then "}});
    mTargetText.PasteScrap(*scrap, OVRangeSpec(5, 5));
    EXPECT_EQ(Text(mTargetText), "Then Rain\r");
    // "Then " takes offsets 0 to 4, so the four pasted letters are 5 to 8 and the range ends at 9.
    EXPECT_EQ(mTargetText.GetFontDesc(OVRangeSpec(5, 9)).GetCustomStyle(), id);
}

TEST_F(OVSPTextClipboardTest, WholeParagraphsBringTheirNotesPartlyCopiedOnesDoNot)
{
    // Walks.\r = 0..6, Runs.\r = 7..12
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks."}, {OVElement::kActionType, "Runs."}});
    const std::shared_ptr<OVScriptNote> note = Annotate(7, "Check pace");
    SetText(*note->GetText(), "Slow down");
    // Offsets 7 and 8 are only "Ru", so the note on that paragraph stays behind. The temporary
    // scrap lives until the end of this statement, long enough for the reference into it.
    EXPECT_TRUE(Script(*Copy(7, 9)).GetNoteItems().empty());
    std::unique_ptr<OVQuireScrapText> scrap = Copy(0, 13);
    ASSERT_EQ(Script(*scrap).GetNoteItems().size(), 1u);
    // Edits to the note after the copy stay in its own script.
    SetText(*note->GetText(), "Changed");

    SetParagraphs(mTarget, {{OVElement::kActionType, "First."}});
    mTargetText.PasteScrap(*scrap, OVRangeSpec(7, 7));
    EXPECT_EQ(Text(mTargetText), "First.\rWalks.\rRuns.\r");
    OVScriptNoteMgr& notes = *mTargetText.GetScriptNoteMgr();
    ASSERT_EQ(notes.GetScriptNoteCount(), 1);
    const std::shared_ptr<OVScriptNote> pasted = notes.GetNoteMap().begin()->second;
    EXPECT_EQ(pasted->GetName(), "Check pace");
    EXPECT_EQ(Text(*pasted->GetText()), "Slow down");
    // The pasted note must own a separate text. Sharing one would let an edit in either script
    // show up in the other.
    EXPECT_NE(pasted->GetText(), note->GetText());
    // First.\r is 0 to 6 and Walks.\r becomes 7 to 13, so Runs. now starts at 14 and its run
    // should list the note. The ID is taken from the pasted note, because the source's 107 need
    // not be kept.
    const OVSPParagraphRun* run = mTargetText.GetTextData().mParagraphDataMgr.FindRunAt(14);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetScriptNoteIDs(), std::vector<int>{pasted->GetId()});
}

TEST_F(OVSPTextClipboardTest, APastedWholeSceneKeepsItsSceneData)
{
    // INT. ONE\r = 0..8, He sits.\r = 9..17
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ONE"},
                            {OVElement::kActionType, "He sits."}});
    OVSPParagraphRun data;
    data.SetTitle("Kitchen");
    // Scene data belongs to the run that starts at the heading, so it is set at offset 0 after the
    // paragraphs exist.
    mText.GetParagraphDataMgr()->SetRunData(data, 0);
    std::unique_ptr<OVQuireScrapText> scrap = Copy(0, 18);

    SetParagraphs(mTarget, {{OVElement::kActionType, "Before."}});
    mTargetText.PasteScrap(*scrap, OVRangeSpec(8, 8));
    EXPECT_EQ(Text(mTargetText), "Before.\rINT. ONE\rHe sits.\r");
    EXPECT_EQ(mTarget.GetElementTypeAt(8), OVElement::kSceneHeadingType);
    // Before.\r is 0 to 7, which puts the pasted heading at 8. Finding the title there shows that
    // the run came along with the text and was moved to its new offset.
    const OVSPParagraphRun* run = mTargetText.GetTextData().mParagraphDataMgr.FindRunAt(8);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetTitle(), "Kitchen");
}

TEST_F(OVSPTextClipboardTest, APastePostsSixNotificationsOnceInOrderAfterIt)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hello"}});
    std::unique_ptr<OVQuireScrapText> scrap = Copy(5, 11);
    SetParagraphs(mTarget, {{OVElement::kActionType, "He waits."}});
    const std::vector<std::string> names{"Text Changed",    "Check to see if max scroll changed",
                                         "Element Changed", "Font Changed",
                                         "Script Changed",  "Selection Changed"};
    NotificationRecorder recorder(names, nullptr);
    mTargetText.PasteScrap(*scrap, OVRangeSpec(10, 10));
    // This has to stop the test when it fails, since stepping back six from the end of a shorter
    // list would leave the vector.
    ASSERT_GE(recorder.mNames.size(), names.size());
    const std::vector<std::string> tail(recorder.mNames.end() - 6, recorder.mNames.end());
    // The tail fixes the order, and the counts below then rule out a duplicate posted earlier in
    // the paste.
    EXPECT_EQ(tail, names);
    for (const std::string& name : names)
        EXPECT_EQ(recorder.Count(name), 1u) << name;
}

TEST_F(OVSPTextClipboardTest, APasteThatFailsLeavesNotificationsRunning)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hello"}});
    std::unique_ptr<OVQuireScrapText> scrap = Copy(5, 11);
    SetParagraphs(mTarget, {{OVElement::kActionType, "He waits."}});
    ThrowingDelegate delegate;
    mTargetText.SetCommandDelegate(&delegate);
    // PasteScrap lets the delegate's exception out to its caller. The check after it is that the
    // suspension made for the paste was still undone on that path.
    EXPECT_ANY_THROW(mTargetText.PasteScrap(*scrap, OVRangeSpec(10, 10)));
    // The delegate is a local that dies before the target text does, so the pointer is cleared
    // first.
    mTargetText.SetCommandDelegate(nullptr);
    EXPECT_FALSE(OVNotificationCenter::Instance()->IsSuspended());
}

TEST_F(OVSPTextClipboardTest, BytesThatDoNotReadAsAScrapPasteNothing)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks."}});
    std::unique_ptr<OVQuireScrapText> scrap = Copy(0, 6);
    OVMemObject good(256, 256);
    {
        OVOStream out(good);
        out.WriteObject(*scrap);
    }
    // The same scrap with its scene-run count, the last word, made huge.
    std::vector<unsigned char> bytes(reinterpret_cast<const unsigned char*>(good.GetData()),
                                     reinterpret_cast<const unsigned char*>(good.GetData()) +
                                         good.GetLength());
    // Three of the word's four bytes are overwritten and the last is left alone. For a small
    // count, either byte order then gives a positive number far larger than the data could hold,
    // so the reader meets an impossible count and not a negative one.
    for (std::size_t i = bytes.size() - 4; i < bytes.size() - 1; ++i)
        bytes[i] = 0x7F;
    OVMemObject bad(256, 256);
    {
        OVOStream out(bad);
        out.WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    bad.SetPosition(0);

    SetParagraphs(mTarget, {{OVElement::kActionType, "Stays."}});
    // Unlike PasteScrap with a failing delegate, PasteMemory keeps a read failure to itself. The
    // caller sees no exception, the target keeps its text and notifications go on.
    EXPECT_NO_THROW(mTargetText.PasteMemory(bad, OVRangeSpec(0, 0)));
    EXPECT_EQ(Text(mTargetText), "Stays.\r");
    EXPECT_FALSE(OVNotificationCenter::Instance()->IsSuspended());
}

// ---- Where a paste goes ----

using Paragraphs = std::vector<std::pair<int, std::string>>;

// JOHN (V.O.)\r = 0..11, Hello\r = 12..17, (softly)\r = 18..26, Bye\r = 27..30
const Paragraphs kClipboardSpeech{{OVElement::kCharacterType, "JOHN (V.O.)"},
                                  {OVElement::kDialogueType, "Hello"},
                                  {OVElement::kParentheticalType, "(softly)"},
                                  {OVElement::kDialogueType, "Bye"}};

// One paste of speech: the range copied from kClipboardSpeech, the caret in She waits.\r, and the
// whole target expected afterwards, with one element type for each paragraph. The cases are filled
// in by position, so the field order matters.
struct SpeakerCase
{
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    int start;
    int end;
    int at;
    const char* text;
    std::vector<int> types;
};

class OVSPTextCarriedSpeakerTest : public OVSPTextClipboardTest,
                                   public testing::WithParamInterface<SpeakerCase>
{
};

TEST_P(OVSPTextCarriedSpeakerTest, PastedSpeechWithoutItsCueGetsOne)
{
    const SpeakerCase& c = GetParam();
    SetParagraphs(mScript, kClipboardSpeech);
    std::unique_ptr<OVQuireScrapText> scrap = Copy(c.start, c.end);
    // The ranges used begin at the cue's return or later, so the name cannot come from the copied
    // characters. It is stored with the scrap, without the "(V.O.)" that follows it in the cue.
    ASSERT_EQ(Script(*scrap).GetCharacterName(), "JOHN");
    // She waits.\r = 0..10
    SetParagraphs(mTarget, {{OVElement::kActionType, "She waits."}});
    mTargetText.PasteScrap(*scrap, OVRangeSpec(c.at, c.at));
    EXPECT_EQ(Text(mTargetText), c.text);
    EXPECT_EQ(Types(mTarget), c.types);
}

// The cue's return is at 11 and Hello\r is 12 to 17. A range from 11 starts with that return, yet
// it must not leave an empty paragraph ahead of the added cue. Pasting at 4 cuts She waits. in
// two, and both halves stay Actions around the speech. Copying 13 to 15 gives "ell", which still
// gets a cue. The range 11 to 30 holds three paragraphs of speech and gets one cue for them all.
INSTANTIATE_TEST_SUITE_P(
    Pastes, OVSPTextCarriedSpeakerTest,
    testing::Values(
        SpeakerCase{"AWholeDialogueAfterAnAction",
                    12,
                    18,
                    10,
                    "She waits.\rJOHN\rHello\r",
                    {OVElement::kActionType, OVElement::kCharacterType, OVElement::kDialogueType}},
        SpeakerCase{"AWholeDialogueInsideAnAction",
                    12,
                    18,
                    4,
                    "She \rJOHN\rHello\rwaits.\r",
                    {OVElement::kActionType, OVElement::kCharacterType, OVElement::kDialogueType,
                     OVElement::kActionType}},
        SpeakerCase{"PartOfADialogueAfterAnAction",
                    13,
                    16,
                    10,
                    "She waits.\rJOHN\rell\r",
                    {OVElement::kActionType, OVElement::kCharacterType, OVElement::kDialogueType}},
        SpeakerCase{"FromTheCuesReturnAfterAnAction",
                    11,
                    18,
                    10,
                    "She waits.\rJOHN\rHello\r",
                    {OVElement::kActionType, OVElement::kCharacterType, OVElement::kDialogueType}},
        SpeakerCase{"FromTheCuesReturnBeforeAnAction",
                    11,
                    18,
                    0,
                    "JOHN\rHello\rShe waits.\r",
                    {OVElement::kCharacterType, OVElement::kDialogueType, OVElement::kActionType}},
        SpeakerCase{"FromTheCuesReturnThroughTheSpeech",
                    11,
                    31,
                    10,
                    "She waits.\rJOHN\rHello\r(softly)\rBye\r",
                    {OVElement::kActionType, OVElement::kCharacterType, OVElement::kDialogueType,
                     OVElement::kParentheticalType, OVElement::kDialogueType}}),
    [](const testing::TestParamInfo<SpeakerCase>& info) { return std::string(info.param.name); });

TEST_F(OVSPTextClipboardTest, AScrapSplitsAParagraphByItsOwnRulesAndAnEmptyOneNotAtAll)
{
    // Walks.\r = 0..6
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks."}});
    std::unique_ptr<OVQuireScrapText> scrap = Copy(0, 7);

    // First.\r = 0..6, \r = 7, Third.\r = 8..14
    SetParagraphs(mTarget, {{OVElement::kActionType, "First."},
                            {OVElement::kActionType, ""},
                            {OVElement::kActionType, "Third."}});
    // The returned offset is where the scrap's text should go. Offset 7 is already an empty
    // paragraph, so nothing is split, and the scrap keeps its return and can be used again below.
    EXPECT_EQ(mTargetText.SplitParagraphForInsert(7, scrap.get()), 7);
    EXPECT_EQ(Text(mTargetText), "First.\r\rThird.\r");
    EXPECT_TRUE(scrap->EndsWithReturn());
    EXPECT_EQ(Text(ScrapText(*scrap)), "Walks.\r");

    SetParagraphs(mTarget, {{OVElement::kActionType, "Hello world"}});
    // Splitting after Hello leaves an empty paragraph at 6 to receive the text. That paragraph
    // already has a return, so a second one from the scrap would add a blank line.
    EXPECT_EQ(mTargetText.SplitParagraphForInsert(5, scrap.get()), 6);
    EXPECT_EQ(Text(mTargetText), "Hello\r\r world\r");
    // The scrap gave up its return to the split.
    EXPECT_FALSE(scrap->EndsWithReturn());
    EXPECT_EQ(Text(ScrapText(*scrap)), "Walks.");

    // A speaker's scrap makes room for its cue too.
    SetParagraphs(mScript, kClipboardSpeech);
    std::unique_ptr<OVQuireScrapText> speech = Copy(12, 18);
    SetParagraphs(mTarget, {{OVElement::kActionType, "She waits."}});
    // She waits.\r is 0 to 10 and the new JOHN\r is 11 to 15, so the speech goes to the empty
    // paragraph at 16.
    EXPECT_EQ(mTargetText.SplitParagraphForInsert(10, speech.get()), 16);
    EXPECT_EQ(Text(mTargetText), "She waits.\rJOHN\r\r");
    EXPECT_EQ(mTarget.GetElementTypeAt(11), OVElement::kCharacterType);
}

// One paste of noted text: the target's paragraphs, the caret, the range copied from the source,
// and the result. The test puts the target's own note at offset 7, so the first paragraph of each
// target must be seven characters long with its return.
struct AnchoredCase
{
    const char* name;
    Paragraphs target;
    int at;
    int start;
    int end;
    const char* text;
    // The paragraph each note ends up on; empty: the scrap carries none.
    const char* targetNote;
    const char* pastedNote;
};

class OVSPTextAnchoredPasteTest : public OVSPTextClipboardTest,
                                  public testing::WithParamInterface<AnchoredCase>
{
};

TEST_P(OVSPTextAnchoredPasteTest, NotesAtThePastePointStayAndPastedOnesComeAlong)
{
    const AnchoredCase& c = GetParam();
    // Walks.\r = 0..6, Runs.\r = 7..12
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks."}, {OVElement::kActionType, "Runs."}});
    Annotate(0, "Pasted");
    std::unique_ptr<OVQuireScrapText> scrap = Copy(c.start, c.end);
    SetParagraphs(mTarget, c.target);
    // This note gets ID 107 and the source's gets 100, so the two differ before the paste and
    // cannot be mixed up in the target's map.
    Annotate(mTargetText, 7, "Staying");

    mTargetText.PasteScrap(*scrap, OVRangeSpec(c.at, c.at));
    EXPECT_EQ(Text(mTargetText), c.text);
    EXPECT_EQ(AnchorOf(mTargetText, "Staying"), c.targetNote);
    EXPECT_EQ(AnchorOf(mTargetText, "Pasted"), c.pastedNote);
    // The target's own note is always expected to remain, so the count is 1 when the scrap brings
    // none and 2 when it does.
    EXPECT_EQ(mTargetText.GetScriptNoteMgr()->GetScriptNoteCount(),
              std::string(c.pastedNote).empty() ? 1 : 2);
}

// First.\r = 0..6, Second.\r = 7..14, Third.\r = 15..21
const Paragraphs kThree{{OVElement::kActionType, "First."},
                        {OVElement::kActionType, "Second."},
                        {OVElement::kActionType, "Third."}};

// Pasting at 7 pushes Second. along and its note moves with it. Pasting at 10 cuts it after "Sec",
// and the note stays with that first half. The range 3 to 9 is "ks.\rRun", which crosses a return
// but does not hold Walks. whole, so its note is left behind and the pieces merge into "Secks."
// and "Runond.". With an empty noted paragraph, both notes end up on Walks. and an empty paragraph
// follows the pasted ones.
INSTANTIATE_TEST_SUITE_P(
    Pastes, OVSPTextAnchoredPasteTest,
    testing::Values(AnchoredCase{"OneParagraphBeforeTheNotedOne", kThree, 7, 0, 7,
                                 "First.\rWalks.\rSecond.\rThird.\r", "Second.", "Walks."},
                    AnchoredCase{"ParagraphsBeforeTheNotedOne", kThree, 7, 0, 13,
                                 "First.\rWalks.\rRuns.\rSecond.\rThird.\r", "Second.", "Walks."},
                    AnchoredCase{"ParagraphsInsideTheNotedOne", kThree, 10, 0, 13,
                                 "First.\rSec\rWalks.\rRuns.\rond.\rThird.\r", "Sec", "Walks."},
                    AnchoredCase{"ParagraphsAfterTheNotedOne", kThree, 14, 0, 13,
                                 "First.\rSecond.\rWalks.\rRuns.\rThird.\r", "Second.", "Walks."},
                    AnchoredCase{"AFragmentAcrossParagraphsInsideTheNotedOne", kThree, 10, 3, 10,
                                 "First.\rSecks.\rRunond.\rThird.\r", "Secks.", ""},
                    // The pasted paragraphs take the empty noted paragraph's place.
                    AnchoredCase{"ParagraphsIntoAnEmptyNotedOne",
                                 {{OVElement::kActionType, "First."},
                                  {OVElement::kActionType, ""},
                                  {OVElement::kActionType, "Third."}},
                                 7,
                                 0,
                                 13,
                                 "First.\rWalks.\rRuns.\r\rThird.\r",
                                 "Walks.",
                                 "Walks."}),
    [](const testing::TestParamInfo<AnchoredCase>& info) { return std::string(info.param.name); });

} // namespace
