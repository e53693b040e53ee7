#include "BenchScriptElements.h"
#include "GeneratedScreenplay.h"
#include "LaidPagesSupport.h"
#include "OVCutCommand.h"
#include "OVDocumentRangeSpec.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVLockedPageMgr.h"
#include "OVMoreContinued.h"
#include "OVSPDocument.h"
#include "OVScene.h"
#include "OVSceneCopyScrap.h"
#include "OVUndoMgr.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireTextBlocks.h"
#include "ScreenplayPaginationSupport.h"
#include "ScreenplayUndoPaginationTest.h"
#include "ScriptUndoObjects.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace edits_keep_the_script_pages {

constexpr int kBackspaceKeyId = 0x20005;
// The undo groups the script pane's commands open.
constexpr int kUndoClear = 12;
constexpr int kUndoCutScenes = 1002;
constexpr int kUndoMoveScenes = 1003;
constexpr int kUndoPasteScenes = 4;

using laid_pages::LaidPagesOf;
using Pages = laid_pages::LaidPages;

// The first place where two layouts part, for the failure message.
std::string Difference(const Pages& laid, const Pages& fresh)
{
    std::string said = std::to_string(laid.mStarts.size()) + " pages, fresh " +
                       std::to_string(fresh.mStarts.size());
    for (std::size_t i = 0; i < std::min(laid.mStarts.size(), fresh.mStarts.size()); ++i)
        if (laid.mStarts[i] != fresh.mStarts[i]) {
            said += "; page " + std::to_string(i + 1) + " starts at " +
                    std::to_string(laid.mStarts[i]) + ", fresh " + std::to_string(fresh.mStarts[i]);
            break;
        }
    for (std::size_t i = 0; i < std::min(laid.mLineEnds.size(), fresh.mLineEnds.size()); ++i)
        if (laid.mLineEnds[i] != fresh.mLineEnds[i]) {
            said += "; line " + std::to_string(i + 1) + " ends at " +
                    std::to_string(laid.mLineEnds[i]) + ", fresh " +
                    std::to_string(fresh.mLineEnds[i]);
            break;
        }
    return said;
}

// Places a walk visits: the seeded default, or as many as
// ORVANE_WALK_STEPS asks.
int PlacesToVisit(int fallback)
{
    if (const char* steps = std::getenv("ORVANE_WALK_STEPS"))
        return std::max(1, std::atoi(steps));
    return fallback;
}

// The paragraphs of a screenplay written in Fountain as the script
// generator writes one: a title page, then paragraphs between blank lines;
// a heading starts INT. or EXT., a transition is a line in capitals ending
// TO: (and FADE IN:), a speech is a cue in capitals over its lines, with
// parentheticals in brackets; anything else is action.
ScreenplayParagraphs FountainParagraphs(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::vector<std::string>> groups(1);
    bool titlePage = true;
    for (std::string line; std::getline(file, line);) {
        if (line.empty()) {
            titlePage = false;
            if (!groups.back().empty())
                groups.emplace_back();
        } else if (!titlePage) {
            groups.back().push_back(line);
        }
    }
    const auto capitals = [](const std::string& line) {
        return std::none_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    };
    const auto endsWith = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() &&
               line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    ScreenplayParagraphs paragraphs;
    for (const std::vector<std::string>& group : groups) {
        if (group.empty())
            continue;
        const std::string& first = group.front();
        if (group.size() > 1 && capitals(first)) {
            paragraphs.emplace_back(OVElement::kCharacterType, first);
            for (std::size_t i = 1; i < group.size(); ++i)
                paragraphs.emplace_back(group[i][0] == '(' ? OVElement::kParentheticalType
                                                           : OVElement::kDialogueType,
                                        group[i]);
        } else if (first.rfind("INT.", 0) == 0 || first.rfind("EXT.", 0) == 0) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType, first);
        } else if (capitals(first) && (endsWith(first, "TO:") || endsWith(first, "IN:"))) {
            paragraphs.emplace_back(OVElement::kTransitionType, first);
        } else {
            paragraphs.emplace_back(OVElement::kActionType, first);
        }
    }
    return paragraphs;
}

// The block ends a fill forces; the split rule's own answer for a block
// that holds none of them.
std::vector<std::int32_t> gForcedBlockEnds;

std::int32_t SplitAtForcedBlockEnd(quire_document_ref document, quire_text_block* block)
{
    // The forced end nearest the block's middle, so that a block holding
    // several is split at each in turn.
    const std::int32_t middle = block->start + (block->end - block->start) / 2;
    std::int32_t chosen = -1;
    for (const std::int32_t end : gForcedBlockEnds)
        if (end > block->start && end < block->end &&
            (chosen < 0 || std::abs(end - middle) < std::abs(chosen - middle)))
            chosen = end;
    return chosen < 0 ? quire_default_split_point(document, block) : chosen - block->start;
}

// The seeds a walk runs: from the first (or ORVANE_WALK_FIRST_SEED on),
// as many as the default, ORVANE_WALK_SEEDS or ORVANE_WALK_STEPS asks.
std::pair<std::uint32_t, std::uint32_t> SeedsToWalk(std::uint32_t first, int fallback)
{
    if (const char* from = std::getenv("ORVANE_WALK_FIRST_SEED"))
        first = static_cast<std::uint32_t>(std::strtoul(from, nullptr, 10));
    if (const char* seeds = std::getenv("ORVANE_WALK_SEEDS"))
        fallback = std::max(1, std::atoi(seeds));
    return {first, static_cast<std::uint32_t>(PlacesToVisit(fallback))};
}

// A script whose text keeps an undo history as a script window's does,
// edited through the roads the script pane offers; after every edit, undo
// and redo, the pages laid out from where the edit left them are compared
// with those of the same paragraphs laid out from scratch.
class EditsKeepTheScriptPagesTest : public ScreenplayUndoPaginationTest
{
protected:
    // The script's paragraphs in their elements.
    ScreenplayParagraphs Paragraphs() const { return ParagraphsOf(*mScript); }

    static ScreenplayParagraphs ParagraphsOf(OVScript& script)
    {
        ScreenplayParagraphs paragraphs;
        OVSPText& text = *script.GetText();
        const std::vector<int> types = Types(script);
        const std::vector<std::int32_t> starts = ParagraphStarts(text);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::int32_t end = text.GetParagraphRange(starts[i]).mEnd;
            std::string paragraph = text.GetText(OVRangeSpec(starts[i], end), false, false);
            if (!paragraph.empty() && paragraph.back() == '\r')
                paragraph.pop_back();
            paragraphs.emplace_back(types[i], paragraph);
        }
        // A text whose last return went with an edit ends in a mark.
        const std::int32_t length = text.GetLength();
        if (length == 0 || text.GetText(OVRangeSpec(length - 1, length), false, false) != "\r")
            paragraphs.emplace_back(kNoFinalReturn, "");
        return paragraphs;
    }

    static constexpr int kNoFinalReturn = -1;

    // The script and every fresh layout keep (MORE) and (CONT'D).
    void KeepMoreAndContinued()
    {
        mKeepsMoreAndContinued = true;
        mFresh.clear();
        ::KeepMoreAndContinued(*mScript);
    }

    // The pages of the paragraphs laid out from scratch, remembered.
    const Pages& Fresh(const ScreenplayParagraphs& paragraphs)
    {
        for (const auto& [known, pages] : mFresh)
            if (known == paragraphs)
                return pages;
        if (mFresh.size() > 8)
            mFresh.erase(mFresh.begin());
        const std::unique_ptr<OVScript> fresh = MakeScript(true);
        if (mKeepsMoreAndContinued)
            ::KeepMoreAndContinued(*fresh);
        if (!paragraphs.empty() && paragraphs.back().first == kNoFinalReturn) {
            SetParagraphs(*fresh, {paragraphs.begin(), paragraphs.end() - 1});
            OVSPText& text = *fresh->GetText();
            if (text.GetLength() > 0)
                text.RemoveText(OVRangeSpec(text.GetLength() - 1, text.GetLength()));
        } else {
            SetParagraphs(*fresh, paragraphs);
        }
        mFresh.emplace_back(paragraphs, LaidPagesOf(*fresh->GetText()));
        return mFresh.back().second;
    }

    // The pages as the edits left them against a fresh layout of the same
    // paragraphs.
    ::testing::AssertionResult KeepsTheFreshPages()
    {
        const Pages laid = LaidPagesOf(Text());
        const Pages& fresh = Fresh(Paragraphs());
        if (laid == fresh)
            return ::testing::AssertionSuccess();
        // Said apart: the edit's layout, or the fresh script's paragraphs.
        Text().InvalidateRange(OVDocumentRangeSpec());
        const bool relaidAsFresh = LaidPagesOf(Text()) == fresh;
        return ::testing::AssertionFailure()
               << Difference(laid, fresh)
               << (relaidAsFresh ? "; laid out again from its start the text gives the fresh pages"
                                 : "; laid out again from its start the text does not either");
    }

    // The same, against the same text laid out again from its start: for
    // what a script's paragraphs alone do not hold (dual dialogue, locked
    // pages).
    ::testing::AssertionResult KeepsTheRelaidPages()
    {
        const Pages laid = LaidPagesOf(Text());
        Text().InvalidateRange(OVDocumentRangeSpec());
        const Pages relaid = LaidPagesOf(Text());
        if (laid == relaid)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Difference(laid, relaid);
    }

    void Start(const ScreenplayParagraphs& paragraphs)
    {
        if (mForcedBlockEnds.empty())
            Set(paragraphs);
        else
            SetWithForcedBlockEnds(paragraphs);
        mScript->RebuildScenes();
        mUndo.Clear();
        Text().GetPageCount(true);
    }

    // The paragraphs put in with the engine's text blocks ending at the
    // forced ends, and wherever the engine splits the blocks between them
    // down to a size shorter than a page: block ends no writer chooses,
    // which must leave the pages of a fresh layout, whose blocks end
    // elsewhere.
    void SetWithForcedBlockEnds(const ScreenplayParagraphs& paragraphs)
    {
        StLockedDocument document(Text().GetQuireRef());
        std::int32_t& limit = document->globals->limits[kQuireMaxBlockSize];
        const std::int32_t kept = limit;
        limit = 1000;
        // The engine checks only the blocks from the first edited one on
        // against its limit, the ones before having been checked against
        // it already; blocks packed under the larger limit are not, so
        // every block is checked again.
        document->repack_clean_below = 0;
        gForcedBlockEnds = mForcedBlockEnds;
        document->hooks.split_point = SplitAtForcedBlockEnd;
        Set(paragraphs);
        while (quire_repack_text_blocks(Text().GetQuireRef())) {
        }
        Text().GetPageCount(true);
        document->hooks.split_point = quire_default_split_point;
        gForcedBlockEnds.clear();
        limit = kept;
    }

    // Block ends at page feet, where the page-break rules must read across
    // them: at every other page's first paragraph, and at the one before
    // it on the pages between.
    std::vector<std::int32_t> BlockEndsAtPageFeet()
    {
        std::vector<std::int32_t> ends;
        const std::int32_t pages = Text().GetPageCount(true);
        for (std::int32_t page = 1; page < pages; ++page) {
            std::int32_t at = Text().GetParagraphRange(PageStart(page)).mStart;
            if (page % 2 == 0 && at > 0)
                at = Text().GetParagraphRange(at - 1).mStart;
            if (at > 0 && (ends.empty() || at > ends.back()))
                ends.push_back(at);
        }
        return ends;
    }

    // Where the engine's text blocks end, short of the text's end.
    std::vector<std::int32_t> BlockEnds() const { return EngineBlockEnds(Text()); }

    // The generated scenes, as many as make at least the pages, set as the
    // script.
    ScreenplayParagraphs ScriptOfPages(int pages)
    {
        ScreenplayParagraphs paragraphs;
        for (int scenes = pages * 3; Text().GetPageCount(true) < pages; scenes += 1 + scenes / 20) {
            paragraphs = GeneratedScreenplay(scenes);
            Start(paragraphs);
        }
        return paragraphs;
    }

    // The paragraphs saved as a script file, for the writer's check of the
    // same script in the program.
    static void SaveScript(const ScreenplayParagraphs& paragraphs, const std::string& path)
    {
        OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
        {
            OVSPDocument document(nullptr);
            SetParagraphs(*document.GetScript(), paragraphs);
            // The file streams open only files that exist.
            std::ofstream(path, std::ios::binary | std::ios::trunc);
            document.SaveToFile(OVFile(OVFileSpec(path)));
        }
        OVXMLDocumentRoad::Install(nullptr);
    }

    void TypeKeys(const std::string& keys) const
    {
        for (const char key : keys) {
            OVKeyEvent event(key == '\b'   ? OVKey(kBackspaceKeyId)
                             : key == '\r' ? OVKey(OVKey::kEnterKey)
                                           : OVKey(std::string(1, key)));
            Text().KeyDown(event);
            Text().GetPageCount(true);
        }
    }

    void Select(std::int32_t start, std::int32_t end) const
    {
        Text().SetSelection(OVRangeSpec(start, end), false);
    }

    // The edit, then undo, redo and undo again, each checked against a
    // fresh layout; the script is set back to the start where an undo did
    // not give it back.
    void EditUndoAndRedo(const std::function<void()>& edit, const ScreenplayParagraphs& start,
                         bool relaid = false)
    {
        bool kept = true;
        const auto check = [&](const char* step) {
            mScript->RebuildScenes();
            const ::testing::AssertionResult result =
                relaid ? KeepsTheRelaidPages() : KeepsTheFreshPages();
            EXPECT_TRUE(result) << "after " << step;
            kept = kept && result;
        };
        edit();
        check("the edit");
        for (const char* step : {"undo", "redo", "undo again"}) {
            if (step[0] == 'r' ? !mUndo.CanRedo() : !mUndo.CanUndo())
                break;
            if (step[0] == 'r')
                mUndo.Redo();
            else
                mUndo.Undo();
            check(step);
        }
        // A layout gone wrong is not carried into the next case.
        if (!kept || Paragraphs() != start)
            Start(start);
        mUndo.Clear();
    }

    struct Road
    {
        const char* mName;
        // Whether the road takes text out (rather than moving or adding it).
        bool mRemoves;
        std::function<void(std::int32_t at, std::int32_t size)> mEdit;
    };

    // Every road by which the script pane removes, moves or puts in text,
    // at a place and of a size (where the road takes a size).
    std::vector<Road> Roads()
    {
        const auto end = [this](std::int32_t at, std::int32_t size) {
            return std::min(at + size, Text().GetLength());
        };
        const auto sceneAt = [this](std::int32_t at) {
            mScript->RebuildScenes();
            for (int i = 0; i < mScript->GetSceneCount(); ++i)
                if (mScript->GetScene(i).GetRange().mEnd > at)
                    return i;
            return mScript->GetSceneCount() - 1;
        };
        return {
            {"DeleteText", true,
             [this, end](std::int32_t at, std::int32_t size) {
                 StUndoGroup group(&Text(), kUndoClear);
                 Text().DeleteText(OVRangeSpec(at, end(at, size)));
             }},
            {"selection and BackSpace", true,
             [this, end](std::int32_t at, std::int32_t size) {
                 Select(at, end(at, size));
                 TypeKeys("\b");
             }},
            {"cut", true,
             [this, end](std::int32_t at, std::int32_t size) {
                 Select(at, end(at, size));
                 OVCutCommand(&Text()).Execute();
             }},
            {"delete scene", true,
             [this, sceneAt](std::int32_t at, std::int32_t) {
                 const OVScene scene = mScript->GetScene(sceneAt(at));
                 StUndoGroup group(&Text(), kUndoCutScenes);
                 mScript->DeleteScenes({scene});
             }},
            {"scene moved on the cards", true,
             [this, sceneAt](std::int32_t at, std::int32_t) {
                 const int from = sceneAt(at);
                 const int count = mScript->GetSceneCount();
                 const int target = from + 1 < count - 1 ? count - 1 : 0;
                 StUndoGroup group(&Text(), kUndoMoveScenes);
                 const OVScene moved = mScript->GetScene(from);
                 OVSceneCopyScrap scrap(mScript.get(), {moved});
                 mScript->DeleteScenes({moved});
                 mScript->RebuildScenes();
                 mScript->PasteSceneScrap(scrap, target > from ? target - 1 : target);
             }},
            {"scene pasted", false,
             [this, sceneAt](std::int32_t at, std::int32_t) {
                 const int to = sceneAt(at);
                 StUndoGroup group(&Text(), kUndoPasteScenes);
                 OVSceneCopyScrap scrap(mScript.get(), {mScript->GetScene(0)});
                 mScript->PasteSceneScrap(scrap, to);
             }},
            {"lines typed in one go", false,
             [this](std::int32_t at, std::int32_t size) {
                 Select(at, at);
                 std::string lines;
                 for (int i = 0; static_cast<std::int32_t>(lines.size()) < size; ++i)
                     lines += "Typed line " + std::to_string(i) + "\r";
                 Text().InsertText(lines);
             }},
            {"text pasted", false,
             [this, end](std::int32_t at, std::int32_t size) {
                 const std::int32_t from = std::max(0, std::min(at, Text().GetLength() - size));
                 const std::unique_ptr<OVQuireText> copy =
                     Text().CopyRange(OVRangeSpec(from, end(from, size)));
                 StUndoGroup group(&Text(), kUndoPasteScenes);
                 Text().InsertQuireText(copy.get(), OVRangeSpec(at, at));
             }},
        };
    }

    std::vector<std::pair<ScreenplayParagraphs, Pages>> mFresh;
    bool mKeepsMoreAndContinued = false;
    // Block ends every fill of the script forces (none: as they fall).
    std::vector<std::int32_t> mForcedBlockEnds;
};

// Every road at every scene start of a 25-page script, with the sizes that
// once left pages of a layout that no fresh one gives.
TEST_F(EditsKeepTheScriptPagesTest, EveryRoadAtEverySceneStart)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    if (const char* path = std::getenv("ORVANE_PAGES_SCRIPT"))
        SaveScript(start, path);
    ASSERT_TRUE(KeepsTheFreshPages());
    // By default a road that takes text out does so from the scene start
    // from which it reaches over the end of the engine's first text block
    // (a deletion there joins two blocks), and one that puts text in at a
    // scene start of its own; ORVANE_WALK_STEPS runs every road at every
    // scene start.
    // ORVANE_PAGES_ROAD (roads' names, between commas) and
    // ORVANE_PAGES_FROM_SCENE (a scene number) narrow such a run to those
    // roads or to the scenes from one on.
    const bool every = std::getenv("ORVANE_WALK_STEPS") != nullptr;
    const char* onlyRoad = std::getenv("ORVANE_PAGES_ROAD");
    const char* fromScene = std::getenv("ORVANE_PAGES_FROM_SCENE");
    const int first = fromScene ? std::max(1, std::atoi(fromScene)) - 1 : 0;
    const std::vector<Road> roads = Roads();
    for (std::size_t r = 0; r < roads.size(); ++r) {
        const Road& road = roads[r];
        if (onlyRoad &&
            ("," + std::string(onlyRoad) + ",").find("," + std::string(road.mName) + ",") ==
                std::string::npos)
            continue;
        mScript->RebuildScenes();
        const int count = mScript->GetSceneCount();
        std::vector<int> scenes;
        for (int scene = 0; scene < count; ++scene) {
            const std::int32_t at = mScript->GetScene(scene).GetRange().mStart;
            const std::int32_t next =
                scene + 1 < count ? mScript->GetScene(scene + 1).GetRange().mStart : at;
            const std::vector<std::int32_t> ends = BlockEnds();
            const bool crosses =
                !ends.empty() && at < ends[0] && ends[0] < at + 3200 && next >= ends[0];
            if (scene >= first &&
                (every || (road.mRemoves ? crosses : scene == static_cast<int>(r * 11) % count)))
                scenes.push_back(scene);
        }
        for (const int scene : scenes) {
            mScript->RebuildScenes();
            const std::int32_t at = mScript->GetScene(scene).GetRange().mStart;
            SCOPED_TRACE(std::string(road.mName) + " at scene " + std::to_string(scene + 1));
            EditUndoAndRedo([&] { road.mEdit(at, 3200); }, start);
        }
    }
}

// A copy of 3,200 characters pasted at the start of scene 62 of the 25-page
// script, a place the table's default run does not take, where a mend of
// the joined blocks that did not keep them built once left page 21 starting
// 1,457 characters early and a line ending 9 characters short.
TEST_F(EditsKeepTheScriptPagesTest, TextPastedAtScene62GivesTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const std::vector<Road> roads = Roads();
    const Road& paste = roads.back();
    ASSERT_STREQ(paste.mName, "text pasted");
    mScript->RebuildScenes();
    const std::int32_t at = mScript->GetScene(61).GetRange().mStart;
    EditUndoAndRedo([&] { paste.mEdit(at, 3200); }, start);
}

// Lines typed in one go at the start of scene 65 of the 25-page script,
// undone and done again: the redo builds the block of the typed lines while
// the next block's lines still stand where they stood before it grew (the
// blocks after a built one are marked to move only once its build is done),
// and the page-break rules, reading those lines across the block's end at
// their old pages, missed the break between the block's last cue and its
// speech: page 26 started at the speech, 15 characters after the cue.
TEST_F(EditsKeepTheScriptPagesTest, LinesTypedAtScene65AndRedoneGiveTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const std::vector<Road> roads = Roads();
    const Road& typed = roads[6];
    ASSERT_STREQ(typed.mName, "lines typed in one go");
    mScript->RebuildScenes();
    const std::int32_t at = mScript->GetScene(64).GetRange().mStart;
    EditUndoAndRedo([&] { typed.mEdit(at, 3200); }, start);
}

// Text typed where the caret was put takes the style of the element it is
// typed in, whatever style was pending where the caret stood before: typed
// at the start of a scene heading that follows a speech it once kept the
// text's default font (lines 16 units tall instead of 12), so every page
// after it broke elsewhere than a fresh layout of the same paragraphs.
TEST_F(EditsKeepTheScriptPagesTest, TextTypedWhereTheCaretWasPutTakesItsElementsStyle)
{
    const ScreenplayParagraphs start = {
        {OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
        {OVElement::kActionType, "Anna waits by the window."},
        {OVElement::kCharacterType, "ANNA"},
        {OVElement::kDialogueType, "He said he would come."},
        {OVElement::kSceneHeadingType, "EXT. STREET - NIGHT"},
        {OVElement::kActionType, "Rain on the empty street."},
    };
    struct Place
    {
        const char* mName;
        int mParagraph;
        int mInto;
    };
    for (const Place& place :
         {Place{"the start of a scene heading after a speech", 4, 0},
          Place{"inside a scene heading", 4, 5}, Place{"the start of a speech", 3, 0},
          Place{"the start of the first scene heading", 0, 0}}) {
        SCOPED_TRACE(place.mName);
        Start(start);
        const std::int32_t at = ParagraphStarts(Text())[place.mParagraph] + place.mInto;
        const OVFontDesc element = Text().GetFontDesc(OVRangeSpec(at, at + 1));
        EditUndoAndRedo(
            [&] {
                Select(at, at);
                Text().InsertText("Typed");
                EXPECT_EQ(Text().GetFontDesc(OVRangeSpec(at, at + 5)), element);
            },
            start);
    }
}

// Places and sizes drawn at random on a 120-page script, from one character
// to several pages, through the roads that take a size; seeded, so a
// failure names its place and size and happens again.
TEST_F(EditsKeepTheScriptPagesTest, RoadsAtManyPlacesAndSizesOnALongScript)
{
    const ScreenplayParagraphs start = ScriptOfPages(120);
    ASSERT_TRUE(KeepsTheFreshPages());
    std::mt19937 random(145);
    const std::vector<Road> roads = Roads();
    const int places = PlacesToVisit(3);
    for (int place = 0; place < places; ++place) {
        const Road& road = roads[random() % roads.size()];
        // Sizes spread evenly over their logarithm, up to about six pages.
        const auto size = static_cast<std::int32_t>(
            std::exp(std::uniform_real_distribution<double>(0.0, std::log(12000.0))(random)));
        std::int32_t at = static_cast<std::int32_t>(random() % Text().GetLength());
        if (random() % 2)
            at = Text().GetParagraphRange(at).mStart;
        SCOPED_TRACE(std::string(road.mName) + " at " + std::to_string(at) + ", " +
                     std::to_string(size) + " characters");
        EditUndoAndRedo([&] { road.mEdit(at, size); }, start);
    }
}

// Edit > Clear on a scene of the cards, then each scene's page read in
// turn, as the cards and the Scenes list read them, with no layout to the
// text's end between: every page is the one a fresh layout of what is left
// gives. Where the cleared scene ran over the end of a block of the text,
// the blocks after it were each placed in turn, every move was added again
// to where the blocks still to place were taken to stand, the text's end
// came to lie above lines already placed, and their pages read as that
// early last page.
TEST_F(EditsKeepTheScriptPagesTest, ScenePagesReadInTurnAfterAClearAreTheFreshOnes)
{
    KeepMoreAndContinued();
    const ScreenplayParagraphs start =
        FountainParagraphs(ORVANE_TEST_FIXTURES_DIR "/scripts/generated-120-pages.fountain");
    // Which scene over a block's end is cleared, from the first.
    for (const std::size_t across : {0U, 4U, 9U}) {
        SCOPED_TRACE(across);
        Start(start);
        std::vector<int> scenes;
        for (int index = 1; index < mScript->GetSceneCount(); ++index) {
            const OVGenericRange<int> range = mScript->GetScene(index).GetRange();
            for (const std::int32_t end : EngineBlockEnds(Text()))
                if (end > range.mStart && end < range.mEnd) {
                    scenes.push_back(index);
                    break;
                }
        }
        ASSERT_GT(scenes.size(), across);
        mScript->ClearScenes({mScript->GetScene(scenes[across])});
        mScript->RebuildScenes();
        std::vector<std::string> read;
        for (int index = 0; index < mScript->GetSceneCount(); ++index)
            read.push_back(mScript->GetScene(index).GetPage());

        const Pages& fresh = Fresh(Paragraphs());
        std::vector<std::string> expected;
        for (int index = 0; index < mScript->GetSceneCount(); ++index) {
            const std::int32_t heading = mScript->GetScene(index).GetOffset();
            const auto page =
                std::upper_bound(fresh.mStarts.begin(), fresh.mStarts.end(), heading) -
                fresh.mStarts.begin();
            expected.push_back(std::to_string(page));
        }
        std::string differ;
        for (std::size_t i = 0; i < read.size(); ++i)
            if (read[i] != expected[i])
                differ += " scene " + std::to_string(i + 1) + " on " + read[i] + " for " +
                          expected[i] + ";";
        EXPECT_EQ(differ, "") << "scene " << scenes[across] + 1 << " cleared";
    }
}

// Edits at the script's edges and over what its paragraphs alone do not
// hold: the whole script, its first and last paragraphs, a range that ends
// inside a dual dialogue, and undo once pages were locked.
TEST_F(EditsKeepTheScriptPagesTest, EditsAtTheEdgesAndOverDualDialogueAndLockedPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const auto remove = [this](std::int32_t from, std::int32_t to) {
        StUndoGroup group(&Text(), kUndoClear);
        Text().DeleteText(OVRangeSpec(from, to));
    };
    {
        SCOPED_TRACE("the whole script");
        EditUndoAndRedo([&] { remove(0, Text().GetLength()); }, start);
    }
    {
        SCOPED_TRACE("the first paragraph");
        EditUndoAndRedo([&] { remove(0, Text().GetParagraphRange(0).mEnd); }, start);
    }
    {
        SCOPED_TRACE("the last paragraph");
        EditUndoAndRedo(
            [&] {
                const std::int32_t length = Text().GetLength();
                remove(Text().GetParagraphRange(length - 2).mStart, length);
            },
            start);
    }
    {
        SCOPED_TRACE("selected from a scene start into a dual dialogue");
        // Two speeches in a row past the first pages become a dual
        // dialogue.
        const std::vector<int> types = Types(*mScript);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        std::int32_t dual = -1;
        for (std::size_t i = 0; i + 3 < types.size() && dual < 0; ++i)
            if (starts[i] > PageStart(6) && types[i] == OVElement::kCharacterType &&
                types[i + 1] == OVElement::kDialogueType &&
                types[i + 2] == OVElement::kCharacterType &&
                types[i + 3] == OVElement::kDialogueType)
                dual = Text().InsertDualDialogue(OVTextPosition(starts[i]));
        ASSERT_GE(dual, 0);
        mUndo.Clear();
        ASSERT_TRUE(KeepsTheRelaidPages());
        const ScreenplayParagraphs withDual = Paragraphs();
        mScript->RebuildScenes();
        std::int32_t scene = 0;
        for (int i = 0; i < mScript->GetSceneCount(); ++i)
            if (mScript->GetScene(i).GetRange().mStart < dual - 3000)
                scene = mScript->GetScene(i).GetRange().mStart;
        for (const std::int32_t end : {dual, dual + 1}) {
            SCOPED_TRACE(end - dual);
            Select(scene, end);
            TypeKeys("\b");
            mScript->RebuildScenes();
            EXPECT_TRUE(KeepsTheRelaidPages()) << "after BackSpace";
            while (mUndo.CanUndo())
                mUndo.Undo();
            EXPECT_TRUE(KeepsTheRelaidPages()) << "after undo";
            EXPECT_EQ(Paragraphs(), withDual);
        }
        Start(start);
    }
    {
        SCOPED_TRACE("undo once the pages were locked");
        Text().GetTextData().mLockedPageMgr.LockPages();
        ASSERT_TRUE(KeepsTheRelaidPages());
        mScript->RebuildScenes();
        const std::int32_t at = mScript->GetScene(mScript->GetSceneCount() / 2).GetRange().mStart;
        EditUndoAndRedo([&] { remove(at, at + 3200); }, start, true);
    }
}

// Runs of edits, each of which alone keeps the pages of a fresh layout,
// checked after every step: what one edit leaves behind (a block's
// measuring, the rules' splits, lines that only moved) must not mislead the
// next one, wherever in a long script it falls.
class EditsStayTrueTest : public EditsKeepTheScriptPagesTest
{
protected:
    enum Kind
    {
        kType,
        kBackSpace,
        kPaste,
        kElement,
        kUndos,
        kRedos,
        kReturn,
        kPasteBytes,
        kOpen
    };
    // One step of a run, as offsets, so that a failing run can be kept as
    // a fixture: typing (of kTyped[mSize]) at mAt, BackSpace over a
    // selection [mAt, mAt + mSize), a paste at mAt of the paragraphs from
    // mFrom to mSize paragraphs on, the element mSize given to the
    // paragraph at mAt, mSize undos or redos, a Return at mAt, a paste at
    // mAt of the script's text over again to mSize bytes, or the script's
    // paragraphs put in anew as an open does, with mSize lines laid out
    // before the next step (the rest as the layout steps would, after it).
    struct Edit
    {
        Kind mKind;
        std::int32_t mAt = 0;
        std::int32_t mSize = 0;
        std::int32_t mFrom = 0;
    };

    static constexpr const char* kTyped[] = {"So ", "And then? ", "Wait.\rNo", "x",
                                             "Did he say it did? I "};

    // A paragraph start picked at random, or -1 for a script without one.
    std::int32_t ParagraphStartAt(std::mt19937& random) const
    {
        const std::int32_t length = Text().GetLength();
        if (length < 2)
            return -1;
        const auto at = static_cast<std::int32_t>(random() % (length - 1));
        return Text().GetParagraphRange(at).mStart;
    }

    Edit RandomEdit(std::mt19937& random) const
    {
        static const int kElements[] = {OVElement::kActionType, OVElement::kCharacterType,
                                        OVElement::kDialogueType, OVElement::kParentheticalType,
                                        OVElement::kSceneHeadingType};
        const std::int32_t at = std::max(0, ParagraphStartAt(random));
        const auto kind = static_cast<Kind>(random() % 7);
        switch (kind) {
        case kType: {
            const std::int32_t into = static_cast<std::int32_t>(
                random() % std::max(1, Text().GetParagraphRange(at).mEnd - at));
            return {kind, at + into, static_cast<std::int32_t>(random() % 5)};
        }
        case kBackSpace:
            return {kind, at, static_cast<std::int32_t>(1 + random() % 600)};
        case kPaste: {
            const std::int32_t from = std::max(0, ParagraphStartAt(random));
            return {kind, at, 3, from};
        }
        case kElement:
            return {kind, at, kElements[random() % 5]};
        case kUndos:
        case kRedos:
            return {kind, 0, static_cast<std::int32_t>(1 + random() % 6)};
        default:
            return {kReturn, at};
        }
    }

    // Does the edit (offsets past the text's end are taken at its end) and
    // answers what it did.
    std::string Apply(const Edit& edit)
    {
        const std::int32_t length = Text().GetLength();
        const std::int32_t at = std::min(edit.mAt, length);
        switch (edit.mKind) {
        case kType: {
            Select(at, at);
            TypeKeys(kTyped[edit.mSize % 5]);
            return "{kType, " + std::to_string(at) + ", " + std::to_string(edit.mSize) + "}";
        }
        case kBackSpace: {
            const std::int32_t end = std::min(length, at + edit.mSize);
            Select(at, end);
            TypeKeys("\b");
            return "{kBackSpace, " + std::to_string(at) + ", " + std::to_string(end - at) + "}";
        }
        case kPaste: {
            const std::int32_t from = std::min(edit.mFrom, length);
            std::int32_t to = from;
            for (int i = 0; i < edit.mSize && to < length; ++i)
                to = Text().GetParagraphRange(to).mEnd;
            if (to <= from)
                return "{}";
            const std::unique_ptr<OVQuireText> copy = Text().CopyRange(OVRangeSpec(from, to));
            Select(at, at);
            StUndoGroup group(&Text(), kUndoPasteScenes);
            Text().InsertQuireText(copy.get(), OVRangeSpec(at, at));
            return "{kPaste, " + std::to_string(at) + ", " + std::to_string(edit.mSize) + ", " +
                   std::to_string(from) + "}";
        }
        case kElement: {
            StUndoGroup group(&Text(), OVSPText::kUndoChangeElement);
            mScript->SetElementType(edit.mSize, OVRangeSpec(at, at), true);
            return "{kElement, " + std::to_string(at) + ", " + std::to_string(edit.mSize) + "}";
        }
        case kUndos:
        case kRedos: {
            const bool redo = edit.mKind == kRedos;
            int done = 0;
            for (; done < edit.mSize && (redo ? mUndo.CanRedo() : mUndo.CanUndo()); ++done) {
                redo ? mUndo.Redo() : mUndo.Undo();
                Text().GetPageCount(true);
            }
            return std::string(redo ? "{kRedos, 0, " : "{kUndos, 0, ") + std::to_string(done) + "}";
        }
        case kReturn:
            Select(at, at);
            TypeKeys("\r");
            return "{kReturn, " + std::to_string(at) + "}";
        case kPasteBytes: {
            if (length == 0)
                return "{}";
            std::unique_ptr<OVQuireText> copy = Text().CopyRange(OVRangeSpec(0, length));
            while (copy->GetLength() < edit.mSize) {
                const std::int32_t held = copy->GetLength();
                const std::unique_ptr<OVQuireText> more = copy->CopyRange(OVRangeSpec(0, held));
                copy->InsertQuireText(more.get(), OVRangeSpec(held, held));
            }
            Select(at, at);
            StUndoGroup group(&Text(), kUndoPasteScenes);
            Text().InsertQuireText(copy.get(), OVRangeSpec(at, at));
            return "{kPasteBytes, " + std::to_string(at) + ", " + std::to_string(edit.mSize) + "}";
        }
        case kOpen: {
            const ScreenplayParagraphs paragraphs = Paragraphs();
            Set(paragraphs);
            mScript->RebuildScenes();
            mUndo.Clear();
            mLayoutPending = !Text().ContinueLayout(edit.mSize);
            mOpensLeftToLayOut += mLayoutPending ? 1 : 0;
            return "{kOpen, 0, " + std::to_string(edit.mSize) + "}";
        }
        }
        return "{}";
    }

    // The layout steps that follow an open, run to their end.
    void FinishLayoutSteps()
    {
        while (mLayoutPending && !Text().ContinueLayout(200)) {
        }
        mLayoutPending = false;
    }

    bool mLayoutPending = false;
    int mOpensLeftToLayOut = 0;

    // Where a late deletion and an earlier paste act, the pages taken at
    // the same share of a 120-page script as of the text's pages: the first
    // action on page 99, the first speech on page 56 and the script's first
    // cue over a parenthetical and a speech (the paragraphs' count where
    // there is none).
    struct PlacesOfARoad
    {
        std::size_t mAction;
        std::size_t mSpeech;
        std::size_t mCue;
    };
    static PlacesOfARoad PlacesOfTheRoad(OVSPText& text, const ScreenplayParagraphs& paragraphs,
                                         std::int32_t pages)
    {
        const std::vector<std::int32_t> starts = ParagraphStarts(text);
        const auto firstOnPage = [&](int element, int page) {
            for (std::size_t i = 0; i < starts.size(); ++i)
                if (paragraphs[i].first == element &&
                    text.GetPageOfOffset(OVTextPosition(starts[i]), true) == page * pages / 120 - 1)
                    return i;
            return starts.size();
        };
        std::size_t cue = 0;
        while (cue + 2 < paragraphs.size() &&
               !(paragraphs[cue].first == OVElement::kCharacterType &&
                 paragraphs[cue + 1].first == OVElement::kParentheticalType &&
                 paragraphs[cue + 2].first == OVElement::kDialogueType))
            ++cue;
        return {firstOnPage(OVElement::kActionType, 99), firstOnPage(OVElement::kDialogueType, 56),
                cue};
    }

    // The edits from the start, each checked against a fresh layout;
    // answers the first that parts from it.
    ::testing::AssertionResult EditsKeepTheFreshPages(const ScreenplayParagraphs& start,
                                                      const std::vector<Edit>& edits,
                                                      bool lastOnly = false)
    {
        Start(start);
        std::string done;
        for (std::size_t step = 0; step < edits.size(); ++step) {
            done += (done.empty() ? "" : ", ") + Apply(edits[step]);
            if (edits[step].mKind == kOpen || (lastOnly && step + 1 < edits.size()))
                continue;
            FinishLayoutSteps();
            mScript->RebuildScenes();
            const ::testing::AssertionResult result = KeepsTheFreshPages();
            if (!result)
                return ::testing::AssertionFailure()
                       << "step " << step + 1 << " of " << done << ": " << result.message();
        }
        return ::testing::AssertionSuccess();
    }

    // A run of 25 to 50 random steps from the start, each checked against a
    // fresh layout; a failing run is cut down to the fewest steps that
    // still fail, for a fixture.
    ::testing::AssertionResult
    RunKeepsTheFreshPages(const ScreenplayParagraphs& start, std::uint32_t seed,
                          const std::function<Edit(std::mt19937&)>& next = {})
    {
        Start(start);
        std::mt19937 random(seed);
        const int steps = 25 + static_cast<int>(random() % 26);
        std::vector<Edit> edits;
        for (int step = 0; step < steps; ++step) {
            edits.push_back(next ? next(random) : RandomEdit(random));
            Apply(edits.back());
            mScript->RebuildScenes();
            if (!KeepsTheFreshPages())
                break;
        }
        ::testing::AssertionResult result = EditsKeepTheFreshPages(start, edits);
        if (result)
            return result;
        // Cut down to the failing step's edits.
        edits.resize(std::stoul(std::string(result.message()).substr(5)));
        for (std::size_t i = edits.size(); i-- > 0;) {
            std::vector<Edit> fewer = edits;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            ::testing::AssertionResult failed = EditsKeepTheFreshPages(start, fewer, true);
            if (std::getenv("ORVANE_WALK_TELL"))
                fprintf(stderr, "%zu: %s\n", i, failed.message());
            if (!failed) {
                edits = fewer;
                result = failed;
            }
        }
        return ::testing::AssertionFailure() << "seed " << seed << ", " << result.message();
    }
};

// Seeded runs on a 25-page script; ORVANE_WALK_SEEDS sets how many.
TEST_F(EditsStayTrueTest, SeededRunsOfEditsKeepTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const auto [first, runs] = SeedsToWalk(25000u, 3);
    for (std::uint32_t run = 0; run < runs; ++run)
        EXPECT_TRUE(RunKeepsTheFreshPages(start, first + run));
}

// The same on a 120-page script, where an edit's block and a block it
// leaves stale lie far apart.
TEST_F(EditsStayTrueTest, SeededRunsOfEditsKeepTheFreshPagesOfALongScript)
{
    const ScreenplayParagraphs start = ScriptOfPages(120);
    const auto [first, runs] = SeedsToWalk(120000u, 1);
    for (std::uint32_t run = 0; run < runs; ++run)
        EXPECT_TRUE(RunKeepsTheFreshPages(start, first + run));
}

// A run once found to end the process: a redo of a typing step that put in
// no text has nothing to paste.
TEST_F(EditsStayTrueTest, RedoesAfterARunOfBackSpacesAndUndos)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    Start(start);
    for (const Edit& edit : std::vector<Edit>{{kReturn, 21782},
                                              {kReturn, 47510},
                                              {kReturn, 9874},
                                              {kPaste, 11610, 3, 21401},
                                              {kElement, 48059, OVElement::kActionType},
                                              {kBackSpace, 41124, 299},
                                              {kUndos, 0, 1},
                                              {kRedos, 0, 1},
                                              {kBackSpace, 21389, 209},
                                              {kUndos, 0, 3},
                                              {kRedos, 0, 6},
                                              {kUndos, 0, 50},
                                              {kRedos, 0, 50}})
        Apply(edit);
    EXPECT_GT(Text().GetPageCount(true), 20);
}

// Runs the long walk found failing, cut down to their fewest steps.
TEST_F(EditsStayTrueTest, RunsOfTheLongWalkGiveTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(120);
    struct Run
    {
        const char* mName;
        std::vector<Edit> mEdits;
    };
    const std::vector<Run> runs = {
        // Each edit that grew or shrank a block shifted the bounds of every
        // later block as it marked them to move; where the page breaks took
        // the change up, those blocks' lines stood as they were placed and
        // kept the shifted bounds. The last block's bounds, from which the
        // pages are counted, ended 2,220 units above its lines: 120 pages
        // were counted for 123.
        {"blocks whose lines stand keep the bounds of their lines",
         {{kType, 170558, 0},
          {kReturn, 53708},
          {kPaste, 90578, 3, 103043},
          {kPaste, 182993, 3, 21482},
          {kBackSpace, 268695, 169},
          {kType, 5862, 1},
          {kUndos, 0, 2},
          {kBackSpace, 96420, 444}}},
        // Placing a block, the rules marked an earlier one again; the pages
        // were counted from the last block as it stood before that one was
        // placed: 123 for 124.
        {"the pages are counted once every block is placed",
         {{kPaste, 85715, 3, 65231}, {kElement, 72902, OVElement::kCharacterType}}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.mName);
        EXPECT_TRUE(EditsKeepTheFreshPages(start, run.mEdits));
    }
}

// Runs the walks found leaving a line ending 20-40 characters early at a
// sentence end. An edit in a block whose lines ended at sentence splits ran
// the rules again from the block's start: they met the splits as page
// starts that needed no move and stopped at the lines the last pass had
// settled, so the block was counted as holding no split; when a later edit
// above only moved the block, its lines were kept, splits and all, on pages
// that no longer break there.
TEST_F(EditsStayTrueTest, RunsThatLeaveALineEndingAtASentenceEnd)
{
    for (const auto& [pages, edits] : std::vector<std::pair<int, std::vector<Edit>>>{
             {25,
              {{kBackSpace, 73, 86},
               {kBackSpace, 32129, 356},
               {kType, 37660, 3},
               {kPaste, 4839, 3, 43753}}},
             {120, {{kPaste, 78668, 3, 193539}, {kType, 164046, 1}, {kBackSpace, 156651, 250}}}}) {
        const ScreenplayParagraphs start = ScriptOfPages(pages);
        EXPECT_TRUE(EditsKeepTheFreshPages(start, edits)) << pages << " pages";
    }
}

// On a generated 120-page script: four characters selected at the start of
// an action paragraph on page 99 and taken out with BackSpace, then a
// speech of three paragraphs pasted at the start of a speech on page 56;
// each step, and its undo and redo, give the lines and pages of a fresh
// layout. The elements here print the speeches wider than a feature
// script's, so the pages are taken at the same share of the script.
TEST_F(EditsStayTrueTest, ADeletionLateThenASpeechPastedEarlierGiveTheFreshPages)
{
    const ScreenplayParagraphs start =
        FountainParagraphs(ORVANE_TEST_FIXTURES_DIR "/scripts/generated-120-pages.fountain");
    ASSERT_GT(start.size(), 1000u);
    Start(start);
    const std::int32_t pages = Text().GetPageCount(true);
    ASSERT_GE(pages, 60);
    const std::vector<std::int32_t> starts = ParagraphStarts(Text());
    const auto [action, speech, cue] = PlacesOfTheRoad(Text(), start, pages);
    ASSERT_LT(action, starts.size());
    ASSERT_LT(speech, starts.size());
    ASSERT_LT(cue + 2, start.size());
    EXPECT_TRUE(EditsKeepTheFreshPages(start, {{kBackSpace, starts[action], 4},
                                               {kPaste, starts[speech], 3, starts[cue]},
                                               {kUndos, 0, 1},
                                               {kRedos, 0, 1}}));
}

// The same road on a script made as the program makes a new one, from the
// shipped template with its elements, fonts and page layout: the generated
// 120-page script takes about 120 pages, so page 99's action and page 56's
// speech are those a writer finds there. Each step, its undo and its redo
// give the lines and pages of the same paragraphs put afresh into another
// script of the template.
TEST_F(EditsStayTrueTest, ADeletionLateThenASpeechPastedEarlierOnTheShippedTemplate)
{
    struct Road
    {
        Road() { OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>()); }
        ~Road() { OVXMLDocumentRoad::Install(nullptr); }
    } road;
    const auto fromTemplate = [](const ScreenplayParagraphs& paragraphs) {
        auto document = std::make_unique<OVSPDocument>(nullptr);
        EXPECT_TRUE(document->OpenXMLFile(OVFile(
            OVFileSpec(ORVANE_SHIPPED_RESOURCES_DIR "/Data/Templates/Scripts/Screenplay.ovxt"))));
        OVScript& script = *document->GetScript();
        SetParagraphs(script, paragraphs);
        script.RebuildScenes();
        script.GetText()->SetPageView();
        static_cast<OVUndoMgr&>(*document).Clear();
        return document;
    };
    const ScreenplayParagraphs start =
        FountainParagraphs(ORVANE_TEST_FIXTURES_DIR "/scripts/generated-120-pages.fountain");
    const std::unique_ptr<OVSPDocument> live = fromTemplate(start);
    OVScript& script = *live->GetScript();
    OVSPText& text = *script.GetText();
    ASSERT_EQ(script.GetElementList().GetAction()->GetName(), "Action");
    const std::int32_t pages = text.GetPageCount(true);
    ASSERT_GE(pages, 110);

    const std::vector<std::int32_t> starts = ParagraphStarts(text);
    const auto [action, speech, cue] = PlacesOfTheRoad(text, start, 120);
    ASSERT_LT(action, starts.size());
    ASSERT_LT(speech, starts.size());
    ASSERT_LT(cue + 2, start.size());

    const auto keepsTheFreshPages = [&](const char* step) {
        script.RebuildScenes();
        const Pages laid = LaidPagesOf(text);
        const Pages fresh = LaidPagesOf(*fromTemplate(ParagraphsOf(script))->GetSPText());
        EXPECT_EQ(laid, fresh) << "after " << step << ": " << Difference(laid, fresh);
    };
    text.SetSelection(OVRangeSpec(starts[action], starts[action] + 4), false);
    OVKeyEvent backSpace{OVKey(kBackspaceKeyId)};
    text.KeyDown(backSpace);
    keepsTheFreshPages("four characters taken out on page 99");
    {
        const std::unique_ptr<OVQuireText> copy =
            text.CopyRange(OVRangeSpec(starts[cue], starts[cue + 3]));
        text.SetSelection(OVRangeSpec(starts[speech], starts[speech]), false);
        StUndoGroup group(&text, kUndoPasteScenes);
        text.InsertQuireText(copy.get(), OVRangeSpec(starts[speech], starts[speech]));
    }
    keepsTheFreshPages("a speech pasted on page 56");
    // Where the writer saw a line end early: the line that runs on past the
    // question stands on page 101.
    const std::string after = text.GetText(OVRangeSpec(0, text.GetLength()), false, false);
    const auto runsOn = static_cast<std::int32_t>(after.find(
        "did? I've got twenty minutes before", static_cast<std::size_t>(starts[action])));
    EXPECT_EQ(text.GetPageOfOffset(OVTextPosition(runsOn), true), 100);
    OVUndoMgr& undo = *live;
    undo.Undo();
    keepsTheFreshPages("undo of the paste");
    undo.Redo();
    keepsTheFreshPages("redo of the paste");
}

// What a writer does to a script that no walk draws: the whole script
// taken out and given back, a paste of 2 MB, 200 Undos and Redos in a row
// after a run of edits, and edits made while the layout steps that follow
// an open have not yet reached the end. Apart from the walks, as the 2 MB
// take a while to lay out.
class EditsStayTrueBadInputTest : public EditsStayTrueTest
{
};

TEST_F(EditsStayTrueBadInputTest, BadInputKeepsTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const auto length = static_cast<std::int32_t>(Text().GetLength());
    std::vector<Edit> manyEdits;
    for (std::int32_t i = 0; i < 40; ++i) {
        const std::int32_t at = length * i / 40;
        manyEdits.push_back(i % 4 == 0   ? Edit{kReturn, at}
                            : i % 4 == 1 ? Edit{kType, at, i % 5}
                            : i % 4 == 2 ? Edit{kBackSpace, at, 40 + i * 7}
                                         : Edit{kElement, at, OVElement::kActionType});
    }
    std::vector<Edit> undone = manyEdits;
    undone.push_back({kUndos, 0, 200});
    std::vector<Edit> redone = undone;
    redone.push_back({kRedos, 0, 200});
    struct Row
    {
        const char* mName;
        std::vector<Edit> mEdits;
        // Whether only the last step is checked (the others are too many,
        // or too large, to lay out afresh after each).
        bool mLastOnly;
    };
    const std::vector<Row> rows = {
        {"the whole script deleted, undone, redone and undone",
         {{kBackSpace, 0, length}, {kUndos, 0, 1}, {kRedos, 0, 1}, {kUndos, 0, 1}},
         false},
        {"200 Undos in a row", undone, true},
        {"then 200 Redos", redone, true},
        {"BackSpace late in the script while the layout steps run",
         {{kOpen, 0, 200}, {kBackSpace, length * 3 / 4, 300}},
         false},
        {"a paste early and a Return late while the layout steps run",
         {{kOpen, 0, 200}, {kPaste, length / 10, 3, length / 2}, {kReturn, length * 9 / 10}},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mName);
        mOpensLeftToLayOut = 0;
        EXPECT_TRUE(EditsKeepTheFreshPages(start, row.mEdits, row.mLastOnly));
        if (row.mEdits.front().mKind == kOpen) {
            EXPECT_EQ(mOpensLeftToLayOut, 1) << "the open laid out the whole script at once";
        }
    }
}

// Apart from the other bad input, as 2 MB take a while to lay out: ctest runs
// the two side by side.
TEST_F(EditsStayTrueBadInputTest, APasteOfTwoMegabytesKeepsTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const auto length = static_cast<std::int32_t>(Text().GetLength());
    EXPECT_TRUE(EditsKeepTheFreshPages(start, {{kPasteBytes, length / 2, 2 << 20}}, true));
}

// The shortest run the seeded walks found failing: an action paragraph
// away from the caret made a parenthetical and the change undone kept the
// parenthetical's line ends (68 characters where the action's hold 85),
// since the formats put back were laid out again only over the selection.
TEST_F(EditsStayTrueTest, AnElementChangeUndoneGivesTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    EXPECT_TRUE(EditsKeepTheFreshPages(
        start, {{kElement, 29164, OVElement::kParentheticalType}, {kUndos, 0, 1}}));
}

// Scripts that keep (MORE) and (CONT'D): a speech's last line before a page
// foot goes overleaf when the paragraph after it goes on the speech (no line
// would be left for MORE), so its place hangs on the next paragraph's
// element, and the page-break rules read across the engine's block ends.
class EditsStayTrueElementsTest : public EditsStayTrueTest
{
protected:
    EditsStayTrueElementsTest() { KeepMoreAndContinued(); }

    // Runs on the 25-page script, each as its blocks fall or with block
    // ends forced at page feet, each leaving the pages of a fresh layout.
    using Runs = std::vector<std::pair<bool, std::vector<Edit>>>;
    void ExpectRunsKeepTheFreshPages(const Runs& runs)
    {
        const ScreenplayParagraphs start = ScriptOfPages(25);
        const std::vector<std::int32_t> atPageFeet = BlockEndsAtPageFeet();
        for (const auto& [forced, edits] : runs) {
            mForcedBlockEnds = forced ? atPageFeet : std::vector<std::int32_t>{};
            EXPECT_TRUE(EditsKeepTheFreshPages(start, edits))
                << (forced ? "forced" : "as they fall");
        }
    }

    // A walk of element changes among typing: a paragraph given any
    // element, one changed earlier given back the element it had, or keys
    // typed into a paragraph.
    std::function<Edit(std::mt19937&)> ElementWalk()
    {
        struct Changed
        {
            std::int32_t mAt;
            int mElement;
        };
        struct Walk
        {
            std::vector<Changed> mChanged;
            // The step before and the text's length before it.
            std::int32_t mAt = -1;
            std::int32_t mLength = 0;
        };
        auto walk = std::make_shared<Walk>();
        return [this, walk](std::mt19937& random) {
            static const int kElements[] = {
                OVElement::kActionType,       OVElement::kCharacterType,
                OVElement::kDialogueType,     OVElement::kParentheticalType,
                OVElement::kSceneHeadingType, OVElement::kTransitionType,
                OVElement::kGeneralType,      OVElement::kShotType};
            const std::int32_t length = Text().GetLength();
            // Text typed before a changed paragraph moved it on.
            for (Changed& changed : walk->mChanged)
                if (walk->mAt >= 0 && changed.mAt > walk->mAt)
                    changed.mAt += length - walk->mLength;
            walk->mLength = length;
            const std::uint32_t pick = random() % 10;
            Edit edit{kElement};
            if (pick < 3 && !walk->mChanged.empty()) {
                const std::size_t i = random() % walk->mChanged.size();
                const Changed back = walk->mChanged[i];
                walk->mChanged.erase(walk->mChanged.begin() + static_cast<std::ptrdiff_t>(i));
                edit.mAt = Text().GetParagraphRange(std::clamp(back.mAt, 0, length - 1)).mStart;
                edit.mSize = back.mElement;
            } else if (pick < 7) {
                edit.mAt = std::max(0, ParagraphStartAt(random));
                edit.mSize = kElements[random() % std::size(kElements)];
                walk->mChanged.push_back({edit.mAt, mScript->GetElementTypeAt(edit.mAt)});
            } else {
                const std::int32_t at = std::max(0, ParagraphStartAt(random));
                const std::int32_t into = static_cast<std::int32_t>(
                    random() % std::max(1, Text().GetParagraphRange(at).mEnd - at));
                edit = {kType, at + into, static_cast<std::int32_t>(random() % 5)};
            }
            walk->mAt = edit.mAt;
            return edit;
        };
    }
};

// Runs found failing, cut down to their fewest steps.
TEST_F(EditsStayTrueElementsTest, RunsOfElementChangesGiveTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const std::vector<std::int32_t> atPageFeet = BlockEndsAtPageFeet();
    struct Run
    {
        const char* mName;
        // Whether the blocks end at page feet (BlockEndsAtPageFeet).
        bool mForced;
        std::vector<Edit> mEdits;
    };
    const std::vector<Run> runs = {
        // The (beat) after a speech made Action and a parenthetical again:
        // the engine placed the lines again from the (beat) on, which opened
        // page 5, and left the speech's last line at the foot of page 4 with
        // no line for MORE under it; a fresh layout sends it overleaf, and
        // the rules then start page 5 at 9045.
        {"a parenthetical after a speech made Action and back",
         false,
         {{kElement, 9188, OVElement::kActionType},
          {kElement, 9188, OVElement::kParentheticalType}}},
        // A cue that opens a block went overleaf with its speech to open
        // page 8; the speech made a cue, a fresh layout leaves the first cue
        // at the foot of page 7, but the page start, at the block's first
        // line, was never placed again: its line before is the block
        // before's.
        {"the speech of a cue that opens a block made a cue",
         true,
         {{kElement, 15939, OVElement::kCharacterType}}},
        // The same with a speech made a scene heading: page 12 started at
        // the cue, 6 characters early.
        {"the speech of a cue that opens a block made a heading",
         true,
         {{kElement, 24981, OVElement::kSceneHeadingType}}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.mName);
        mForcedBlockEnds = run.mForced ? atPageFeet : std::vector<std::int32_t>{};
        EXPECT_TRUE(EditsKeepTheFreshPages(start, run.mEdits));
    }
}

// Runs the element walk found that left a line ending early at a sentence
// end (a split the rules made before the break moved).
TEST_F(EditsStayTrueElementsTest, RunsThatLeaveALineEndingAtASentenceEnd)
{
    ExpectRunsKeepTheFreshPages(
        {{false, {{kType, 26451, 0}, {kElement, 15410, OVElement::kShotType}}},
         {false,
          {{kType, 8770, 4},
           {kElement, 35979, OVElement::kDialogueType},
           {kElement, 23217, OVElement::kShotType},
           {kElement, 5185, OVElement::kSceneHeadingType}}},
         {true,
          {{kType, 31757, 2},
           {kElement, 25522, OVElement::kDialogueType},
           {kElement, 21153, OVElement::kCharacterType}}},
         // Keys typed two lines below a split at a page foot: the line
         // that ends at the split stood, the lines after it fell onto
         // its page, and the rules split again after it, at every other
         // key.
         {false,
          {{kElement, 27308, OVElement::kTransitionType},
           {kElement, 21782, OVElement::kShotType},
           {kType, 34431, 4}}},
         {true, {{kElement, 21782, OVElement::kShotType}, {kType, 13533, 4}, {kType, 34431, 4}}}});
}

// Runs a longer element walk found, with block ends forced at page feet,
// still leaving other pages than a fresh layout (a page starting early or
// late, a sentence split missing, a page too many), cut to their fewest
// steps; not yet run by default (its run as blocks fall passes, below). In the
// speech made a parenthetical and a speech again, page 6 is left opening
// in the block before the speech's (at 11101): the rules of the speech's
// block read that block's last lines only where they share the page of its
// own first line, never the break that opens that page.
TEST_F(EditsStayTrueElementsTest, DISABLED_RunsOfALongerWalkGiveTheFreshPages)
{
    ExpectRunsKeepTheFreshPages({{true,
                                  {{kElement, 22706, OVElement::kDialogueType},
                                   {kElement, 53315, OVElement::kGeneralType},
                                   {kElement, 4740, OVElement::kShotType}}},
                                 {true,
                                  {{kElement, 11141, OVElement::kParentheticalType},
                                   {kElement, 11141, OVElement::kDialogueType}}},
                                 {true,
                                  {{kType, 20169, 2},
                                   {kType, 34689, 2},
                                   {kElement, 32266, OVElement::kDialogueType},
                                   {kType, 2496, 1},
                                   {kElement, 36614, OVElement::kTransitionType}}},
                                 {true,
                                  {{kElement, 40685, OVElement::kTransitionType},
                                   {kElement, 20130, OVElement::kShotType},
                                   {kElement, 40685, OVElement::kDialogueType},
                                   {kElement, 20130, OVElement::kDialogueType},
                                   {kElement, 47519, OVElement::kDialogueType},
                                   {kType, 33024, 3},
                                   {kElement, 43179, OVElement::kTransitionType},
                                   {kElement, 26955, OVElement::kCharacterType},
                                   {kElement, 47520, OVElement::kDialogueType},
                                   {kElement, 26955, OVElement::kDialogueType},
                                   {kElement, 37679, OVElement::kGeneralType},
                                   {kElement, 43179, OVElement::kActionType}}}});
}

// Runs a longer element walk found leaving a page opening a line early: a
// speech made a parenthetical of six lines under a cue and a short
// parenthetical, at the top of the page after a scene heading. The rules
// sent the cue over from the first of the five lines they read above the
// break, leaving the heading above it to end the page; any later edit on
// the next page examined the break where it stood, with the heading in
// view, and sent the heading over too.
TEST_F(EditsStayTrueElementsTest, ALongerWalkAsBlocksFallGivesTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    for (const std::vector<Edit>& edits : std::vector<std::vector<Edit>>{
             {{kElement, 11502, OVElement::kTransitionType},
              {kElement, 2421, OVElement::kGeneralType},
              {kElement, 2421, OVElement::kDialogueType},
              {kElement, 45414, OVElement::kShotType},
              {kElement, 41807, OVElement::kSceneHeadingType},
              {kElement, 11120, OVElement::kParentheticalType},
              {kElement, 30564, OVElement::kParentheticalType},
              {kElement, 45414, OVElement::kDialogueType},
              {kElement, 41807, OVElement::kParentheticalType},
              {kElement, 36425, OVElement::kSceneHeadingType},
              {kElement, 11502, OVElement::kCharacterType}},
             {{kElement, 11120, OVElement::kParentheticalType}, {kType, 12000, 1}}})
        EXPECT_TRUE(EditsKeepTheFreshPages(start, edits)) << edits.size() << " steps";
}

// A fresh layout whose blocks end at page feet gives the pages of one whose
// blocks fall where they do: the rules of a break read the same lines
// wherever the blocks end, and a break weighed by the passes of both blocks
// around a block end must get the same answer from each. On the script and
// after runs that made a paragraph near a page foot a transition, each laid
// out afresh with the block ends at its own page feet.
TEST_F(EditsStayTrueElementsTest, BlockEndsAtPageFeetLeaveTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    for (const std::vector<Edit>& edits :
         std::vector<std::vector<Edit>>{{},
                                        {{kElement, 43007, OVElement::kTransitionType}},
                                        {{kElement, 14440, OVElement::kDialogueType},
                                         {kElement, 42968, OVElement::kTransitionType}},
                                        {{kElement, 20130, OVElement::kDialogueType},
                                         {kElement, 29186, OVElement::kTransitionType}},
                                        {{kElement, 11141, OVElement::kParentheticalType},
                                         {kElement, 11141, OVElement::kDialogueType}}}) {
        mForcedBlockEnds.clear();
        Start(start);
        for (const Edit& edit : edits)
            Apply(edit);
        const ScreenplayParagraphs paragraphs = Paragraphs();
        mForcedBlockEnds = BlockEndsAtPageFeet();
        Start(paragraphs);
        const std::vector<std::int32_t> ends = BlockEnds();
        for (const std::int32_t end : mForcedBlockEnds)
            ASSERT_TRUE(std::find(ends.begin(), ends.end(), end) != ends.end())
                << "no block end at " << end;
        const Pages laid = LaidPagesOf(Text());
        const Pages& fresh = Fresh(paragraphs);
        EXPECT_TRUE(laid == fresh) << edits.size() << " edits: " << Difference(laid, fresh);
    }
    mForcedBlockEnds.clear();
}

// Seeded walks of element changes among typing on the 25-page script, as
// its blocks fall and with block ends forced at page feet;
// ORVANE_WALK_SEEDS sets how many.
TEST_F(EditsStayTrueElementsTest, SeededElementChangesKeepTheFreshPages)
{
    const ScreenplayParagraphs start = ScriptOfPages(25);
    const std::vector<std::int32_t> atPageFeet = BlockEndsAtPageFeet();
    ASSERT_GT(atPageFeet.size(), 10u);
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "block ends forced at page feet" : "blocks as they fall");
        mForcedBlockEnds = forced ? atPageFeet : std::vector<std::int32_t>{};
        Start(start);
        if (forced) {
            const std::vector<std::int32_t> ends = BlockEnds();
            for (const std::int32_t end : atPageFeet)
                ASSERT_TRUE(std::find(ends.begin(), ends.end(), end) != ends.end())
                    << "no block end at " << end;
        }
        const auto [first, runs] = SeedsToWalk(26000u, 2);
        for (std::uint32_t run = 0; run < runs; ++run)
            EXPECT_TRUE(RunKeepsTheFreshPages(start, first + run, ElementWalk()));
    }
}

} // namespace edits_keep_the_script_pages
