#include "OVSPScrapText.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVSPParagraphRun.h"
#include "OVSmartCopyPasteState.h"
#include "OVStreamObjectVector.h"
#include "ScriptTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kHeading = OVElement::kSceneHeadingType;
constexpr int kAction = OVElement::kActionType;
constexpr int kCharacter = OVElement::kCharacterType;
constexpr int kParenthetical = OVElement::kParentheticalType;
constexpr int kDialogue = OVElement::kDialogueType;

using Paragraphs = std::vector<std::pair<int, std::string>>;

class OVSPScrapTextTest : public ScriptTest
{
protected:
    OVSPScrapTextTest() : mText(*mScript.GetText()), mTargetText(*mTarget.GetText())
    {
        AddStandardElements(mScript);
        AddStandardElements(mTarget);
    }

    // What a copy of the range makes: the styled scrap of the range with
    // the script's data.
    std::unique_ptr<OVSPScrapText> Copy(std::int32_t start, std::int32_t end)
    {
        auto scrap = std::make_unique<OVSPScrapText>();
        scrap->SetText(mText.CopyRange(OVRangeSpec(start, end)).release());
        scrap->SetSmartCopyPasteState(OVSmartCopyPasteState(mText, OVRangeSpec(start, end)));
        scrap->CopyScriptData(OVRangeSpec(start, end), mScript);
        return scrap;
    }

    // The scrap placed into the target at the offset the way a paste does.
    void Paste(OVSPScrapText& scrap, std::int32_t at)
    {
        const std::int32_t offset = scrap.AdjustInsertOffset(mTargetText, at);
        mTargetText.InsertQuireText(dynamic_cast<OVQuireText*>(scrap.GetText()),
                                    OVRangeSpec(offset));
        scrap.RestoreParagraphData(offset, mTargetText.GetParagraphDataMgr());
    }

    static void Write(OVStreamObject& object, OVMemObject& memory)
    {
        OVOStream out(memory);
        out.WriteObject(object);
        memory.SetPosition(0);
    }

    // A run on the paragraph at the offset carrying the title.
    static void PutRun(OVSPText& text, std::int32_t offset, const std::string& title)
    {
        OVSPParagraphRun run;
        run.SetTitle(title);
        text.GetParagraphDataMgr()->SetRunData(run, offset);
    }

    static const OVSPParagraphRun* RunAt(OVSPText& text, std::int32_t offset)
    {
        return dynamic_cast<const OVSPParagraphRun*>(text.GetParagraphDataMgr()->FindRunAt(offset));
    }

    OVScript mScript;
    OVSPText& mText;
    OVScript mTarget;
    OVSPText& mTargetText;
};

// ---- The stored form ----

TEST_F(OVSPScrapTextTest, EveryScriptFieldReadsBackAsItWasWritten)
{
    // 0            14           28    34
    // INT. HOUSE\r  JOHN (V.O.)\r  Hello\r
    SetParagraphs(mScript,
                  {{kHeading, "INT. HOUSE"}, {kCharacter, "JOHN (V.O.)"}, {kDialogue, "Hello"}});
    PutRun(mText, 0, "Opening");
    std::unique_ptr<OVSPScrapText> scrap = Copy(0, 29);
    OVScriptNote note(12);
    note.SetName("Fix this");
    scrap->AddNoteItem(OVSPScrapNoteScrapItem(note, 3, 0, 11));

    OVMemObject memory(256, 256);
    Write(*scrap, memory);
    OVSPScrapText back;
    OVIStream in(memory);
    in.ReadObject(back);

    EXPECT_EQ(back.GetKind(), 2);
    EXPECT_EQ(Text(dynamic_cast<const OVQuireText&>(*back.GetText())),
              Text(dynamic_cast<const OVQuireText&>(*scrap->GetText())));
    EXPECT_EQ(back.GetElementList().GetElements().size(),
              mScript.GetElementList().GetElements().size());
    EXPECT_EQ(back.GetElementList().GetElements()[3].GetName(), "Character");
    ASSERT_EQ(back.GetNoteItems().size(), 1u);
    EXPECT_EQ(back.GetNoteItems()[0].GetNote().GetName(), "Fix this");
    EXPECT_EQ(back.GetNoteItems()[0].GetRelativeOffset(), 3);
    EXPECT_EQ(back.GetNoteItems()[0].GetRunEnd(), 11);
    ASSERT_EQ(back.GetSceneRuns().size(), 1u);
    EXPECT_EQ(back.GetSceneRuns()[0].GetTitle(), "Opening");
    EXPECT_TRUE(in.IsAtEnd());
}

TEST_F(OVSPScrapTextTest, AScrapWithoutScriptFieldsReadsThemEmpty)
{
    OVQuireScrapText plain;
    auto* text = new OVQuireText(nullptr, nullptr);
    plain.SetText(text);
    SetText(*text, "Just text");
    OVMemObject memory(128, 128);
    Write(plain, memory);

    OVSPScrapText back;
    OVIStream in(memory);
    in.ReadObject(back);
    EXPECT_EQ(Text(dynamic_cast<const OVQuireText&>(*back.GetText())), "Just text");
    EXPECT_TRUE(back.GetElementList().GetElements().empty());
    EXPECT_TRUE(back.GetCharacterName().empty());
    EXPECT_TRUE(back.GetNoteItems().empty());
    EXPECT_TRUE(back.GetSceneRuns().empty());
}

TEST_F(OVSPScrapTextTest, APlainTextPastesAScriptScrapAsPlainText)
{
    SetParagraphs(mScript, {{kCharacter, "JOHN"}, {kDialogue, "Hello"}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(5, 10);
    OVMemObject memory(256, 256);
    Write(*scrap, memory);

    OVQuireText plain(nullptr, nullptr);
    SetText(plain, "Say: ");
    plain.PasteMemory(memory, OVRangeSpec(5, 5));
    EXPECT_EQ(Text(plain), "Say: Hello");
}

TEST_F(OVSPScrapTextTest, ASceneRunCountBeyondTheBytesLeftIsCorrupt)
{
    SetParagraphs(mScript, {{kAction, "Walks."}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(0, 6);
    OVMemObject memory(256, 256);
    {
        // The scrap's own fields, then a count no bytes follow.
        OVOStream out(memory);
        OVMemObject body(256, 256);
        {
            OVOStream inner(body);
            scrap->OVQuireScrapText::Write(inner);
            std::vector<OVElement> none;
            OVStreamObjectVector<OVElement> elements(&none);
            inner.WriteObject(elements);
            inner.WriteStdString("");
            std::vector<OVSPScrapNoteScrapItem> noNotes;
            OVStreamObjectVector<OVSPScrapNoteScrapItem> notes(&noNotes);
            inner.WriteObject(notes);
            inner.WriteLong(0x7FFFFFFF);
        }
        const Bytes bytes = BytesOf(body);
        out.WriteLong(static_cast<std::int32_t>(bytes.size()));
        out.WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    memory.SetPosition(0);
    OVSPScrapText back;
    OVIStream in(memory);
    ExpectCorrupted([&] { in.ReadObject(back); });
}

// ---- What a copy carries ----

struct NameCase
{
    const char* name;
    Paragraphs paragraphs;
    int start;
    int end;
    const char* speaker;
};

class OVSPScrapTextNameTest : public OVSPScrapTextTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(OVSPScrapTextNameTest, DialogueWithoutItsCueCarriesTheSpeaker)
{
    const NameCase& c = GetParam();
    SetParagraphs(mScript, c.paragraphs);
    EXPECT_EQ(Copy(c.start, c.end)->GetCharacterName(), c.speaker);
}

// JOHN (V.O.)\r = 0..11, Hello\r = 12..17, (softly)\r = 18..26, Bye\r = 27..30
const Paragraphs kSpeech{{kCharacter, "JOHN (V.O.)"},
                         {kDialogue, "Hello"},
                         {kParenthetical, "(softly)"},
                         {kDialogue, "Bye"}};
// JOHN\r = 0..4, Hi\r = 5..7, He goes.\r = 8..16, Back\r = 17..21
const Paragraphs kBroken{
    {kCharacter, "JOHN"}, {kDialogue, "Hi"}, {kAction, "He goes."}, {kDialogue, "Back"}};

INSTANTIATE_TEST_SUITE_P(
    Ranges, OVSPScrapTextNameTest,
    testing::Values(NameCase{"AWholeDialogueParagraph", kSpeech, 12, 18, "JOHN"},
                    NameCase{"PartOfADialogue", kSpeech, 13, 16, "JOHN"},
                    NameCase{"DialogueAndParenthetical", kSpeech, 12, 30, "JOHN"},
                    NameCase{"FromRightAfterTheCue", kSpeech, 11, 17, "JOHN"},
                    NameCase{"InsideTheCue", kSpeech, 2, 17, ""},
                    NameCase{"WithTheCue", kSpeech, 0, 17, ""},
                    NameCase{"IntoAnAction", kBroken, 5, 12, ""},
                    NameCase{"AcrossAnAction", kBroken, 17, 21, ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(OVSPScrapTextTest, AWholeSceneBringsItsRunAndHalfASceneNone)
{
    // 0           11            23          34
    // INT. ONE\r  He sits.\r    EXT. TWO\r  Rain.\r
    SetParagraphs(mScript, {{kHeading, "INT. ONE"},
                            {kAction, "He sits."},
                            {kHeading, "EXT. TWO"},
                            {kAction, "Rain."}});
    PutRun(mText, 0, "One");
    PutRun(mText, 18, "Two");

    std::unique_ptr<OVSPScrapText> whole = Copy(18, 33);
    ASSERT_EQ(whole->GetSceneRuns().size(), 1u);
    EXPECT_EQ(whole->GetSceneRuns()[0].GetTitle(), "Two");
    EXPECT_EQ(whole->GetSceneRuns()[0].GetRange().mStart, 0);
    EXPECT_TRUE(Copy(0, 12)->GetSceneRuns().empty());
    EXPECT_TRUE(Copy(3, 33)->GetSceneRuns().size() == 1u);

    SetParagraphs(mTarget, {{kAction, "Before."}});
    PutRun(mTargetText, 0, "Untouched");
    Paste(*whole, 8);
    EXPECT_EQ(Text(mTargetText), "Before.\rEXT. TWO\rRain.\r");
    const OVSPParagraphRun* run = RunAt(mTargetText, 8);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetTitle(), "Two");
    EXPECT_EQ(run->GetRange().mStart, 8);
    EXPECT_EQ(RunAt(mTargetText, 0)->GetTitle(), "Untouched");
}

// ---- Where a paste goes ----

TEST_F(OVSPScrapTextTest, CarriedDialogueIntoAnActionFollowsANewCue)
{
    SetParagraphs(mScript, {{kCharacter, "JOHN (V.O.)"}, {kDialogue, "Hello"}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(12, 18);
    ASSERT_TRUE(scrap->EndsWithReturn());

    SetParagraphs(mTarget, {{kAction, "He waits."}});
    const std::int32_t offset = scrap->AdjustInsertOffset(mTargetText, 9);
    // The cue in its own paragraph after the action, the scrap after it.
    EXPECT_EQ(offset, 15);
    EXPECT_FALSE(scrap->EndsWithReturn());
    EXPECT_EQ(Text(dynamic_cast<const OVQuireText&>(*scrap->GetText())), "Hello");
    mTargetText.InsertQuireText(dynamic_cast<OVQuireText*>(scrap->GetText()), OVRangeSpec(offset));
    EXPECT_EQ(Text(mTargetText), "He waits.\rJOHN\rHello\r");
    EXPECT_EQ(Types(mTarget)[1], kCharacter);
}

TEST_F(OVSPScrapTextTest, DialogueIntoTheMiddleOfADialogueGoesInline)
{
    SetParagraphs(mScript, {{kCharacter, "JOHN"}, {kDialogue, "Hello there"}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(11, 16);

    SetParagraphs(mTarget, {{kCharacter, "MARY"}, {kDialogue, "Fine thanks"}});
    EXPECT_EQ(scrap->AdjustInsertOffset(mTargetText, 9), 9);
    EXPECT_EQ(Text(mTargetText), "MARY\rFine thanks\r");
}

TEST_F(OVSPScrapTextTest, AnElementFromAnotherListIsFoundByTheScrapsOwnElements)
{
    // The source's Dialogue style sheet numbers differ from the target's:
    // its list comes first with an extra element shifting every number.
    OVScript other;
    OVElement extra;
    extra.SetName("Lyrics");
    other.GetElementList().GetElements().push_back(extra);
    AddStandardElements(other);
    SetParagraphs(other, {{kCharacter, "JOHN"}, {kDialogue, "Hello there"}});
    auto scrap = std::make_unique<OVSPScrapText>();
    scrap->SetText(other.GetText()->CopyRange(OVRangeSpec(11, 16)).release());
    scrap->SetSmartCopyPasteState(OVSmartCopyPasteState(*other.GetText(), OVRangeSpec(11, 16)));
    scrap->CopyScriptData(OVRangeSpec(11, 16), other);

    SetParagraphs(mTarget, {{kCharacter, "MARY"}, {kDialogue, "Fine thanks"}});
    EXPECT_EQ(scrap->AdjustInsertOffset(mTargetText, 9), 9);
}

} // namespace
