#include "BenchScript.h"
#include "BenchScriptElements.h"
#include "FileTestSupport.h"
#include "OVDocumentRangeSpec.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPageRangeSpec.h"
#include "OVSPDocument.h"
#include "OVTestApp.h"
#include "OVTextPosition.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "QuireDocuments.h"
#include "QuireTextBlocks.h"
#include "ScreenplayPaginationSupport.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The generated script of the benchmarks (headings, action, cues and
// dialogue of sentences, speeches of several with long speeches), with a
// parenthetical under every third cue.
ScreenplayParagraphs GeneratedScript(std::int32_t pages, bool longSpeeches = false)
{
    std::vector<BenchParagraph> listed;
    const std::string text = BenchScript(pages, &listed, longSpeeches);
    ScreenplayParagraphs paragraphs;
    int cues = 0;
    for (const BenchParagraph& paragraph : listed) {
        const std::string body = text.substr(paragraph.start, paragraph.end - paragraph.start - 1);
        switch (paragraph.kind) {
        case kBenchHeading:
            paragraphs.emplace_back(OVElement::kSceneHeadingType, body);
            break;
        case kBenchAction:
            paragraphs.emplace_back(OVElement::kActionType, body);
            break;
        case kBenchCue:
            paragraphs.emplace_back(OVElement::kCharacterType, body);
            if (++cues % 3 == 0)
                paragraphs.emplace_back(OVElement::kParentheticalType, "(quietly)");
            break;
        case kBenchDialogue:
            paragraphs.emplace_back(OVElement::kDialogueType, body);
            break;
        }
    }
    return paragraphs;
}

std::vector<std::int32_t> PageStarts(OVSPText& text)
{
    std::vector<std::int32_t> starts;
    const std::int32_t pages = text.GetPageCount(true);
    for (std::int32_t page = 0; page < pages; ++page)
        starts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
    return starts;
}

// The ends of the text's display lines in order.
std::vector<std::int32_t> LineEnds(OVSPText& text)
{
    text.GetPageCount(true);
    std::vector<std::int32_t> ends;
    for (std::int32_t at = 0; at < text.GetLength();) {
        at = std::max(text.GetLineRange(at).mEnd, at + 1);
        ends.push_back(at);
    }
    return ends;
}

// Each display line's start and top, in order: where a line stands on its
// page, which page starts and line ends alone do not tell.
std::vector<std::pair<std::int32_t, int>> LinePlaces(OVSPText& text)
{
    text.GetPageCount(true);
    std::vector<std::pair<std::int32_t, int>> places;
    for (std::int32_t at = 0; at < text.GetLength();) {
        places.emplace_back(at, text.GetLineRect(false, false, OVTextPosition(at)).mY);
        at = std::max(text.GetLineRange(at).mEnd, at + 1);
    }
    return places;
}

// The pages that open inside a speech: those under which MORE stands.
int PagesOpeningInsideASpeech(OVSPText& text)
{
    const std::int32_t pages = text.GetPageCount(true);
    int count = 0;
    for (std::int32_t page = 1; page < pages; ++page)
        count += text.SpeechRunsOver(text.GetRange(OVPageRangeSpec(page)).mStart) ? 1 : 0;
    return count;
}

// Counts the lines the engine measures in a text (each call of its line
// builder), while it lives.
class MeasuredLines
{
public:
    explicit MeasuredLines(OVSPText& text) : mDocument(text.GetQuireRef())
    {
        quire_hook_record hooks{};
        quire_get_hooks(mDocument, &hooks);
        sBuild = hooks.build_line;
        hooks.build_line = Count;
        quire_set_hooks(mDocument, &hooks, false);
    }
    ~MeasuredLines()
    {
        quire_hook_record hooks{};
        quire_get_hooks(mDocument, &hooks);
        hooks.build_line = sBuild;
        quire_set_hooks(mDocument, &hooks, false);
    }
    MeasuredLines(const MeasuredLines&) = delete;
    MeasuredLines& operator=(const MeasuredLines&) = delete;

    static std::int64_t& Lines() { return sLines; }

private:
    static void Count(quire_document_ref document, quire_line_builder* builder)
    {
        ++sLines;
        sBuild(document, builder);
    }

    quire_document_ref mDocument;
    static inline decltype(quire_hook_record::build_line) sBuild = nullptr;
    static inline std::int64_t sLines = 0;
};

// The paragraph holding the offset and the offset within it.
std::pair<std::size_t, std::size_t> ParagraphAt(const ScreenplayParagraphs& paragraphs,
                                                std::int32_t offset)
{
    std::int32_t start = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const auto end = start + static_cast<std::int32_t>(paragraphs[i].second.size());
        if (offset <= end)
            return {i, static_cast<std::size_t>(offset - start)};
        start = end + 1;
    }
    return {paragraphs.size() - 1, paragraphs.back().second.size()};
}

// One edit made at the middle of a page: bytes typed there, or bytes
// removed from there on within its paragraph; or, taken back, a key typed
// and removed at the end of the first paragraph from there on whose last
// word the key wraps onto a line of its own.
struct PageEdit
{
    const char* mName;
    std::string mTyped;
    std::int32_t mRemoved;
    bool mTakenBack = false;
};

class ScreenplayIncrementalPaginationTest : public ScreenplayPaginationTest
{
protected:
    ScreenplayIncrementalPaginationTest() { mScript = MakeBenchScript(); }

    // A script with the program's default elements in page view, as the
    // benchmarks make it, with the rules.
    static std::unique_ptr<OVScript> MakeBenchScript()
    {
        InstallScriptPageBreakHooks();
        auto script = std::make_unique<OVScript>();
        BuildDefaultElements(script->GetElementList());
        script->ApplyElementStyles(false);
        script->GetText()->SetPageView();
        return script;
    }

    // The middle of the page, moved back to stay inside its paragraph's
    // text when a removal would reach the paragraph's end.
    std::int32_t MiddleOf(int page, std::int32_t removed)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        std::int32_t at = (range.mStart + range.mEnd) / 2;
        const std::int32_t end = Text().GetParagraphRange(at).mEnd - 1;
        const std::int32_t start = Text().GetParagraphRange(at).mStart;
        return std::max(start, std::min(at, end - removed));
    }

    void Apply(ScreenplayParagraphs& model, const PageEdit& edit, std::int32_t at)
    {
        const auto [index, within] = ParagraphAt(model, at);
        if (edit.mRemoved > 0) {
            Text().RemoveText(OVRangeSpec(at, at + edit.mRemoved));
            model[index].second.erase(within, static_cast<std::size_t>(edit.mRemoved));
        } else {
            Text().InsertTextAt(edit.mTyped, at);
            model[index].second.insert(within, edit.mTyped);
        }
        Text().LayOutTo(at);
        Text().LayOutTo(Text().GetLength());
    }

    // Keys typed and removed at paragraph ends from the middle of the page
    // on, up to one that wraps its paragraph's last word; false when none
    // does up to the text's end.
    bool TypeAndTakeBack(int page)
    {
        for (std::int32_t at = MiddleOf(page, 0); at < Text().GetLength();) {
            const OVGenericRange<int> paragraph = Text().GetParagraphRange(at);
            const std::int32_t end = paragraph.mEnd - 1;
            const int lines = LinesOf(Text(), paragraph.mStart);
            Text().InsertTextAt("x", end);
            Text().LayOutTo(end);
            const bool wrapped = LinesOf(Text(), paragraph.mStart) > lines;
            Text().RemoveText(OVRangeSpec(end, end + 1));
            Text().LayOutTo(end);
            Text().LayOutTo(Text().GetLength());
            if (wrapped)
                return true;
            at = std::max(paragraph.mEnd, at + 1);
        }
        return false;
    }
};

TEST_F(ScreenplayIncrementalPaginationTest, EditsAtManyPagesGiveTheBreaksOfAFreshLayout)
{
    ScreenplayParagraphs model = GeneratedScript(40);
    Set(model);
    const int pages = Text().GetPageCount(true);
    ASSERT_GT(pages, 30);
    const std::vector<PageEdit> edits{
        {"a key", "x", 0},
        {"a sentence that adds lines", " We run and we hide and we wait for the night to end.", 0},
        {"a removal that takes lines away", "", 40},
        {"a key that wraps a word, taken back", "x", 0, true},
    };
    bool wrapped = false;
    for (const PageEdit& edit : edits) {
        for (int page = 1; page < pages - 1; page += 9) {
            SCOPED_TRACE(std::string(edit.mName) + " on page " + std::to_string(page + 1));
            if (edit.mTakenBack)
                wrapped = TypeAndTakeBack(page) || wrapped;
            else
                Apply(model, edit, MiddleOf(page, edit.mRemoved));
            const std::unique_ptr<OVScript> fresh = MakeBenchScript();
            SetParagraphs(*fresh, model);
            ASSERT_EQ(PageStarts(Text()), PageStarts(*fresh->GetText()));
        }
    }
    EXPECT_TRUE(wrapped) << "no key wrapped a word";
}

// A script that keeps MORE and the cue with CONT'D, as a new script does:
// the rules keep a line under the last line of a page that ends inside a
// speech and over the first of the next. The build moves the lines an edit
// leaves as they were instead of measuring them again, so it must still
// leave those two lines where a fresh layout puts them, at every kind of
// edit and wherever it falls.
TEST_F(ScreenplayIncrementalPaginationTest,
       EditsInAScriptThatKeepsMoreAndContinuedGiveTheLinesOfAFreshLayout)
{
    KeepMoreAndContinued(*mScript);
    ScreenplayParagraphs model = GeneratedScript(40, true);
    Set(model);
    const int pages = Text().GetPageCount(true);
    ASSERT_GT(pages, 30);
    ASSERT_GT(PagesOpeningInsideASpeech(Text()), 5) << "speeches run over page breaks";
    const std::vector<PageEdit> edits{
        {"a key", "x", 0},
        {"a sentence that adds lines", " We run and we hide and we wait for the night to end.", 0},
        {"a removal that takes lines away", "", 40},
        {"a key that wraps a word, taken back", "x", 0, true},
    };
    for (const PageEdit& edit : edits) {
        for (int page = 1; page < pages - 1; page += 5) {
            SCOPED_TRACE(std::string(edit.mName) + " on page " + std::to_string(page + 1));
            if (edit.mTakenBack)
                TypeAndTakeBack(page);
            else
                Apply(model, edit, MiddleOf(page, edit.mRemoved));
            const std::unique_ptr<OVScript> fresh = MakeBenchScript();
            KeepMoreAndContinued(*fresh);
            SetParagraphs(*fresh, model);
            ASSERT_EQ(PageStarts(Text()), PageStarts(*fresh->GetText()));
            ASSERT_EQ(LinePlaces(Text()), LinePlaces(*fresh->GetText()));
        }
    }
}

// Three sentences typed at a page of the 200-page script with long speeches
// that keeps MORE and CONT'D move the later lines of its block (one sentence
// moves them only until a page start the rules set comes back, a page or two
// on, since such a page start is kept). The rules keep
// lines for MORE and the cue only around the page breaks inside speeches, so
// the build moves the other lines the sentence left as they were, as it does
// without those lines, instead of measuring each again: under 800 lines
// measured besides those the rules build to look into the next block (1,400
// to 2,600 when every line was measured).
TEST_F(ScreenplayIncrementalPaginationTest,
       ASentenceTypedInAScriptThatKeepsMoreAndContinuedMeasuresOnlyTheLinesItChanged)
{
    const std::unique_ptr<OVScript> script = MakeFilledScript(200, true);
    OVSPText& text = *script->GetText();
    ASSERT_GT(PagesOpeningInsideASpeech(text), 30) << "speeches run over page breaks";
    const MeasuredLines measured(text);
    std::string typed;
    for (int i = 0; i < 3; ++i)
        typed += " We run and we hide and we wait for the night to end.";
    const auto length = static_cast<std::int32_t>(typed.size());
    for (const int page : {20, 100, 140}) {
        SCOPED_TRACE(page + 1);
        const OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(page));
        const std::int32_t at = (range.mStart + range.mEnd) / 2;
        const std::vector<std::int32_t> before = PageStarts(text);
        ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
        MeasuredLines::Lines() = 0;
        text.InsertTextAt(typed, at);
        text.LayOutTo(at);
        text.LayOutTo(text.GetLength());
        const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
        ASSERT_GT(work.mBreaksExamined, 5) << "the sentence moves the later breaks";
        EXPECT_LE(MeasuredLines::Lines() - work.mLinesBuiltToLook, 800);
        text.RemoveText(OVRangeSpec(at, at + length));
        text.LayOutTo(at);
        text.LayOutTo(text.GetLength());
        EXPECT_EQ(PageStarts(text), before);
    }
}

// Speeches the rules split at a sentence where they straddle a page end;
// lines typed into the action at the top, a line at a time, push them on
// (the rules move cues to the next page on the way), then are taken away a
// line at a time. A short line a split left ends where a sentence begins:
// where its speech no longer splits there it is measured again, as it is
// where a split is made anew.
TEST_F(ScreenplayIncrementalPaginationTest, SpeechesMovedOffTheirSplitsGiveTheLinesOfAFreshLayout)
{
    auto speech = [](int sentences) {
        std::string text;
        for (int i = 0; i < sentences; ++i)
            text += (i == 0 ? "" : " ") +
                    std::string(i % 2 ? "We wait for the night." : "We run and we hide.");
        return text;
    };
    auto lines = [](int count) {
        ScreenplayParagraphs action;
        for (int i = 0; i < count; ++i)
            action.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        return action;
    };
    struct Shape
    {
        const char* mName;
        int mFiller;
        int mSpeeches;
        int mSentences;
        int mBetween;
    };
    const std::vector<Shape> shapes{
        {"one long speech", 20, 1, 40, 0},
        {"short speeches", 10, 12, 9, 2},
        {"long speeches", 14, 6, 24, 1},
    };
    const std::string typed = " We run and we hide and we wait for the night to end now.";
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.mName);
        ScreenplayParagraphs model{{OVElement::kSceneHeadingType, "INT. HOUSE - NIGHT"},
                                   {OVElement::kActionType, "We wait."}};
        for (const auto& line : lines(shape.mFiller))
            model.push_back(line);
        for (int i = 0; i < shape.mSpeeches; ++i) {
            model.emplace_back(OVElement::kCharacterType, i % 2 ? "BEN" : "ANNA");
            model.emplace_back(OVElement::kDialogueType, speech(shape.mSentences + i % 3));
            for (const auto& line : lines(shape.mBetween))
                model.push_back(line);
        }
        Set(model);
        const std::int32_t at = Text().GetParagraphRange(20).mEnd - 1;
        for (int step = -30; step < 30; ++step) {
            const auto length = static_cast<std::int32_t>(typed.size());
            std::int32_t from = at;
            if (step < 0) {
                Text().InsertTextAt(typed, at);
                model[1].second += typed;
            } else {
                from = Text().GetParagraphRange(20).mEnd - 1 - length;
                Text().RemoveText(OVRangeSpec(from, from + length));
                model[1].second.resize(model[1].second.size() - typed.size());
            }
            Text().LayOutTo(from);
            Text().LayOutTo(Text().GetLength());
            const std::unique_ptr<OVScript> fresh = MakeBenchScript();
            SetParagraphs(*fresh, model);
            SCOPED_TRACE(step < 0 ? "typed, " + std::to_string(step + 31) + " times"
                                  : "taken away, " + std::to_string(step + 1) + " times");
            ASSERT_EQ(LineEnds(Text()), LineEnds(*fresh->GetText()));
            ASSERT_EQ(PageStarts(Text()), PageStarts(*fresh->GetText()));
        }
    }
}

// A key typed at the pages of the 200-page script where a key once made the
// rules look at every break of its block, walking the block's lines from its
// first line for each: a key that leaves its paragraph's lines as they were
// has the rules look at the break around it only and read the lines of about
// two pages, not those of the block (some 1,200 to 2,400 line records and 7
// to 10 breaks for one key).
TEST_F(ScreenplayIncrementalPaginationTest, AKeyExaminesOnlyTheBreaksAroundIt)
{
    Set(GeneratedScript(200));
    ASSERT_GT(Text().GetPageCount(true), 190);
    for (const int page : {20, 60, 98, 99, 100, 150}) {
        SCOPED_TRACE(page + 1);
        const std::int32_t at = MiddleOf(page, 1);
        const std::int32_t paragraph = Text().GetParagraphRange(at).mStart;
        const int lines = LinesOf(Text(), paragraph);
        ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
        Text().InsertTextAt("x", at);
        Text().LayOutTo(at);
        Text().LayOutTo(Text().GetLength());
        const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
        ASSERT_EQ(LinesOf(Text(), paragraph), lines) << "the key keeps its paragraph's lines";
        EXPECT_LE(work.mBreaksExamined, 3);
        EXPECT_LE(work.mLinesVisited, 400);
        EXPECT_EQ(work.mLinesBuilt, 0);
        Text().RemoveText(OVRangeSpec(at, at + 1));
        Text().LayOutTo(Text().GetLength());
    }
}

// The engine cuts a block grown past its longest in two when it next lays
// out. A key that does so near the block's start: the part before the cut
// must not keep the line records of the text cut off (laid out again from
// the key they were found valid and kept, past the block's end, and every
// later page moved six pages on in a 200-page script).
TEST_F(ScreenplayIncrementalPaginationTest, AKeyThatCutsItsBlockInTwoGivesTheBreaksOfAFreshLayout)
{
    ScreenplayParagraphs model = GeneratedScript(40);
    Set(model);
    quire_document_ref engine = Text().GetQuireRef();
    quire_text_block block{};
    quire_get_text_block(engine, Text().GetRange(OVPageRangeSpec(20)).mStart, &block, true);
    const OVGenericRange<int> paragraph = Text().GetParagraphRange(block.start + 100);
    const std::int32_t at = (paragraph.mStart + paragraph.mEnd) / 2;
    std::int32_t limit = 0;
    {
        StLockedDocument d(engine);
        limit = quire_block_size_limit(d.Get());
    }
    // Words that fill the block to its longest, then the key.
    std::string words;
    while (static_cast<std::int32_t>(words.size()) < limit - (block.end - block.start))
        words += "we wait ";
    words.resize(static_cast<std::size_t>(limit - (block.end - block.start)));
    const std::int32_t blocks = quire_count_text_blocks(engine);
    Apply(model, {"words", words, 0}, at);
    ASSERT_EQ(quire_count_text_blocks(engine), blocks);
    Apply(model, {"a key", "x", 0}, at);
    ASSERT_EQ(quire_count_text_blocks(engine), blocks + 1) << "the key cuts the block";
    const std::unique_ptr<OVScript> fresh = MakeBenchScript();
    SetParagraphs(*fresh, model);
    EXPECT_EQ(PageStarts(Text()), PageStarts(*fresh->GetText()));
}

// Where a break lies near a block's end the rules read the first lines of
// the next block. Text that adds more than a page at page 105 of the
// 200-page script moves every later page, so every later block is placed
// again and its breaks examined, and the rules look into each next block:
// each look builds the few lines the rules read (about 400 lines for the
// edit), not the whole block (4,466).
TEST_F(ScreenplayIncrementalPaginationTest,
       AKeyThatMovesEveryLaterPageLooksIntoEachBlockForAFewLinesOnly)
{
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    ASSERT_GT(text.GetPageCount(true), 190);
    const OVGenericRange<int> page = text.GetRange(OVPageRangeSpec(104));
    const std::int32_t at = (page.mStart + page.mEnd) / 2;
    std::string added;
    for (int i = 0; i < 80; ++i)
        added += "We run and we hide and we wait for the night to end. ";
    ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
    text.InsertTextAt(added, at);
    text.LayOutTo(at);
    text.LayOutTo(text.GetLength());
    const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
    ASSERT_GT(work.mBreaksExamined, 100) << "the edit has every later break examined";
    EXPECT_GT(work.mLinesBuiltToLook, 0);
    EXPECT_LE(work.mLinesBuiltToLook, 600);
}

// A fresh layout of the 200-page script: a break the rules force places the
// lines after it only as far as the rules read next, and the lines still
// standing where they stood are placed once, when the rules reach them or
// the block's breaks are done (under 10,000 lines placed again; placed to
// the block's end at every break, several times as many).
TEST_F(ScreenplayIncrementalPaginationTest,
       AFreshLayoutPlacesTheLinesAfterAForcedBreakAsFarAsTheRulesRead)
{
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    const std::vector<std::int32_t> laidOut = PageStarts(text);
    ASSERT_GT(laidOut.size(), 190u);
    ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
    text.InvalidateRange(OVDocumentRangeSpec());
    text.GetPageCount(true);
    const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
    EXPECT_EQ(PageStarts(text), laidOut);
    EXPECT_GT(work.mBreaksExamined, 190) << "every break is examined";
    EXPECT_LE(work.mLinesBuilt, 10000);
}

// The key at page 105 of the 200-page script grows its block past its
// longest, and the engine cuts it in two where a paragraph ends. The lines
// on both sides of the cut stand as they were, and so do the blocks after
// it, which the cut marks to be placed again: placed again as they fall,
// they lost the page breaks the rules gave them, and the rules examined
// every later break (over 100) and forced each again. Now the rules look at
// the breaks of the key's own block only (11, and 1,009 lines built again
// under them).
TEST_F(ScreenplayIncrementalPaginationTest, AKeyThatCutsItsBlockLeavesTheLaterPagesAsTheyStood)
{
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    const OVGenericRange<int> page = text.GetRange(OVPageRangeSpec(104));
    const std::int32_t at = (page.mStart + page.mEnd) / 2;
    const std::int32_t paragraph = text.GetParagraphRange(at).mStart;
    const int lines = LinesOf(text, paragraph);
    const std::int32_t blocks = quire_count_text_blocks(text.GetQuireRef());
    std::vector<std::int32_t> expected = PageStarts(text);
    for (std::int32_t& start : expected)
        start += start > at ? 1 : 0;
    ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
    text.InsertTextAt("x", at);
    text.LayOutTo(at);
    text.LayOutTo(text.GetLength());
    const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
    ASSERT_EQ(quire_count_text_blocks(text.GetQuireRef()), blocks + 1) << "the key cuts its block";
    ASSERT_EQ(LinesOf(text, paragraph), lines) << "the key keeps its paragraph's lines";
    EXPECT_EQ(PageStarts(text), expected);
    EXPECT_LE(work.mBreaksExamined, 12);
    EXPECT_LE(work.mLinesBuilt, 1100);
}

// A script just opened is laid out no further than asked: the first key
// typed at its middle page, laid out to the end, lays out the pages after
// it, where each block's breaks are examined and the rules look into the
// next block. Each look builds the few lines the rules read (655 lines for
// the key, 4,175 when every look built the whole block); the second key has
// the rules look at the breaks around it only.
TEST_F(ScreenplayIncrementalPaginationTest, TheFirstKeyAfterAnOpenBuildsOnlyTheLinesItLooksAt)
{
    OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    StTemporaryFolder folder;
    const OVFile file(OVFileSpec(folder / "Long.ovx"));
    {
        OVSPDocument written(nullptr);
        FillScript(*written.GetScript(), 200);
        // The file streams open only files that exist.
        std::ofstream(folder / "Long.ovx", std::ios::binary | std::ios::trunc);
        written.SaveToFile(file);
    }
    OVSPDocument opened(nullptr);
    ASSERT_TRUE(opened.OpenXMLFile(file));
    OVSPText& text = *opened.GetSPText();
    const OVGenericRange<int> page = text.GetRange(OVPageRangeSpec(100));
    std::int32_t at = (page.mStart + page.mEnd) / 2;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first key" : "the second key");
        ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
        text.InsertTextAt("x", at);
        text.LayOutTo(at);
        text.LayOutTo(text.GetLength());
        const ScriptPageBreakWork work = ScriptPageBreakWorkCounts();
        if (first) {
            EXPECT_GT(work.mBreaksExamined, 90) << "the pages after the key are laid out";
            EXPECT_LE(work.mLinesBuiltToLook, 900);
        } else {
            EXPECT_LE(work.mBreaksExamined, 3);
            EXPECT_LE(work.mLinesVisited, 400);
            EXPECT_EQ(work.mLinesBuiltToLook, 0);
        }
        ++at;
    }
    EXPECT_GT(text.GetPageCount(false), 190);
    OVXMLDocumentRoad::Install(nullptr);
}

// A binary save puts each scene's summary into its heading's line and lays
// the script out before writing it. Once a heading the rules had sent to a
// page's top is placed again, its block's last line moves for a while, and
// every later block is marked to move though its lines come back where they
// stood: each was measured and placed again page by page, so a save measured
// more lines a page the longer the script (9.3 and 25.4 a page at 150 and
// 300 pages, the rules placing 1,750 and 7,936 lines again). Now such a
// block measures only its summaries' lines and its page starts (1.5 and 2.8
// a page), and the pages and lines are those the script had before the save.
TEST_F(ScreenplayIncrementalPaginationTest, ABinarySaveMeasuresAboutAsManyLinesAPageAtAnyLength)
{
    StTemporaryFolder folder;
    std::vector<double> measuredPerPage;
    for (const int pages : {150, 300}) {
        SCOPED_TRACE(pages);
        OVSPDocument document(nullptr);
        FillScript(*document.GetScript(), pages);
        OVSPText& text = *document.GetSPText();
        const std::vector<std::pair<std::int32_t, int>> before = LinePlaces(text);
        const std::string name = "Long-" + std::to_string(pages) + ".ovr";
        // The file streams open only files that exist.
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc);
        const std::int64_t measured = MeasuredLines::Lines();
        ScriptPageBreakWork work;
        {
            const MeasuredLines counting(text);
            ScriptPageBreakWorkCounts() = ScriptPageBreakWork();
            document.WriteToFile(OVFile(OVFileSpec(folder / name)));
            work = ScriptPageBreakWorkCounts();
        }
        const double count = static_cast<double>(text.GetPageCount(true));
        ASSERT_GT(count, pages * 0.9);
        measuredPerPage.push_back(static_cast<double>(MeasuredLines::Lines() - measured) / count);
        EXPECT_LE(work.mLinesBuilt, 1000) << "the rules place again the lines of one block at most";
        EXPECT_EQ(LinePlaces(text), before);
    }
    EXPECT_LE(measuredPerPage[1], measuredPerPage[0] * 1.1 + 1) << measuredPerPage[0];
}

// One key typed in the middle of every page of the 200-page script and
// taken back, as the every-page benchmark types them in the program's font:
// a key places the lines of the pages whose starts it changes, and a few
// around it. The key on page 102 is typed into a block the engine had cut,
// and once moved the cut-off block, as the line before it now stood a byte
// further into its own block; the rules then placed its every page again
// (947 lines for a key that moved no page start). On page 125 a look into
// the next block, which stood where the rules had left it, had the rules
// place that block again (787 lines, 651 with the first mended). Every key
// that places more than a page gives the page starts and lines of a fresh
// layout.
TEST_F(ScreenplayIncrementalPaginationTest, AKeyPlacesTheLinesOfThePagesItChanges)
{
    // The program's texts start in its screenplay font, as the benchmark's.
    struct ProgramApp : OVTestApp
    {
        ProgramApp() { mStopOnDestroy = false; }
        std::string GetDefaultFontName() const override { return "Courier Orvane"; }
    };
    ProgramApp app;
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    const int pages = text.GetPageCount(true);
    ASSERT_GT(pages, 190);
    quire_document_ref engine = text.GetQuireRef();
    auto typeKey = [&text](std::int32_t at) {
        text.InsertTextAt("x", at);
        text.LayOutTo(at);
        text.LayOutTo(text.GetLength());
    };
    auto takeBack = [&text](std::int32_t at) {
        text.RemoveText(OVRangeSpec(at, at + 1));
        text.LayOutTo(at);
        text.LayOutTo(text.GetLength());
    };
    std::vector<std::int32_t> costly;
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page + 1);
        const OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(page));
        const std::int32_t at = (range.mStart + range.mEnd) / 2;
        const std::vector<std::int32_t> before = PageStarts(text);
        const std::int64_t placed = quire_get_lines_placed(engine);
        typeKey(at);
        const std::int64_t lines = quire_get_lines_placed(engine) - placed;
        const std::vector<std::int32_t> after = PageStarts(text);
        std::int64_t changed = before.size() == after.size() ? 0 : 1;
        for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
            changed += before[i] + (before[i] > at ? 1 : 0) != after[i] ? 1 : 0;
        if (changed == 0) {
            EXPECT_LE(lines, 400) << "a key that moves no page start places a few pages at most";
        }
        if (lines > 60)
            costly.push_back(at);
        takeBack(at);
    }
    ASSERT_FALSE(costly.empty()) << "some key moves later pages";
    for (const std::int32_t at : costly) {
        SCOPED_TRACE("the key at " + std::to_string(at));
        typeKey(at);
        const std::vector<std::int32_t> starts = PageStarts(text);
        const std::vector<std::int32_t> ends = LineEnds(text);
        text.InvalidateRange(OVDocumentRangeSpec());
        EXPECT_EQ(PageStarts(text), starts);
        EXPECT_EQ(LineEnds(text), ends);
        takeBack(at);
    }
}

// The program's texts start in its screenplay font, as the benchmarks'.
struct ProgramFontApp : OVTestApp
{
    ProgramFontApp() { mStopOnDestroy = false; }
    std::string GetDefaultFontName() const override { return "Courier Orvane"; }
};

// Typing that takes its paragraph onto one more line pushes the lines after
// it down the block until a page start the rules set leaves room enough:
// from that page on the lines stand as they stood. Such typing placed every
// later line of the block again, and the rules forced each of its breaks
// again (534 lines for a page-1 edit whose page 2 comes back, 508 on page
// 17); now it places the lines of the pages it changes and a page the rules
// read past them. Every page of a 60-page script, the edit and its taking
// back each giving the page starts and lines of a fresh layout.
TEST_F(ScreenplayIncrementalPaginationTest, TypingThatAddsALinePlacesThePagesItChangesOnly)
{
    ProgramFontApp app;
    const std::unique_ptr<OVScript> script = MakeFilledScript(60);
    OVSPText& text = *script->GetText();
    quire_document_ref engine = text.GetQuireRef();
    const int pages = text.GetPageCount(true);
    ASSERT_GT(pages, 55);
    // A page holds some 55 lines; a script page some 1,150 bytes.
    constexpr std::int64_t kPageLines = 60;
    constexpr std::int32_t kPageBytes = 1150;
    const std::string typed = "xxxxxxxxxx";
    const auto size = static_cast<std::int32_t>(typed.size());
    // The end of the first paragraph from the page's middle on that the
    // typing takes onto one more line, -1 when none on the page.
    auto wrappingEnd = [&](const OVGenericRange<int>& page) {
        for (std::int32_t from = (page.mStart + page.mEnd) / 2; from < page.mEnd;) {
            const OVGenericRange<int> paragraph = text.GetParagraphRange(from);
            const std::int32_t end = paragraph.mEnd - 1;
            const int lines = LinesOf(text, paragraph.mStart);
            text.InsertTextAt(typed, end);
            text.LayOutTo(end);
            const bool wraps = LinesOf(text, paragraph.mStart) > lines;
            text.RemoveText(OVRangeSpec(end, end + size));
            text.LayOutTo(text.GetLength());
            if (wraps)
                return end;
            from = std::max(paragraph.mEnd, from + 1);
        }
        return -1;
    };
    auto expectFreshLayout = [&text](const char* step) {
        const std::vector<std::int32_t> starts = PageStarts(text);
        const std::vector<std::int32_t> ends = LineEnds(text);
        text.InvalidateRange(OVDocumentRangeSpec());
        EXPECT_EQ(PageStarts(text), starts) << step;
        EXPECT_EQ(LineEnds(text), ends) << step;
    };
    int comeBack = 0;
    for (int page = 0; page < pages - 1; ++page) {
        const std::int32_t at = wrappingEnd(text.GetRange(OVPageRangeSpec(page)));
        if (at < 0)
            continue;
        SCOPED_TRACE("page " + std::to_string(page + 1) + ", typed at " + std::to_string(at));
        const std::vector<std::int32_t> before = PageStarts(text);
        quire_text_block block{};
        quire_get_text_block(engine, at, &block, false);
        const std::int64_t placed = quire_get_lines_placed(engine);
        text.InsertTextAt(typed, at);
        text.LayOutTo(at);
        const std::int64_t lines = quire_get_lines_placed(engine) - placed;
        const std::vector<std::int32_t> after = PageStarts(text);
        // The first later page that starts where it started, when it lies
        // two pages or more before the end of the typing's block.
        std::size_t back = 0;
        for (auto i = static_cast<std::size_t>(page) + 1; i < after.size() && !back; ++i)
            if (i < before.size() && after[i] == before[i] + size)
                back = i;
        if (back > 0 && before[back] + 2 * kPageBytes < block.end) {
            ++comeBack;
            EXPECT_LE(lines, kPageLines * (static_cast<std::int64_t>(back) - page + 2))
                << "page " << back + 1 << " stands as it stood";
        }
        expectFreshLayout("typed");
        text.RemoveText(OVRangeSpec(at, at + size));
        text.LayOutTo(text.GetLength());
        expectFreshLayout("taken back");
    }
    EXPECT_GT(comeBack, 10) << "pages come back to where they stood in most blocks";
}

// Lines a step of the layout after a key is asked to place: about two pages.
constexpr std::int64_t kStepLines = 100;

// A key typed in the middle of page 71 of 200, the worst of the every-page
// benchmark, laid out through its own line: where it went and the lines
// that placed.
struct KeyOnPage71
{
    std::int32_t at;
    std::int64_t lines;
};

KeyOnPage71 TypeAKeyOnPage71(OVSPText& text)
{
    quire_document_ref engine = text.GetQuireRef();
    const OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(70));
    const std::int32_t at = (range.mStart + range.mEnd) / 2;
    const std::int64_t placed = quire_get_lines_placed(engine);
    text.InsertTextAt("x", at);
    text.LayOutTo(at);
    return {at, quire_get_lines_placed(engine) - placed};
}

// The worst key of the every-page benchmark, in the middle of page 71 of
// 200, moves the start of every later page. What the writer waits for is the
// key laid out through its own line: the lines of its own block (692), not
// those of the 132 pages after it (about 7,000). Those are laid out in
// steps, a block each, none reading there meanwhile, and once the steps are
// done the script has the pages and lines of a fresh layout.
TEST_F(ScreenplayIncrementalPaginationTest, TheWorstKeyPlacesItsOwnPagesAndLeavesTheRestToSteps)
{
    ProgramFontApp app;
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    quire_document_ref engine = text.GetQuireRef();
    const std::vector<std::int32_t> before = PageStarts(text);
    EXPECT_LE(TypeAKeyOnPage71(text).lines, 800) << "the key places the lines of its own block";

    std::int64_t steps = 0;
    std::int64_t largest = 0;
    for (bool done = false; !done; ++steps) {
        ASSERT_LT(steps, 1000) << "the steps come to an end";
        const std::int64_t from = quire_get_lines_placed(engine);
        done = text.ContinueLayout(kStepLines);
        largest = std::max(largest, quire_get_lines_placed(engine) - from);
    }
    EXPECT_GT(steps, 10) << "the later pages are laid out in many steps";
    // A step builds a block whole (up to some nine pages), and the rules
    // look into the next one.
    EXPECT_LE(largest, 1000) << "a step places a block's lines";

    const std::vector<std::int32_t> starts = PageStarts(text);
    ASSERT_EQ(starts.size(), before.size());
    std::size_t moved = 0;
    for (std::size_t page = 71; page < starts.size(); ++page)
        moved += starts[page] != before[page] + 1 ? 1 : 0;
    EXPECT_GT(moved, 120u) << "the key moves the start of the later pages";
    const std::vector<std::int32_t> ends = LineEnds(text);
    text.InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ(PageStarts(text), starts);
    EXPECT_EQ(LineEnds(text), ends);
}

// The same key moves every later page start of its block, so that no page of
// the block comes back where it stood: the rules place the lines after the
// key's page page by page, as they read them. The edit's own build placed
// them all first as they fall (the key placed 692 lines), each then placed
// again by the rules; now it places them through the first lines of the
// next page only, and the rules the rest. Typed and taken back, the script
// has the pages and lines of a fresh layout.
TEST_F(ScreenplayIncrementalPaginationTest, AKeyThatMovesEveryLaterPageOfItsBlockPlacesItsLinesOnce)
{
    ProgramFontApp app;
    const std::unique_ptr<OVScript> script = MakeFilledScript(200);
    OVSPText& text = *script->GetText();
    const auto [at, lines] = TypeAKeyOnPage71(text);
    EXPECT_LE(lines, 620) << "the lines after the key's page are placed by the rules alone";
    for (const char* step : {"typed", "taken back"}) {
        if (std::string(step) == "taken back")
            text.RemoveText(OVRangeSpec(at, at + 1));
        text.LayOutTo(text.GetLength());
        const std::vector<std::int32_t> starts = PageStarts(text);
        const std::vector<std::int32_t> ends = LineEnds(text);
        text.InvalidateRange(OVDocumentRangeSpec());
        EXPECT_EQ(PageStarts(text), starts) << step;
        EXPECT_EQ(LineEnds(text), ends) << step;
    }
}

// A seeded walk of keys, returns and deletions across a script, each laid
// out through itself as the program lays a key out; then a random number of
// steps of the layout after it, of random sizes, some leaving it partly
// done; then a reader of pages or lines at a random place. What each reader
// answers equals what it answers once the whole script is laid out afresh.
// ORVANE_WALK_STEPS sets how many edits the walk makes.
TEST_F(ScreenplayIncrementalPaginationTest, ReadersBetweenTheStepsAfterAKeySeeAFreshLayout)
{
    ProgramFontApp app;
    const std::unique_ptr<OVScript> script = MakeFilledScript(30);
    OVSPText& text = *script->GetText();
    text.GetPageCount(true);
    std::mt19937 random(149);
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    enum Reader
    {
        kPageCount,
        kPageStart,
        kPageOfOffset,
        kLineRange,
        kReaders
    };
    const auto read = [&text](int reader, std::int32_t place) -> std::pair<int, int> {
        switch (reader) {
        case kPageCount:
            return {text.GetPageCount(true), 0};
        case kPageStart: {
            const OVGenericRange<int> page = text.GetRange(OVPageRangeSpec(place));
            return {page.mStart, page.mEnd};
        }
        case kPageOfOffset:
            return {text.GetPageOfOffset(OVTextPosition(place), true), 0};
        default: {
            const OVGenericRange<int> line = text.GetLineRange(place);
            return {line.mStart, line.mEnd};
        }
        }
    };
    int partly = 0;
    const char* walkSteps = std::getenv("ORVANE_WALK_STEPS");
    const int edits = walkSteps ? std::max(1, std::atoi(walkSteps)) : 40;
    for (int edit = 0; edit < edits; ++edit) {
        const std::int32_t length = text.GetLength();
        const std::int32_t at = number(1, length - 2);
        const int kind = number(0, 3);
        SCOPED_TRACE("edit " + std::to_string(edit) + " of kind " + std::to_string(kind) + " at " +
                     std::to_string(at));
        if (kind == 3)
            text.RemoveText(OVRangeSpec(at, at + 1));
        else
            text.InsertTextAt(kind == 0 ? "x" : kind == 1 ? "\r" : "a longer word ", at);
        text.LayOutTo(at);
        bool done = false;
        for (int steps = number(0, 3); steps > 0 && !done; --steps)
            done = text.ContinueLayout(number(1, 2 * kStepLines));
        partly += done ? 0 : 1;
        const int reader = number(0, kReaders - 1);
        const std::int32_t place = reader == kPageCount   ? 0
                                   : reader == kPageStart ? number(0, 27)
                                                          : number(0, text.GetLength());
        const std::pair<int, int> seen = read(reader, place);
        text.InvalidateRange(OVDocumentRangeSpec());
        text.GetPageCount(true);
        EXPECT_EQ(seen, read(reader, place)) << "reader " << reader << " at " << place;
    }
    EXPECT_GT(partly, edits / 4) << "many readers come while the steps are partly done";
}

} // namespace
