#include "OVElementList.h"
#include "OVParagraphDesc.h"
#include "ScreenplayPaginationSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kG = OVElement::kGeneralType;
constexpr int kH = OVElement::kSceneHeadingType;
constexpr int kA = OVElement::kActionType;
constexpr int kC = OVElement::kCharacterType;
constexpr int kP = OVElement::kParentheticalType;
constexpr int kD = OVElement::kDialogueType;
constexpr int kT = OVElement::kTransitionType;

// One paragraph of a rule case: its element and how many lines it takes.
struct KeepTogetherParagraph
{
    int mType;
    int mLines;
};

// The tail of a script after one-line fillers: the fillers end mLinesAbove
// lines above page 1's foot, so that the tail's first paragraph starts on
// page 1's last line but mLinesAbove - 1. Page 2 must open at the tail's
// paragraph mOpensPage2.
struct KeepTogetherCase
{
    const char* mName;
    int mLinesAbove;
    std::vector<KeepTogetherParagraph> mTail;
    int mOpensPage2;
};

const std::vector<KeepTogetherCase>& KeepTogetherCases()
{
    static const std::vector<KeepTogetherCase> cases{
        {"every paragraph General: the engine's break stands", 1, {{kG, 1}, {kG, 1}}, 1},
        {"a heading on the last line before action opens page 2", 1, {{kH, 1}, {kA, 1}}, 0},
        {"a heading before another heading stays", 1, {{kH, 1}, {kH, 1}}, 1},
        {"a cue on the last line opens page 2", 1, {{kC, 1}, {kD, 1}}, 0},
        {"a cue takes the heading above it along", 2, {{kH, 1}, {kC, 1}, {kD, 1}}, 0},
        {"two lines of action split one a page move whole", 1, {{kA, 2}, {kG, 1}}, 0},
        {"the heading above that action goes too", 2, {{kH, 1}, {kA, 2}, {kG, 1}}, 0},
        {"one line of a speech on page 2 takes its cue", 3, {{kC, 1}, {kD, 3}, {kG, 1}}, 0},
        {"one line of a speech under its cue goes with it", 2, {{kC, 1}, {kD, 4}}, 0},
        {"a lone speech line takes cue and heading", 4, {{kH, 1}, {kC, 1}, {kD, 3}, {kG, 1}}, 0},
        {"a transition takes the action before it", 2, {{kA, 2}, {kT, 1}}, 0},
        {"a transition takes the speech before it", 3, {{kC, 1}, {kD, 2}, {kT, 1}}, 0},
        {"a transition takes speech, cue and heading", 4, {{kH, 1}, {kC, 1}, {kD, 2}, {kT, 1}}, 0},
    };
    return cases;
}

TEST_F(ScreenplayPaginationTest, KeepTogetherRulesOnRealPages)
{
    const int perPage = LinesPerPage();
    ASSERT_GT(perPage, 20) << "a page of 12-point lines";
    for (const KeepTogetherCase& rule : KeepTogetherCases()) {
        SCOPED_TRACE(rule.mName);
        ScreenplayParagraphs paragraphs = Filler(perPage - rule.mLinesAbove);
        const int first = static_cast<int>(paragraphs.size());
        for (const KeepTogetherParagraph& paragraph : rule.mTail)
            paragraphs.emplace_back(paragraph.mType,
                                    TextOfLines(paragraph.mType, paragraph.mLines));
        Set(paragraphs);
        // The fixture is what the case says: each tail paragraph as long as
        // asked.
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        for (std::size_t i = 0; i < rule.mTail.size(); ++i)
            ASSERT_EQ(LinesOf(Text(), starts[first + i]), rule.mTail[i].mLines) << i;
        EXPECT_EQ(FirstParagraphOfPage(1), first + rule.mOpensPage2);
    }
}

TEST_F(ScreenplayPaginationTest, AUserElementCountsAsItsPaginateAsType)
{
    OVElementList elements = mScript->GetElementList();
    OVElement slug;
    slug.SetName("Slug Line");
    slug.GetFontSpec().SetFont("Courier Orvane");
    slug.GetFontSpec().SetSize(12);
    slug.SetPaginateAs(OVElement::GetDefaultName(kH));
    elements.GetElements().push_back(slug);
    Text().SetElements(elements, false);
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(perPage - 1);
    paragraphs.emplace_back(kG, "EXT. ROOFTOP - NIGHT");
    paragraphs.emplace_back(kA, "Wind.");
    Set(paragraphs);
    EXPECT_EQ(FirstParagraphOfPage(1), perPage) << "a General line stays";

    OVElement* user = nullptr;
    for (OVElement& element : mScript->GetElementList().GetElements())
        if (element.GetName() == "Slug Line")
            user = &element;
    ASSERT_NE(user, nullptr);
    const std::int32_t slugStart = ParagraphStarts(Text())[perPage - 1];
    Text().ApplyElement(*user, OVRangeSpec(slugStart, slugStart), true);
    ASSERT_EQ(user->GetPaginateAsTypeCode(), kH);
    EXPECT_EQ(FirstParagraphOfPage(1), perPage - 1) << "it paginates as a scene heading";
}

TEST_F(ScreenplayPaginationTest, ABreakBeforeANewPageParagraphIsNeverMoved)
{
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(perPage - 1);
    paragraphs.emplace_back(kH, "INT. HALL - DAY");
    paragraphs.emplace_back(kA, "Doors.");
    Set(paragraphs);
    ASSERT_EQ(FirstParagraphOfPage(1), perPage - 1);

    const std::int32_t action = ParagraphStarts(Text())[perPage];
    OVParagraphDesc spec = Text().GetParagraphSpec(OVRangeSpec(action, action));
    spec.SetNewPage(true);
    Text().SetParagraphSpec(spec, OVRangeSpec(action, action));
    Text().InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ(FirstParagraphOfPage(1), perPage) << "the heading stays at page 1's foot";
}

// The start of the sentence that holds the offset: the first graphic
// character after the last sentence end before it.
std::int32_t SentenceStartBefore(const std::string& text, std::int32_t offset)
{
    for (std::int32_t i = offset - 1; i > 0; --i)
        if ((text[i] == '.' || text[i] == '?' || text[i] == '!') && text[i + 1] == ' ')
            return i + 2;
    return 0;
}

class ScreenplaySentenceSplitTest : public ScreenplayPaginationTest
{
protected:
    // A cue on page 1 with a speech of sentences running four lines onto
    // page 2; answers where the engine alone breaks it.
    std::int32_t SetLongSpeech(bool withSentences)
    {
        const int perPage = LinesPerPage();
        std::string speech;
        const std::string sentence = withSentences ? "We wait here until dark. " : "we wait here ";
        for (int i = 0; i < 40; ++i)
            speech += sentence;
        speech += "Now.";
        mParagraphs = Filler(perPage - 6);
        mParagraphs.emplace_back(kC, "ANNA");
        mParagraphs.emplace_back(kD, speech);
        mParagraphs.emplace_back(kA, "She goes.");
        const std::unique_ptr<OVScript> plain = MakeScript(false);
        SetParagraphs(*plain, mParagraphs);
        return PageStart(*plain->GetText(), 1);
    }

    ScreenplayParagraphs mParagraphs;
};

TEST_F(ScreenplaySentenceSplitTest, ASpeechCutMidSentenceBreaksAtThatSentence)
{
    const std::int32_t engineBreak = SetLongSpeech(true);
    Set(mParagraphs);
    const std::string all = Text().GetText(OVDocumentRangeSpec(), false, false);
    const std::int32_t expected = SentenceStartBefore(all, engineBreak);
    ASSERT_LT(expected, engineBreak) << "the engine cuts a sentence";
    EXPECT_EQ(PageStart(1), expected);
    EXPECT_EQ(Text().GetLineRange(expected).mStart, expected) << "the sentence begins a line";
}

TEST_F(ScreenplaySentenceSplitTest, WithoutASentenceEndTheWholeSpeechMovesWithItsCue)
{
    SetLongSpeech(false);
    Set(mParagraphs);
    EXPECT_EQ(FirstParagraphOfPage(1), LinesPerPage() - 6);
}

TEST_F(ScreenplaySentenceSplitTest, TheSettingOffMakesNoSplitButParagraphsStillMove)
{
    const std::int32_t engineBreak = SetLongSpeech(true);
    Text().SetBreakPagesAtSentenceEnd(false);
    Set(mParagraphs);
    EXPECT_EQ(PageStart(1), engineBreak);

    const int perPage = LinesPerPage();
    ScreenplayParagraphs heading = Filler(perPage - 1);
    heading.emplace_back(kH, "INT. HALL - DAY");
    heading.emplace_back(kA, "Doors.");
    Set(heading);
    EXPECT_EQ(FirstParagraphOfPage(1), perPage - 1);
}

TEST_F(ScreenplaySentenceSplitTest, ATransitionTakesTheLastSentenceOfTheActionBeforeIt)
{
    // Five lines of action whose last sentence starts in its third line,
    // then the transition on page 2's first line.
    const int perPage = LinesPerPage();
    const std::string first = TextOfLines(kA, 3) + ".";
    const std::string action = TextOfLines(kA, 5, first);
    ScreenplayParagraphs paragraphs = Filler(perPage - 5);
    paragraphs.emplace_back(kA, action);
    paragraphs.emplace_back(kT, "CUT TO:");
    Set(paragraphs);
    const std::int32_t actionStart = ParagraphStarts(Text())[perPage - 5];
    ASSERT_EQ(LinesOf(Text(), actionStart), 5);
    EXPECT_EQ(PageStart(1), actionStart + static_cast<std::int32_t>(first.size()) + 1);
}

TEST_F(ScreenplaySentenceSplitTest, ARuleOnTheBreakASplitMadeUndoesTheSplit)
{
    // The speech's only sentence end is in its first line: splitting there
    // would leave one line under the cue, which the rule then refuses.
    const int perPage = LinesPerPage();
    const std::string speech = TextOfLines(kD, 4, "Go.");
    ScreenplayParagraphs paragraphs = Filler(perPage - 3);
    paragraphs.emplace_back(kC, "ANNA");
    paragraphs.emplace_back(kD, speech);
    paragraphs.emplace_back(kA, "She goes.");
    Set(paragraphs);
    const std::int32_t cue = ParagraphStarts(Text())[perPage - 3];
    EXPECT_EQ(PageStart(1), cue);
    const std::int32_t split = ParagraphStarts(Text())[perPage - 2] + 4; // after "Go. "
    EXPECT_NE(Text().GetLineRange(split).mStart, split) << "no line ends at the undone split";
}

// Sentences of dialogue running over at least the lines.
std::string SpeechOfSentences(int sentences)
{
    std::string speech;
    for (int i = 0; i < sentences; ++i)
        speech += std::string(i ? " " : "") + "We wait here until dark.";
    return speech;
}

// A speech at page 1's foot: the tail's first paragraph starts mLinesAbove
// - 1 lines above page 1's last line; page 2 must open at the tail's
// paragraph mOpensPage2, or inside the speech when it is -1.
struct SpeechAtFootCase
{
    const char* mName;
    int mLinesAbove;
    ScreenplayParagraphs mTail;
    int mOpensPage2;
};

TEST_F(ScreenplayPaginationTest, AParentheticalNeverEndsAPageAndCountsNoDialogueUnderItsCue)
{
    const std::string twoLines = TextOfLines(kD, 2);
    const std::string oneLine = "Stop.";
    // A heading, then a cue over a short and a six-line parenthetical.
    const ScreenplayParagraphs headedSpeech = {{kH, "INT. ROOM - DAY"},
                                               {kC, "ANNA"},
                                               {kP, "(to Nadia)"},
                                               {kP, TextOfLines(kP, 6)},
                                               {kD, twoLines}};
    const std::vector<SpeechAtFootCase> cases{
        {"a parenthetical at the foot goes over with the dialogue it introduces",
         4,
         {{kC, "ANNA"}, {kD, twoLines}, {kP, "(to Nadia)"}, {kD, SpeechOfSentences(16)}},
         2},
        {"with one line of dialogue above it, its cue goes over too",
         3,
         {{kC, "ANNA"}, {kD, oneLine}, {kP, "(to Nadia)"}, {kD, SpeechOfSentences(16)}},
         0},
        {"cue, parenthetical and one line of dialogue before MORE: the cue goes over",
         3,
         {{kC, "ANNA"}, {kP, "(reading)"}, {kD, SpeechOfSentences(16)}},
         0},
        {"a parenthetical above a speech's last two lines goes over with them",
         5,
         {{kC, "ANNA"}, {kD, twoLines}, {kP, "(beat)"}, {kD, twoLines}},
         2},
        // The rules read five lines above a break: here the cue is the
        // first of them, or stands above them over parentheticals only.
        {"a cue sent over from the first line read takes the heading above it", 6, headedSpeech, 0},
        {"a parenthetical sent over whole takes cue and heading from above the lines read", 8,
         headedSpeech, 0},
        {"two lines of dialogue under cue and parenthetical stay",
         5,
         {{kC, "ANNA"}, {kP, "(reading)"}, {kD, SpeechOfSentences(16)}},
         -1},
    };
    const int perPage = LinesPerPage();
    for (const SpeechAtFootCase& speech : cases) {
        SCOPED_TRACE(speech.mName);
        ScreenplayParagraphs paragraphs = Filler(perPage - speech.mLinesAbove);
        const int first = static_cast<int>(paragraphs.size());
        paragraphs.insert(paragraphs.end(), speech.mTail.begin(), speech.mTail.end());
        paragraphs.emplace_back(kA, "She goes.");
        Set(paragraphs);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        if (speech.mOpensPage2 >= 0) {
            EXPECT_EQ(FirstParagraphOfPage(1), first + speech.mOpensPage2);
            continue;
        }
        // Split inside the speech, after its second line.
        const std::int32_t dialogue = starts[first + 2];
        EXPECT_EQ(FirstParagraphOfPage(1), -1);
        EXPECT_GE(PageStart(1), Text().GetLineRange(dialogue).mEnd);
    }
}

} // namespace
