/*
 * Checks the functions that set up a script's elements, measure its text in pages and carry scene
 * summaries. A range of text is measured as the sum of its display lines in points, then set
 * against the usable page height and written in eighths. Summaries go through a pair of calls: the
 * first puts them into the text as embedded objects, which shifts later offsets, and the second
 * takes them out and restores text and runs. The function-key source and the print-area defaults
 * outlive a test, so the fixture resets them.
 */
#include "ScriptUtilities.h"

#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbedRefHolder.h"
#include "OVEmbedRefHolderVector.h"
#include "OVFontSpec.h"
#include "OVLineRangeSpec.h"
#include "OVParagraphSpec.h"
#include "OVPrintAreaImp.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSceneSummaryEmbedRef.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class ScriptUtilitiesTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        // US Letter; the text's margins are an inch at top and bottom.
        mPrinter->mPaper = OVGenericRect<int>(0, 0, 612, 792);
        // Comes after the paper is set, so that defaults worked out next use this page: 792 points
        // less two margins of 72 leaves 648.
        OVPrintAreaImp::InvalidateDefaults();
    }
    // The source is shared by all element lists. One left in place would change the shortcuts in
    // later tests.
    void TearDown() override { SetFunctionKeyShortcutSource(nullptr); }

    // The run covers the whole paragraph around the offset, return included: offset 8 gives 8 to
    // 19 for "INT. HOUSE". The reference belongs to the text's run manager.
    OVSPParagraphRun& AddRun(std::int32_t offset, const std::string& summary)
    {
        OVSPParagraphRun& run = *Runs().InsertRunAt(offset);
        run.SetRange(mText.GetParagraphRange(offset));
        run.SetSummary(summary);
        return run;
    }
    OVSPParagraphDataMgr& Runs() { return mText.GetTextData().mParagraphDataMgr; }
    // Tells a paragraph without a run from one whose run has an empty summary, which the summary
    // tests need to keep apart.
    std::string SummaryAt(std::int32_t offset)
    {
        const OVSPParagraphRun* run = Runs().FindRunAt(offset);
        return run ? run->GetSummary() : "<no run>";
    }
    // The offsets of the scene-summary objects and what they hold.
    std::vector<std::pair<std::int32_t, std::string>> SummaryObjects()
    {
        std::vector<std::pair<std::int32_t, std::string>> found;
        std::int32_t offset = 0;
        while (true) {
            // The search starts at the offset and moves it to the object found, or makes it
            // negative when no object is left, which ends the loop.
            const OVEmbeddedRef ref =
                mText.FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kSceneSummary);
            if (offset < 0)
                return found;
            found.emplace_back(offset, OVSceneSummaryEmbedRef(ref.GetHandle()).GetSummary());
            // An object takes two characters of the text, so this steps just past it. Without the
            // step the same object would be found forever.
            offset += 2;
        }
    }

    // Declared before the reference below, which is bound to this script's text during
    // construction.
    OVScript mScript;
    OVSPText& mText = *mScript.GetText();
};

struct ExpectedElement
{
    const char* mName;
    std::int32_t mStyle;
    std::int32_t mLeft;
    std::int32_t mRight;
    std::int32_t mSpaceBefore;
    const char* mReturnKey;
    const char* mPaginateAs;
    const char* mDigit;
    const char* mFunctionKey;
};

// Rows stand in the order in which the elements are built, and tests match them by position. The
// right value is a position like the left one, not a margin width: Dialogue runs from 180 to 432,
// 252 points wide. An empty mPaginateAs means that the element names no other element there.
const std::vector<ExpectedElement> kDefaultTable{
    {"General", 0, 108, 540, 0, "General", "", "0", "F8"},
    {"Scene Heading", 0x8000, 108, 540, 2, "Action", "", "1", "F1"},
    {"Action", 0, 108, 540, 1, "Action", "", "2", "F2"},
    {"Character", 0x8000, 252, 522, 1, "Dialogue", "", "3", "F3"},
    {"Parenthetical", 0, 216, 396, 0, "Dialogue", "", "4", "F4"},
    {"Dialogue", 0, 180, 432, 0, "Action", "", "5", "F5"},
    {"Transition", 0x8000, 396, 511, 1, "Scene Heading", "", "6", "F6"},
    {"Shot", 0x8000, 108, 540, 1, "Action", "Scene Heading", "7", "F7"},
    {"Cast List", 0x8000, 108, 540, 0, "Action", "Action", "8", "F9"},
};

TEST_F(ScriptUtilitiesTest, DefaultElementsFollowTheTableAfterTheExistingOnes)
{
    OVElementList list;
    // An element already in the list must keep its place at index 0, so row i of the table is
    // compared with element i + 1.
    OVElement existing;
    existing.SetName("Lyrics");
    list.GetElements().push_back(existing);

    BuildDefaultElements(list);

    const std::vector<OVElement>& elements = list.GetElements();
    ASSERT_EQ(elements.size(), kDefaultTable.size() + 1);
    EXPECT_EQ(elements[0].GetName(), "Lyrics");
    for (std::size_t i = 0; i < kDefaultTable.size(); ++i) {
        const ExpectedElement& want = kDefaultTable[i];
        const OVElement& got = elements[i + 1];
        SCOPED_TRACE(want.mName);
        EXPECT_EQ(got.GetName(), want.mName);
        EXPECT_EQ(got.GetFontSpec().GetFont(), "Courier Orvane");
        EXPECT_EQ(got.GetFontSpec().GetSize(), 12);
        EXPECT_EQ(got.GetFontSpec().GetStyle(), want.mStyle);
        const OVParagraphSpec& paragraph = got.GetParagraphSpec();
        EXPECT_EQ(paragraph.GetFirstIndent(), 0);
        EXPECT_EQ(paragraph.GetLeftIndent(), want.mLeft);
        EXPECT_EQ(paragraph.GetRightIndent(), want.mRight);
        EXPECT_EQ(paragraph.GetSpaceBefore(), want.mSpaceBefore);
        EXPECT_EQ(paragraph.GetSpacing(), kSingleSpacing);
        EXPECT_EQ(paragraph.GetAlignment(), kAlignLeft);
        EXPECT_EQ(got.GetReturnKey(), want.mReturnKey);
        EXPECT_EQ(got.GetPaginateAs(), want.mPaginateAs);
        // No source is set in this test, so the shortcuts are the digits.
        EXPECT_EQ(got.GetShortcut(), want.mDigit);
    }
}

TEST_F(ScriptUtilitiesTest, FunctionKeyShortcutsWhenTheShellAsksForThem)
{
    SetFunctionKeyShortcutSource([] { return true; });
    OVElementList list;
    BuildDefaultElements(list);
    ASSERT_EQ(list.GetElements().size(), kDefaultTable.size());
    for (std::size_t i = 0; i < kDefaultTable.size(); ++i)
        EXPECT_EQ(list.GetElements()[i].GetShortcut(), kDefaultTable[i].mFunctionKey)
            << kDefaultTable[i].mName;

    // A source that answers false gives the same digits as no source at all. It is asked while a
    // list is being built, so each new list follows the source in place at that time.
    SetFunctionKeyShortcutSource([] { return false; });
    OVElementList digits;
    BuildDefaultElements(digits);
    EXPECT_EQ(digits.GetElements().front().GetShortcut(), "0");
}

TEST_F(ScriptUtilitiesTest, ANewScriptGetsTheDefaultElementsWithTheirStyles)
{
    // The elements must exist before the paragraphs are set, since a paragraph gets its type from
    // the element whose style sheet it carries.
    mScript.SetDefaultElements();

    ASSERT_EQ(mScript.GetElementList().GetElements().size(), kDefaultTable.size());
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "int. house"},
                            {OVElement::kActionType, "He waits."},
                            {OVElement::kCastListType, "JO"}});
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kSceneHeadingType,
                                                OVElement::kActionType, OVElement::kCastListType}));
    // The heading's style sheet carries the element's indent into the text.
    EXPECT_EQ(mText.GetParagraphDesc(OVRangeSpec(0, 0)).GetLeftIndent(), 108);
}

TEST_F(ScriptUtilitiesTest, OnlyTheSevenFirstNamesAreStandardInAnyCase)
{
    // Shot and Cast List are default elements but not standard ones. The whole name has to match,
    // so "Scene" fails where "scene heading" passes.
    const std::vector<std::pair<const char*, bool>> cases{
        {"scene heading", true}, {"GENERAL", true}, {"Transition", true},
        {"Dialogue", true},      {"Shot", false},   {"Act", false},
        {"Cast List", false},    {"", false},       {"Scene", false},
    };
    for (const auto& [name, standard] : cases)
        EXPECT_EQ(IsStandardElementName(name), standard) << name;
}

TEST_F(ScriptUtilitiesTest, ReplaceElementGivesTheParagraphsTheNewElementsType)
{
    mScript.SetDefaultElements();
    const std::vector<std::pair<int, std::string>> paragraphs{{OVElement::kCastListType, "JOHN"},
                                                              {OVElement::kActionType, "He waits."},
                                                              {OVElement::kCastListType, "MARY"}};
    const std::vector<int> unchanged{OVElement::kCastListType, OVElement::kActionType,
                                     OVElement::kCastListType};

    // None of these pairs may change anything: the first replaces an element with itself, the
    // second names a target that is not in the list, and the third a source that is not.
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"Cast List", "Cast List"}, {"Cast List", "Lyrics"}, {"Lyrics", "General"}}) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        SetParagraphs(mScript, paragraphs);
        ReplaceElement(from, to, mScript);
        EXPECT_EQ(Types(mScript), unchanged);
    }

    // Starts again from the same paragraphs. Both Cast List paragraphs must turn into General,
    // while the Action between them and the text itself stay as they are.
    SetParagraphs(mScript, paragraphs);
    ReplaceElement("Cast List", "General", mScript);
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kGeneralType, OVElement::kActionType,
                                                OVElement::kGeneralType}));
    EXPECT_EQ(Text(mText), "JOHN\rHe waits.\rMARY\r");
}

TEST_F(ScriptUtilitiesTest, HeightsBecomeEighthsOfAPageRoundedUp)
{
    // A US Letter page less two one-inch margins: 648 points, eighths of 81.
    const std::vector<std::pair<int, const char*>> cases{
        {0, "0"},       {1, "1/8"},     {81, "1/8"}, {243, "3/8"},   {648, "1"},
        {649, "1 1/8"}, {891, "1 3/8"}, {1296, "2"}, {-243, "-3/8"},
    };
    for (const auto& [height, text] : cases)
        EXPECT_EQ(FormatPagesAndEighths(height, 648), text) << height;
}

TEST_F(ScriptUtilitiesTest, APageTooShortForEighthsMeasuresNothing)
{
    // Paper and margins come from files; a page below 8 points used to
    // divide by zero.
    for (int page : {7, 1, 0, -40})
        EXPECT_EQ(FormatPagesAndEighths(300, page), "0") << page;

    SetParagraphs(mScript, {{OVElement::kGeneralType, "One"}});
    mText.GetPageData().mTopMargin = 400;
    mText.GetPageData().mBottomMargin = 390;
    // 792 less 400 and 390 leaves 2 points, below the 8 needed for an eighth of at least one whole
    // point. The fraction and the text must then both be zero.
    EXPECT_EQ(GetUsablePageHeight(&mText), 2);
    EXPECT_EQ(GetPageFraction({0, 3}, &mText), 0.0f);
    EXPECT_EQ(GetPagesAndEighths({0, 3}, &mText), "0");
}

TEST_F(ScriptUtilitiesTest, PagesAndEighthsReadBack)
{
    // The fraction, the whole pages or both may be given, and text without usable numbers reads as
    // 0. The 1.25 expected for "1 12/8" is 1 plus 2/8.
    const std::vector<std::pair<const char*, double>> cases{
        {"1 3/8", 1.375}, {"3/8", 0.375}, {"2", 2.0},     {"1 12/8", 1.25},
        {"0", 0.0},       {"", 0.0},      {"x y/8", 0.0}, {"1 0/8", 1.0},
    };
    for (const auto& [text, pages] : cases)
        EXPECT_DOUBLE_EQ(ParsePagesAndEighths(text), pages) << text;
}

TEST_F(ScriptUtilitiesTest, TextHeightsAreSummedDisplayLines)
{
    AddStandardElements(mScript);
    SetParagraphs(mScript, {{OVElement::kGeneralType, "One"},
                            {OVElement::kGeneralType, "Two"},
                            {OVElement::kGeneralType, "Three"}});
    // Range ends are inclusive. 13 is the return of "Three", so three lines of 12 points give 36,
    // while 0 to 3 ends on the return of "One" and counts one line.
    EXPECT_EQ(MeasureTextHeight({0, 13}, &mText), 36);
    EXPECT_EQ(MeasureTextHeight({0, 3}, &mText), 12);
    EXPECT_EQ(GetUsablePageHeight(&mText), 648);
    // 36 points are less than the 81 of one eighth and are rounded up to it.
    EXPECT_EQ(GetPagesAndEighths({0, 13}, &mText), "1/8");

    // A paragraph wrapped at blanks counts each of its display lines once.
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word ";
    words.pop_back();
    SetParagraphs(mScript, {{OVElement::kGeneralType, words}});
    // Counts the display lines without using the measuring code: characters on one line share its
    // top, so each distinct top is one line.
    std::set<int> lineTops;
    for (int i = 0; i < static_cast<int>(words.size()); ++i)
        lineTops.insert(mText.GetLineRect(false, false, OVTextPosition(i)).mY);
    // Makes sure that the paragraph really wrapped. On a single line the comparison below would
    // prove little.
    ASSERT_GE(lineTops.size(), 3u);
    EXPECT_EQ(MeasureTextHeight({0, static_cast<int>(words.size())}, &mText),
              12 * static_cast<int>(lineTops.size()));

    // 27 lines of 12 points are 324, half of the 648-point page. The text form stays in eighths,
    // "4/8", and is not reduced to 1/2.
    std::vector<std::pair<int, std::string>> lines(27, {OVElement::kGeneralType, "Line"});
    SetParagraphs(mScript, lines);
    const int last = mText.GetTextLength() - 2;
    EXPECT_EQ(MeasureTextHeight({0, last}, &mText), 324);
    EXPECT_FLOAT_EQ(GetPageFraction({0, last}, &mText), 0.5f);
    EXPECT_EQ(GetPagesAndEighths({0, last}, &mText), "4/8");
}

// The line-by-line walk any text interface answers: each step's line
// rectangle, then on past the step's line range.
int WalkedTextHeight(const OVGenericRange<int>& range, OVTextInterface& text)
{
    int sum = 0;
    // The end is inclusive, so even the range 0 to 0 measures one line. A start in the middle of a
    // line still adds that line's full height.
    for (std::int32_t i = range.mStart; i <= range.mEnd;) {
        sum += text.GetLineRect(false, false, OVTextPosition(i)).mHeight;
        const OVGenericRange<int> line = text.GetRange(OVLineRangeSpec(OVRangeSpec(i, i)));
        // At the end of the text a line's range may not reach beyond i. Stepping at least one
        // character keeps the loop moving.
        i = std::max(line.mEnd + 1, i + 1);
    }
    return sum;
}

TEST_F(ScriptUtilitiesTest, AnEngineTextSumsTheLinesTheWalkOfLineRangesMeets)
{
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    // Covers wrapped paragraphs, one that ends in a blank, an empty one that still has a line of
    // its own, and elements with different widths and space before.
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
        {OVElement::kActionType, words},
        {OVElement::kActionType, ""},
        {OVElement::kCharacterType, "ANNA"},
        {OVElement::kDialogueType, words + "end"},
        {OVElement::kActionType, "Last."}};
    // With and without a return closing the text, laid out, and edited
    // with the lines not built again yet.
    struct Case
    {
        const char* mName;
        bool mClosingReturn;
        bool mEdited;
    };
    for (const Case& c : {Case{"laid out", false, false}, Case{"closing return", true, false},
                          Case{"edited", false, true}}) {
        SCOPED_TRACE(c.mName);
        // Two copies: one summed first, the other walked first, so that
        // neither answer rests on lines the other built.
        OVScript summed;
        OVScript walked;
        OVSPText& measured = *summed.GetText();
        OVSPText& reference = *walked.GetText();
        for (OVScript* script : {&summed, &walked}) {
            AddStandardElements(*script);
            SetParagraphs(*script, paragraphs);
            OVSPText& text = *script->GetText();
            // Removes the last character, the return that SetParagraphs leaves at the end, so the
            // text stops in the middle of its last paragraph.
            if (!c.mClosingReturn)
                text.ReplaceText("", OVRangeSpec(text.GetTextLength() - 1, text.GetTextLength()),
                                 false, false);
            // Has to come before the edit: all lines are built first, and the insertion then makes
            // some of them out of date.
            text.LayOutTo(OVTextPosition(text.GetTextLength()));
            if (c.mEdited)
                text.ReplaceText("more words ", OVRangeSpec(40), false, false);
        }
        const int length = measured.GetTextLength();
        ASSERT_EQ(length, reference.GetTextLength());
        // Includes the position after the last character, where no character is left to measure.
        // The steps of 13 and 29 then place starts and ends at many different points within the
        // lines.
        std::vector<OVGenericRange<int>> ranges{{0, length}, {0, 0}, {length, length}};
        for (int start = 0; start <= length; start += 13)
            for (int end = start; end <= length; end += 29)
                ranges.push_back({start, end});
        for (const OVGenericRange<int>& range : ranges)
            EXPECT_EQ(MeasureTextHeight(range, &measured), WalkedTextHeight(range, reference))
                << range.mStart << ".." << range.mEnd;
    }
}

TEST_F(ScriptUtilitiesTest, SummariesTravelInObjectsAndComeBackUnmarked)
{
    mScript.SetDefaultElements();
    SetParagraphs(mScript, {{OVElement::kActionType, "Before."},
                            {OVElement::kSceneHeadingType, "INT. HOUSE"},
                            {OVElement::kActionType, "He waits."},
                            {OVElement::kSceneHeadingType, "EXT. YARD"},
                            {OVElement::kSceneHeadingType, "AB"},
                            {OVElement::kSceneHeadingType, "NO RUN"},
                            {OVElement::kActionType, "End."}});
    // Offsets: 0 Before., 8 INT. HOUSE, 19 He waits., 29 EXT. YARD,
    // 39 AB, 42 NO RUN, 49 End.
    AddRun(0, "not a heading");
    AddRun(8, "He waits.");
    AddRun(29, "");
    AddRun(39, "Two letters.");
    const std::string before = Text(mText);
    // Switched on before the conversion to show that the objects come and go without being marked
    // as revisions, and that the mode is on again after each call.
    mText.GetTextData().mRevisionMgr.SetRevisionMode(true);
    mText.SetSelection(OVRangeSpec(3, 12), false);

    SummariesToEmbeddedRefs(&mText);

    // An object goes just before its heading's return. The first lands at 18; the second heading's
    // return was at 38 and the first object moved it to 40. An empty summary still makes an
    // object, while the two-letter heading and the one without a run make none.
    EXPECT_EQ(SummaryObjects(),
              (std::vector<std::pair<std::int32_t, std::string>>{{18, "He waits."}, {40, ""}}));
    // Two objects of two characters each make the text 4 longer.
    EXPECT_EQ(mText.GetTextLength(), static_cast<std::int32_t>(before.size()) + 4);
    EXPECT_TRUE(mText.GetTextData().mRevisionMgr.GetRevisionMode());
    EXPECT_EQ(mText.GetSelection(), (OVGenericRange<int>{3, 12}));

    // What comes back is what the objects hold, not what the runs kept.
    Runs().FindRunAt(8)->SetSummary("stale");
    EmbeddedRefsToSummaries(&mText);

    EXPECT_EQ(Text(mText), before);
    EXPECT_TRUE(SummaryObjects().empty());
    EXPECT_EQ(SummaryAt(0), "not a heading");
    EXPECT_EQ(SummaryAt(8), "He waits.");
    EXPECT_EQ(SummaryAt(29), "");
    // This summary made no object and stayed in its run, so the way back must not clear runs for
    // which it finds nothing.
    EXPECT_EQ(SummaryAt(39), "Two letters.");
    // Taking the objects out must also bring the runs back to their old ranges, heading and return
    // without the two extra characters.
    EXPECT_EQ(Runs().FindRunAt(8)->GetRange(), (OVGenericRange<int>{8, 19}));
    EXPECT_EQ(Runs().FindRunAt(29)->GetRange(), (OVGenericRange<int>{29, 39}));
    EXPECT_EQ(mText.GetSelection(), (OVGenericRange<int>{3, 12}));
    EXPECT_TRUE(mText.GetTextData().mRevisionMgr.GetRevisionMode());
    // Removing the objects must not be recorded as a deletion, even with revision mode on.
    EXPECT_TRUE(mScript.GetDeletionMgr().GetDeletionRuns().empty());
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kActionType, OVElement::kSceneHeadingType,
                                OVElement::kActionType, OVElement::kSceneHeadingType,
                                OVElement::kSceneHeadingType, OVElement::kSceneHeadingType,
                                OVElement::kActionType}));
}

TEST_F(ScriptUtilitiesTest, ASummaryObjectReadFromAFileMakesItsRun)
{
    mScript.SetDefaultElements();
    SetParagraphs(mScript, {{OVElement::kActionType, "Before."},
                            {OVElement::kSceneHeadingType, "INT. HOUSE"},
                            {OVElement::kActionType, "End."}});
    OVSceneSummaryEmbedRef summary("From the file.");
    mText.SetSelection(OVRangeSpec(18, 18), false);
    // Offset 18 is the heading's return, the same place that SummariesToEmbeddedRefs uses.
    mText.InsertEmbeddedRef(summary, OVTextPosition(18), false);
    // Proves that the run found later was made by the conversion and did not exist before.
    ASSERT_EQ(Runs().FindRunAt(8), nullptr);

    EmbeddedRefsToSummaries(&mText);

    EXPECT_EQ(Text(mText), "Before.\rINT. HOUSE\rEnd.\r");
    EXPECT_EQ(SummaryAt(8), "From the file.");
    EXPECT_EQ(Runs().FindRunAt(8)->GetRange(), (OVGenericRange<int>{8, 19}));
    // Only the paragraph that held an object gets a run.
    EXPECT_EQ(SummaryAt(0), "<no run>");
}

TEST_F(ScriptUtilitiesTest, HolderVectorsDeleteTheirHolders)
{
    std::unique_ptr<OVEmbedRefHolderVector> holders = NewEmbedRefHolderVector();
    EXPECT_TRUE(holders->empty());
    // The vector takes over the bare pointer, and the holder owns its reference. Deleting the
    // holder here as well would free both twice.
    holders->push_back(new OVEmbedRefHolder(std::make_unique<OVSceneSummaryEmbedRef>("kept"), 3));
    EXPECT_EQ(holders->front()->GetValue(), 3);
    EXPECT_EQ(holders->front()->GetRef()->GetType(), OVEmbeddedRef::kSceneSummary);
    // The sanitizer's leak check holds the vector to deleting both.
}

} // namespace
