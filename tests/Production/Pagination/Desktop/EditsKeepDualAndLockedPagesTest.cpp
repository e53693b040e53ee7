#include "GeneratedScreenplay.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVLockedPageMgr.h"
#include "OVScene.h"
#include "OVToggleDualDialogueCommand.h"
#include "OVUndoMgr.h"
#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"
#include "ScreenplayPaginationSupport.h"
#include "ScriptUndoObjects.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace edits_keep_dual_and_locked_pages {

// What a writer sees of the pages: where each page starts, and where each
// line ends and stands.
struct LaidPages
{
    std::vector<std::int32_t> mStarts;
    std::vector<std::int32_t> mLineEnds;
    std::vector<std::int32_t> mLineTops;
    // The engine's blocks' bounds, by which a page finds the lines it draws.
    std::vector<std::int32_t> mBlockBounds;
    bool operator==(const LaidPages&) const = default;
};

LaidPages LaidPagesOf(OVSPText& text)
{
    LaidPages pages;
    const std::int32_t count = text.GetPageCount(true);
    for (std::int32_t page = 0; page < count; ++page)
        pages.mStarts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
    for (std::int32_t at = 0; at < text.GetLength();) {
        pages.mLineTops.push_back(text.GetLineRect(false, false, OVTextPosition(at)).mY);
        at = std::max(text.GetLineRange(at).mEnd, at + 1);
        pages.mLineEnds.push_back(at);
    }
    StLockedDocument d(text.GetQuireRef());
    const auto* blocks =
        reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
    for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i)
        for (const std::int32_t value :
             {blocks[i].start, blocks[i].bounds.top, blocks[i].bounds.bottom})
            pages.mBlockBounds.push_back(value);
    return pages;
}

// Blocks whose bounds are not the union of their lines' rects.
std::string BoundsApartFromLines(OVSPText& text)
{
    std::string said;
    StLockedDocument d(text.GetQuireRef());
    const auto* blocks =
        reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
    for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i) {
        const quire_text_block& block = blocks[i];
        if (!(block.flags & kQuireBlockBuilt) ||
            (block.flags & (kQuireBlockRebuild | kQuireBlockMove)) || !block.lines)
            continue;
        const auto* pieces =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(block.lines));
        std::int32_t top = INT32_MAX;
        std::int32_t bottom = INT32_MIN;
        for (std::int32_t n = 0; pieces[n].flags != kQuirePieceTerminator; ++n) {
            top = std::min(top, pieces[n].rect.top);
            bottom = std::max(bottom, pieces[n].rect.bottom);
        }
        if (top != INT32_MAX && (top != block.bounds.top || bottom != block.bounds.bottom))
            said += " block " + std::to_string(i) + " at " + std::to_string(block.start) +
                    ": bounds " + std::to_string(block.bounds.top) + "-" +
                    std::to_string(block.bounds.bottom) + ", lines " + std::to_string(top) + "-" +
                    std::to_string(bottom) + " flags " + std::to_string(block.flags) + ";";
    }
    return said;
}

// The first place where two layouts part, for the failure message.
std::string Parting(const LaidPages& laid, const LaidPages& fresh)
{
    std::string said = std::to_string(laid.mStarts.size()) + " pages, fresh " +
                       std::to_string(fresh.mStarts.size());
    const auto first = [&said](const char* what, const std::vector<std::int32_t>& a,
                               const std::vector<std::int32_t>& b) {
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                said += std::string("; ") + what + " " + std::to_string(i + 1) + ": " +
                        std::to_string(a[i]) + ", fresh " + std::to_string(b[i]);
                return;
            }
    };
    first("page start", laid.mStarts, fresh.mStarts);
    first("line end", laid.mLineEnds, fresh.mLineEnds);
    first("line top", laid.mLineTops, fresh.mLineTops);
    first("block start, top or bottom", laid.mBlockBounds, fresh.mBlockBounds);
    return said;
}

// A script with an undo history as a script window keeps one, on the
// engine with the program's page-break hooks, edited as a writer edits it:
// new scenes typed, speeches made dual dialogues, pages locked. After every
// step the pages the edits left must be those of the same text laid out
// again from its start.
class EditsKeepDualAndLockedPagesTest : public ScreenplayPaginationTest
{
protected:
    EditsKeepDualAndLockedPagesTest()
    {
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        NewScript();
    }
    ~EditsKeepDualAndLockedPagesTest() override
    {
        mScript.reset();
        OVScript::SetUndoObjectFactory(nullptr);
    }

    // An empty script whose text keeps its undo history in mUndo.
    void NewScript()
    {
        mScript.reset();
        mUndo.Clear();
        mScript = std::make_unique<OVScript>(&mUndo);
        AddStandardElements(*mScript);
        Text().SetPageView();
        Text().GetHeaderMgr().SetDrawHeader(false);
        Text().GetHeaderMgr().SetDrawFooter(false);
    }

    // A new script of the generated scenes, as many as make at least the
    // pages.
    void StartWithPages(int pages)
    {
        NewScript();
        for (int scenes = pages * 3; Text().GetPageCount(true) < pages; scenes += 1 + scenes / 20) {
            Set(GeneratedScreenplay(scenes));
            mScript->RebuildScenes();
            mUndo.Clear();
        }
    }

    ::testing::AssertionResult KeepsTheRelaidPages()
    {
        const LaidPages laid = LaidPagesOf(Text());
        mApart = BoundsApartFromLines(Text());
        Text().InvalidateRange(OVDocumentRangeSpec());
        const LaidPages relaid = LaidPagesOf(Text());
        if (laid == relaid)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Parting(laid, relaid) << " [" << mApart << "]";
    }

    void Key(const OVKey& key) const
    {
        OVKeyEvent event(key);
        Text().KeyDown(event);
    }

    // The paragraphs typed at the offset, each ended with Return and given
    // its element as the writer gives it; answers the first's offset.
    std::int32_t TypeParagraphs(std::int32_t at,
                                const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        Text().SetSelection(OVRangeSpec(at, at), false);
        for (const auto& [type, words] : paragraphs) {
            const std::int32_t start = Text().GetSelection().mStart;
            for (const char letter : words)
                Key(OVKey(std::string(1, letter)));
            Key(OVKey(OVKey::kEnterKey));
            {
                StUndoGroup group(&Text(), OVSPText::kUndoChangeElement);
                mScript->SetElementType(type, OVRangeSpec(start, start), true);
            }
            const std::int32_t next = Text().GetSelection().mStart;
            Text().SetSelection(OVRangeSpec(next, next), false);
        }
        return at;
    }

    // Format > Dual Dialogue on the four paragraphs from the offset.
    void MakeDualDialogue(std::int32_t at)
    {
        std::int32_t end = at;
        for (int i = 0; i < 4; ++i)
            end = Text().GetParagraphRange(end).mEnd;
        Text().SetSelection(OVRangeSpec(at, end - 1), false);
        OVToggleDualDialogueCommand(&Text()).Execute();
    }

    // A new scene with a dual dialogue, typed at the offset.
    void TypeSceneWithDualDialogue(std::int32_t at, int number)
    {
        const std::string n = std::to_string(number);
        TypeParagraphs(at, {{OVElement::kSceneHeadingType, "INT. HALL " + n + " - DAY"},
                            {OVElement::kActionType, "They both talk at once."}});
        const std::int32_t cue = Text().GetSelection().mStart;
        TypeParagraphs(cue, {{OVElement::kCharacterType, "ANNA"},
                             {OVElement::kDialogueType, "I said it first, and I said it twice."},
                             {OVElement::kCharacterType, "BEN"},
                             {OVElement::kDialogueType, "You said nothing of the kind."}});
        mScript->RebuildScenes();
        MakeDualDialogue(cue);
    }

    std::int32_t SceneStartOnPage(int page)
    {
        mScript->RebuildScenes();
        const std::int32_t from = PageStart(page);
        for (int i = 0; i < mScript->GetSceneCount(); ++i)
            if (mScript->GetScene(i).GetRange().mStart >= from)
                return mScript->GetScene(i).GetRange().mStart;
        return Text().GetLength();
    }

    // A cue followed by a speech, a cue and a speech from the offset on; -1
    // where there are none.
    std::int32_t FourSpeechParagraphsFrom(std::int32_t from) const
    {
        const std::vector<int> types = Types(*mScript);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        for (std::size_t i = 0; i + 3 < types.size(); ++i)
            if (starts[i] >= from && types[i] == OVElement::kCharacterType &&
                types[i + 1] == OVElement::kDialogueType &&
                types[i + 2] == OVElement::kCharacterType &&
                types[i + 3] == OVElement::kDialogueType)
                return starts[i];
        return -1;
    }

    OVUndoMgr mUndo;
    // What the blocks' bounds hold against their lines, for a failure.
    std::string mApart;
};

// The roads a writer takes, each checked after every step: new scenes with
// dual dialogues, speeches already in the script made one, and paragraphs
// typed once the pages were locked (A and B pages).
struct DualAndLockedRoad
{
    const char* mName;
    bool mLocked;
    std::vector<std::function<void()>> mSteps;
};

TEST_F(EditsKeepDualAndLockedPagesTest, RoadsWithDualDialoguesAndLockedPages)
{
    const auto sceneOnPage = [this](int page, int number) {
        return [this, page, number] { TypeSceneWithDualDialogue(SceneStartOnPage(page), number); };
    };
    const std::vector<DualAndLockedRoad> roads{
        {"two new scenes, each with a dual dialogue",
         false,
         {sceneOnPage(14, 1), sceneOnPage(15, 2)}},
        // Seeds 28000 and 29002 of the walks: speeches of the script made a
        // dual dialogue, without and with locked pages.
        {"the speeches from 50576 made a dual dialogue", false, {[this] {
             MakeDualDialogue(FourSpeechParagraphsFrom(50576));
         }}},
        {"the speeches from 52293 of locked pages made a dual dialogue", true, {[this] {
             MakeDualDialogue(FourSpeechParagraphsFrom(52293));
         }}},
        {"a new scene with a dual dialogue on locked pages", true, {sceneOnPage(19, 1)}},
        // Seed 29007 of the walk on locked pages: one line typed.
        {"a line typed at the paragraph at 20130 of locked pages", true, {[this] {
             TypeParagraphs(20130, {{OVElement::kActionType, "A short line."}});
         }}},
        {"six short paragraphs typed on page 3 of locked pages", true, {[this] {
             TypeParagraphs(SceneStartOnPage(2), {{OVElement::kActionType, "One."},
                                                  {OVElement::kActionType, "Two."},
                                                  {OVElement::kActionType, "Three."},
                                                  {OVElement::kActionType, "Four."},
                                                  {OVElement::kActionType, "Five."},
                                                  {OVElement::kActionType, "Six."}});
         }}},
    };
    for (const DualAndLockedRoad& road : roads) {
        SCOPED_TRACE(road.mName);
        StartWithPages(28);
        if (road.mLocked)
            Text().GetTextData().mLockedPageMgr.LockPages();
        ASSERT_TRUE(KeepsTheRelaidPages());
        for (std::size_t step = 0; step < road.mSteps.size(); ++step) {
            road.mSteps[step]();
            mScript->RebuildScenes();
            EXPECT_TRUE(KeepsTheRelaidPages()) << "after step " << step + 1;
        }
    }
}

// Seeded runs of a writer's steps (a scene with a dual dialogue typed, an
// existing pair of speeches made one, text typed, a selection taken out,
// undo and redo), the pages laid out only as far as the caret after each
// step as the window does, and checked against the text laid out again
// after every step.
class EditsKeepDualAndLockedPagesWalk : public EditsKeepDualAndLockedPagesTest
{
protected:
    std::int32_t RandomParagraph(std::mt19937& random) const
    {
        const std::int32_t length = Text().GetLength();
        return Text().GetParagraphRange(static_cast<std::int32_t>(random() % (length - 1))).mStart;
    }

    std::string Step(std::mt19937& random, int number)
    {
        const std::int32_t at = RandomParagraph(random);
        switch (random() % 6) {
        case 0:
            TypeSceneWithDualDialogue(at, number);
            return "a scene with a dual dialogue typed at " + std::to_string(at);
        case 1: {
            const std::int32_t cue = FourSpeechParagraphsFrom(at);
            if (cue < 0)
                return "no speeches to make a dual dialogue of";
            MakeDualDialogue(cue);
            return "the speeches at " + std::to_string(cue) + " made a dual dialogue";
        }
        case 2:
            TypeParagraphs(at, {{OVElement::kActionType, "A short line."}});
            return "a line typed at " + std::to_string(at);
        case 3: {
            const std::int32_t end =
                std::min(Text().GetLength(), at + 1 + static_cast<std::int32_t>(random() % 900));
            Text().SetSelection(OVRangeSpec(at, end), false);
            Key(OVKey(kBackspaceKey));
            return "BackSpace over " + std::to_string(at) + "-" + std::to_string(end);
        }
        case 4:
            if (mUndo.CanUndo())
                mUndo.Undo();
            return "undo";
        default:
            if (mUndo.CanRedo())
                mUndo.Redo();
            return "redo";
        }
    }

    void Walk(std::uint32_t seed, bool locked)
    {
        StartWithPages(28);
        if (locked) {
            Text().GetTextData().mLockedPageMgr.LockPages();
            Text().GetPageCount(true);
        }
        std::mt19937 random(seed);
        std::string done;
        const int steps = FromEnvironment("ORVANE_WALK_STEPS", 12);
        for (int step = 0; step < steps; ++step) {
            done += (done.empty() ? "" : ", ") + Step(random, step);
            mScript->RebuildScenes();
            // The window lays out what it shows, around the caret.
            Text().LayOutTo(OVTextPosition(Text().GetSelection().mEnd));
            const ::testing::AssertionResult kept = KeepsTheRelaidPages();
            if (!kept) {
                ADD_FAILURE() << "seed " << seed << ", step " << step + 1 << " of " << done << ": "
                              << kept.message();
                return;
            }
        }
    }

    // ORVANE_WALK_STEPS and ORVANE_WALK_RUNS make the walks longer or more.
    static int FromEnvironment(const char* name, int fallback)
    {
        if (const char* value = std::getenv(name))
            return std::max(1, std::atoi(value));
        return fallback;
    }

    // The seeds' runs, each from a new script.
    void Walks(std::uint32_t firstSeed, bool locked)
    {
        const int runs = FromEnvironment("ORVANE_WALK_RUNS", 2);
        for (int run = 0; run < runs; ++run)
            Walk(firstSeed + static_cast<std::uint32_t>(run), locked);
    }

    static constexpr int kBackspaceKey = 0x20005;
};

TEST_F(EditsKeepDualAndLockedPagesWalk, SeededRunsWithDualDialogues)
{
    Walks(28000u, false);
}

TEST_F(EditsKeepDualAndLockedPagesWalk, SeededRunsOnLockedPages)
{
    Walks(29000u, true);
}

} // namespace edits_keep_dual_and_locked_pages
