#include "ScriptPageBreakHooks.h"

#include "KeepTogetherRules.h"
#include "OVElement.h"
#include "OVLockedPageMgr.h"
#include "OVPageRun.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScriptPageBreakHooks.h"
#include "OVTextPosition.h"
#include "OVWrapperCast.h"
#include "PageBreakLayout.h"
#include "PageBreakWindow.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "SentenceEnd.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The rules' window and the two lists a pass of the rules fills: the breaks
// the rules forced or the splits they made, and the offsets at which a split
// ends a line. A nested pass (a block laid out again with its splits) reads
// them and leaves them as they are; a look into the next block runs no rules.
struct ScriptPageBreakState
{
    PageBreakWindow mWindow;
    std::vector<int> mRuleBreaks;
    std::vector<int> mLineSplits;
};

ScriptPageBreakState& PageBreakState()
{
    static ScriptPageBreakState state;
    return state;
}

// One call of the hook on one block. Each call keeps its own list of the
// locked page starts it forced: a look into the next block runs the hook
// for that block, whose locked starts must not take the place of these.
struct ScriptPageBreakPass
{
    OVSPText* mText;
    quire_document* mDocument;
    std::int32_t mBlockIndex;
    quire_change_record* mChange;
    std::int32_t mEnd;
    std::vector<std::int32_t> mLockedStarts;
    // The lowest offset from which a locked start placed the lines again.
    std::int32_t mFirstForced = -1;
    // The lines from this offset on stand where the last pass left them:
    // the engine placed lines again up to the hook's end only.
    std::int32_t mSettledFrom = 0;
    // The lines the engine placed again before the hook: [mBuiltFrom,
    // mBuiltTo).
    std::int32_t mBuiltFrom = 0;
    std::int32_t mBuiltTo = 0;
    // The furthest page start the pass has examined.
    std::int32_t mExaminedUpTo = -1;
    // Page starts met inside a paragraph whose line before ends at a
    // sentence: a split an earlier pass made may end that line.
    std::int32_t mStandingSplits = 0;
    // The pass examined every break to the block's end, rather than
    // stopping at lines an earlier pass settled (splits and all).
    bool mReachedEnd = false;
    // Whether a forced break places the lines after it only as far as the
    // rules read next, and the first line from which they still stand where
    // they stood before it (INT32_MAX: none).
    bool mPlacesByPages = false;
    std::int32_t mPlacedTo = INT32_MAX;
    // The lines from this offset on were placed by no build of this pass
    // (nor by the engine before it): they stand as the last pass left them.
    std::int32_t mUntouchedFrom = INT32_MAX;

    // A build of this pass placed the block's lines up to the offset.
    void Touched(std::int32_t to) { mUntouchedFrom = std::max(mUntouchedFrom, to); }

    quire_text_block& Block() const { return PageBreakBlockAt(mDocument, mBlockIndex); }
    OVLockedPageMgr& LockedPages() const { return mText->GetTextData().mLockedPageMgr; }
    bool IsPageStart(std::int32_t offset) const
    {
        return PageBreakWindow::IsPageStart(mDocument, mBlockIndex, offset);
    }
};

OVSPText* ScriptTextOf(quire_document_ref document)
{
    return CastByDynamicType<OVSPText>(OVQuireWrapper::FromDocument(document));
}

// The offset (in the bytes) is where a split at a sentence would end a
// line: only blanks lie between it and a mark that ends a sentence.
bool MayEndLineAtSentence(const std::uint8_t* bytes, std::int32_t length, std::int32_t offset)
{
    std::int32_t i = offset - 1;
    for (; i >= 0 && !IsSentenceGraphic(bytes[i]); --i)
        if (bytes[i] == '\r')
            return false;
    return i >= 0 && IsSentenceEnd(bytes, length, i);
}

// A line laid out earlier ends where a line measured there now would,
// unless the rules cut it: at a split (one this pass makes again is kept;
// one it has not made, or no longer makes, is measured again, so any line
// that ends where a sentence begins is), or at a locked page start, which a
// text with locked pages measures again throughout. A split this pass
// makes inside the line cuts it.
bool LineEndStands(const OVSPText& text, const quire_text_block& block, std::int32_t start,
                   std::int32_t end)
{
    if (text.GetTextData().mLockedPageMgr.HasLockedPages())
        return false;
    const std::int32_t from = block.start + start;
    const std::int32_t to = block.start + end;
    bool split = false;
    if (const std::vector<int>* splits = text.GetLineSplits())
        for (const int q : *splits) {
            if (from < q && q < to)
                return false;
            split = split || q == to;
        }
    const std::int32_t length = block.end - block.start;
    return split || end >= length ||
           !MayEndLineAtSentence(static_cast<const std::uint8_t*>(quire_memory_data(block.text)),
                                 length, end);
}

quire_line_end_test LineEndTestOf(const OVSPText& text)
{
    return [&text](const quire_text_block& block, std::int32_t start, std::int32_t end) {
        return LineEndStands(text, block, start, end);
    };
}

void LowerRefreshOffset(std::int32_t current, std::int32_t offset, OVSPText& text,
                        void (OVSPText::*set)(std::int32_t))
{
    if (current == -1 || offset < current)
        (text.*set)(offset);
    text.RequestDecorationRefresh();
}

void ForceLockedPageBreak(ScriptPageBreakPass& pass, std::int32_t offset)
{
    quire_document* d = pass.mDocument;
    if (PageBreakLaysOutPages(d)) {
        const std::int32_t line = PageBreakLineAtOrBefore(pass.Block(), offset);
        if (line >= 0 && PageBreakLineStartsPage(d, pass.mBlockIndex, line))
            return;
    }
    const std::int32_t blockStart = pass.Block().start;
    LowerRefreshOffset(pass.mText->GetLockedBreakRefreshFrom(), blockStart, *pass.mText,
                       &OVSPText::SetLockedBreakRefreshFrom);
    RepaginateBlockFrom(d, pass.mBlockIndex, offset);
    pass.Touched(INT32_MAX);
    LowerChangedOffset(pass.mChange, blockStart);
    pass.mSettledFrom = pass.Block().end;
    if (pass.mFirstForced == -1 || offset < pass.mFirstForced)
        pass.mFirstForced = offset;
}

void ApplyLockedPageBreaks(ScriptPageBreakPass& pass)
{
    OVLockedPageMgr& pages = pass.LockedPages();
    if (!pages.HasLockedPages())
        return;
    std::int32_t after = pass.Block().start - 1;
    for (;;) {
        const quire_text_block& block = pass.Block();
        const std::int32_t start =
            pages.FindNextLockedStart(after, OVRangeSpec(block.start, block.end));
        if (start == -1)
            return;
        pass.mLockedStarts.push_back(start);
        ForceLockedPageBreak(pass, start);
        after = start;
    }
}

void ForceLockedPageBreaksInRange(ScriptPageBreakPass& pass, std::int32_t from, std::int32_t end)
{
    if (!pass.LockedPages().HasLockedPages())
        return;
    for (const std::int32_t start : pass.mLockedStarts)
        if (from < start && start <= end && start <= pass.Block().end)
            ForceLockedPageBreak(pass, start);
}

// The lines a forced break left where they stood are placed as they fall:
// far enough for the rules' next look when pages, else to the block's end.
void PlaceLeftLines(ScriptPageBreakPass& pass, bool pages)
{
    if (pass.mPlacedTo == INT32_MAX)
        return;
    const quire_line_end_test ends = LineEndTestOf(*pass.mText);
    const std::int32_t from = pass.mPlacedTo;
    pass.mPlacedTo = INT32_MAX;
    if (pages) {
        std::int32_t placedTo = INT32_MAX;
        const std::int32_t standing = pass.mUntouchedFrom;
        const std::int32_t left = PlaceBlockPagesFrom(pass.mDocument, pass.mBlockIndex, from, ends,
                                                      {standing, &placedTo});
        if (left > from) {
            pass.mPlacedTo = left;
            pass.Touched(left);
            return;
        }
        if (left < 0) {
            // The lines from where the build kept them stand as the last
            // pass left them.
            if (placedTo >= standing && placedTo < pass.Block().end)
                pass.mSettledFrom = std::min(pass.mSettledFrom, placedTo);
            pass.Touched(placedTo);
            return;
        }
        PlaceBlockLinesFrom(pass.mDocument, pass.mBlockIndex, left, &ends);
    } else
        PlaceBlockLinesFrom(pass.mDocument, pass.mBlockIndex, from, &ends);
    pass.Touched(INT32_MAX);
}

void ForcePageBreakAt(ScriptPageBreakPass& pass, bool record, std::int32_t offset)
{
    const quire_text_block& block = pass.Block();
    if (offset < block.start || offset >= block.end)
        return;
    if (record)
        PageBreakState().mRuleBreaks.push_back(offset);
    const quire_line_end_test ends = LineEndTestOf(*pass.mText);
    // The rules look at the breaks in turn, and a forced break places every
    // line after it again: placed only as far as the next look reads, the
    // lines of a long block are not placed again at each of its breaks.
    std::int32_t settledFrom = pass.Block().end;
    if (pass.mPlacesByPages && offset <= pass.mPlacedTo) {
        std::int32_t placedTo = INT32_MAX;
        const std::int32_t standing = pass.mUntouchedFrom;
        const std::int32_t left = RepaginateBlockPagesFrom(pass.mDocument, pass.mBlockIndex, offset,
                                                           ends, {standing, &placedTo});
        pass.mPlacedTo = left < 0 ? INT32_MAX : left;
        // The build kept lines standing where they fall, from which no build
        // of this pass placed any: the last pass settled those.
        if (left < 0 && placedTo >= standing && placedTo < settledFrom)
            settledFrom = placedTo;
        pass.Touched(left < 0 ? placedTo : left);
    } else {
        if (offset > pass.mPlacedTo)
            PlaceLeftLines(pass, false);
        RepaginateBlockFrom(pass.mDocument, pass.mBlockIndex, offset, &ends);
        pass.mPlacedTo = INT32_MAX;
        pass.Touched(INT32_MAX);
    }
    LowerChangedOffset(pass.mChange, offset);
    pass.mSettledFrom = settledFrom;
    // The pages after the offset moved: locked pages start where they must
    // again.
    ForceLockedPageBreaksInRange(pass, offset, pass.mEnd);
}

void RelayoutWithLineSplits(ScriptPageBreakPass& pass, std::int32_t offset)
{
    OVSPText& text = *pass.mText;
    quire_document* d = pass.mDocument;
    text.SetLineSplits(&PageBreakState().mLineSplits);
    quire_text_block& block = pass.Block();
    const std::uint16_t flags = block.flags;
    block.flags |= kQuireBlockRebuild | kQuireBlockBuilt;
    // From the line before the one holding the offset: the split may let
    // its end move up.
    auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(block.lines));
    std::int32_t line = std::max(PageBreakLineAtOrBefore(block, offset), 0);
    for (std::int32_t i = line - 1; i >= 0; --i)
        if (pieces[i].flags & kQuirePieceLineStart) {
            line = i;
            break;
        }
    const std::int32_t from = block.start + pieces[line].start;
    for (std::int32_t i = line; pieces[i].flags != kQuirePieceTerminator; ++i)
        pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
    const quire_line_end_test ends = LineEndTestOf(text);
    quire_set_line_end_test(d, pass.mBlockIndex, &ends);
    try {
        quire_build_block_lines(d, &pass.Block(), nullptr, false);
    } catch (...) {
        quire_set_line_end_test(d, -1, nullptr);
        throw;
    }
    quire_set_line_end_test(d, -1, nullptr);
    pass.Block().flags = flags;
    text.SetLineSplits(nullptr);
    pass.Touched(INT32_MAX);
    LowerChangedOffset(pass.mChange, from);
    pass.mSettledFrom = pass.Block().end;
    // Every line from the split on was placed.
    pass.mPlacedTo = INT32_MAX;
}

void ReapplyRuleBreaks(ScriptPageBreakPass& pass)
{
    const std::vector<int> breaks = PageBreakState().mRuleBreaks;
    for (const int offset : breaks)
        if (!pass.IsPageStart(offset))
            ForcePageBreakAt(pass, false, offset);
}

bool IsSplittableType(int type)
{
    return type == PageBreakWindow::kDialogue || type == PageBreakWindow::kParenthetical ||
           type == PageBreakWindow::kAction;
}

// Moves the break at window line k back to the start of the sentence it
// cuts (a split: the line ends there), or to the paragraph's start when no
// sentence ends before it. out is the split offset, 0 for a paragraph move.
bool SplitAtSentenceEnd(ScriptPageBreakPass& pass, int k, std::int32_t& out)
{
    out = 0;
    PageBreakWindow& window = PageBreakState().mWindow;
    if (!pass.mText->GetBreakPagesAtSentenceEnd() || k < 1 || window.StartsParagraph(k))
        return false;
    const int type = window.GetElementType(k);
    if (!IsSplittableType(type) || window.GetElementType(k - 1) != type)
        return false;
    const std::int32_t brk = window.GetOffset(k);
    const quire_text_block& block = pass.Block();
    if (brk - 1 < block.start || brk - 1 >= block.end)
        return false;
    const std::int32_t length = block.end - block.start;
    // A locked page that starts inside the paragraph already breaks it: the
    // break never goes back to it or past it, which would only open an
    // extra page ahead of the locked one.
    std::int32_t lockedBefore = -1;
    for (const OVPageRun& run : pass.LockedPages().GetLockedPagesList())
        if (run.GetPosition() < brk && run.GetPosition() > lockedBefore)
            lockedBefore = run.GetPosition();
    std::int32_t target = -1;
    std::int32_t split = -1;
    {
        const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(block.text));
        std::int32_t i = brk - 1 - block.start;
        if (IsSentenceEnd(bytes, length, i)) {
            quire_unlock_memory(block.text);
            return false;
        }
        std::int32_t candidate = -1;
        for (;; --i) {
            if (lockedBefore > 0 && block.start + i < lockedBefore) {
                quire_unlock_memory(block.text);
                return false;
            }
            if (i < 0) {
                target = block.start;
                break;
            }
            const std::uint8_t c = bytes[i];
            if (c == '\r') {
                target = block.start + i + 1;
                break;
            }
            const bool mark = c == '!' || c == '.' || c == ';' || c == '?';
            if (mark && IsSentenceEnd(bytes, length, i)) {
                split = block.start + (candidate != -1 ? candidate : i + 1);
                break;
            }
            if (IsSentenceGraphic(c))
                candidate = i;
        }
        quire_unlock_memory(block.text);
    }
    if (split == 0)
        target = block.start;
    else if (split > 0) {
        if (pass.IsPageStart(split)) {
            out = split;
            return false;
        }
        LowerChangedOffset(pass.mChange, split - 1);
        PageBreakState().mRuleBreaks.push_back(split);
        PageBreakState().mLineSplits.push_back(split);
        RelayoutWithLineSplits(pass, split);
        out = split;
        return true;
    }
    if (target == 0 || pass.IsPageStart(target))
        return false;
    ForcePageBreakAt(pass, true, target);
    return true;
}

// A page start that a pass before this one placed stands where that pass's
// rules put it, and the rules can only move breaks on: when the lines around
// it have changed since, the rules must answer again for the lines as they
// fall without it (a cue sent overleaf because a scene heading followed its
// first line of speech stays overleaf after the heading became a
// parenthetical, where a fresh layout splits the speech). The lines from the
// one before the page start are placed again as they fall; answers whether
// they were.
bool ReleaseEarlierPageStart(ScriptPageBreakPass& pass, const PageBreakWindow& window,
                             std::int32_t start)
{
    // Lines the engine has just placed fall as they fall. Not so the line
    // before the first of them, which the engine left standing: whether it
    // goes overleaf to leave a line for MORE hangs on the element after it.
    if (pass.mBuiltFrom < start && start < pass.mBuiltTo)
        return false;
    std::int32_t first = -1;
    std::int32_t last = -1;
    for (int line = 0; line < PageBreakWindow::kLines; ++line) {
        const std::int32_t offset = window.GetOffset(line);
        if (offset < 0)
            continue;
        if (first < 0)
            first = offset;
        last = offset;
    }
    // The rules read the window's lines only; a page start in the next
    // block is that block's pass's.
    const std::int32_t blockStart = pass.Block().start;
    if (first < 0 || pass.mBuiltFrom > last || pass.mBuiltTo <= first || start < blockStart ||
        start >= pass.Block().end)
        return false;
    const quire_line_end_test ends = LineEndTestOf(*pass.mText);
    std::int32_t from = 0;
    if (start == blockStart) {
        // One at this block's start has its line before in the block
        // before: that line is placed again as it falls, then this block's
        // lines after it (locked pages keep the blocks' own passes).
        const std::int32_t before = PageBreakBlockBefore(pass.mDocument, pass.mBlockIndex);
        if (before < 0 || pass.LockedPages().HasLockedPages())
            return false;
        from = PlaceBlockLinesFrom(pass.mDocument, before, start - 1, &ends);
        PlaceBlockLinesFrom(pass.mDocument, pass.mBlockIndex, blockStart, &ends);
        pass.mPlacedTo = INT32_MAX;
        pass.Touched(INT32_MAX);
    } else if (pass.mPlacesByPages) {
        // As far as the rules read next: the rest of the block is placed
        // page by page as they go on, or stands where it falls.
        const quire_text_block& block = pass.Block();
        const auto* pieces =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(block.lines));
        from = block.start + pieces[std::max(PageBreakLineAtOrBefore(block, start - 1), 0)].start;
        std::int32_t placedTo = INT32_MAX;
        const std::int32_t left = PlaceBlockPagesFrom(pass.mDocument, pass.mBlockIndex, start - 1,
                                                      ends, {pass.mUntouchedFrom, &placedTo});
        pass.mPlacedTo = left < 0 ? INT32_MAX : left;
        pass.Touched(left < 0 ? placedTo : left);
    } else {
        from = PlaceBlockLinesFrom(pass.mDocument, pass.mBlockIndex, start - 1, &ends);
        pass.mPlacedTo = INT32_MAX;
        pass.Touched(INT32_MAX);
    }
    LowerChangedOffset(pass.mChange, from);
    pass.mSettledFrom = pass.Block().end;
    ForceLockedPageBreaksInRange(pass, from - 1, pass.mEnd);
    return true;
}

// The paginate-as type of the paragraph at the offset, as the window reads
// it.
int PaginateAsTypeAt(const OVSPText& text, std::int32_t offset)
{
    const OVElement* element = text.GetElementAt(OVTextPosition(offset));
    return element ? element->GetPaginateAsTypeCode() : PageBreakWindow::kGeneral;
}

bool IsSpeechType(int type)
{
    return type == PageBreakWindow::kDialogue || type == PageBreakWindow::kParenthetical;
}

// The window holds five lines above a break, so the rules cannot read what
// stands above its first line. A paragraph they send over with nothing but
// speech above it in the window takes along what would be left to end the
// page: a cue with no dialogue under it (only parentheticals lie between it
// and the paragraph), and the scene heading over a cue. Left behind, that
// paragraph would end the page, and the rules would move the break again
// wherever they examined it as it now stands, as a later pass does. A
// locked page start stays where it is.
std::int32_t WithWhatGoesAlongFromAbove(const OVSPText& text, std::int32_t offset)
{
    const OVLockedPageMgr& locked = text.GetTextData().mLockedPageMgr;
    for (std::int32_t at = offset;
         at > 0 && !locked.IsLockedPageStart(at) && IsSpeechType(PaginateAsTypeAt(text, at));) {
        at = text.GetParagraphRange(at - 1).mStart;
        const int type = PaginateAsTypeAt(text, at);
        if (type == PageBreakWindow::kCharacter)
            offset = at;
        if (type != PageBreakWindow::kParenthetical)
            break;
    }
    if (offset > 0 && !locked.IsLockedPageStart(offset) &&
        PaginateAsTypeAt(text, offset) == PageBreakWindow::kCharacter) {
        const std::int32_t above = text.GetParagraphRange(offset - 1).mStart;
        if (PaginateAsTypeAt(text, above) == PageBreakWindow::kSceneHeading)
            return above;
    }
    return offset;
}

// The offset a rule's answer moves the break to, -1 outside the block.
std::int32_t FindKeepTogetherBreak(ScriptPageBreakPass& pass, int& k)
{
    k = -1;
    PageBreakWindow& window = PageBreakState().mWindow;
    const KeepTogetherAnswer answer = FindKeepTogetherAnswer(window);
    if (!answer.Applies())
        return -1;
    const std::int32_t line = window.GetOffset(answer.mLine);
    if (line < 0)
        return -1;
    std::int32_t offset = line;
    if (answer.mSplit)
        k = answer.mLine;
    else {
        offset = pass.mText->GetParagraphRange(line).mStart;
        bool speechAbove = true;
        for (int i = 0; i < answer.mLine && speechAbove; ++i)
            speechAbove = window.GetOffset(i) < 0 || IsSpeechType(window.GetElementType(i));
        if (speechAbove)
            offset = WithWhatGoesAlongFromAbove(*pass.mText, offset);
    }
    const quire_text_block& block = pass.Block();
    if (offset < block.start) {
        // A line the window read from the block before: its paragraph goes
        // over whole, since a split is made only in the block being built;
        // what goes along with it from further up, as far as that block.
        k = -1;
        const std::int32_t before = PageBreakBlockBefore(pass.mDocument, pass.mBlockIndex);
        if (before < 0)
            return -1;
        const std::int32_t paragraph = pass.mText->GetParagraphRange(line).mStart;
        const std::int32_t beforeStart = PageBreakBlockAt(pass.mDocument, before).start;
        if (answer.mSplit || offset < beforeStart)
            offset = paragraph;
        return offset >= beforeStart ? offset : -1;
    }
    if (offset >= block.end) {
        k = -1;
        return -1;
    }
    return offset;
}

// A rule's break in the block before: that block's lines are placed again
// from it with the break forced, and this block's lines after them. The
// pass of the block before read this break, if at all, without the lines
// of this block that its rules must weigh (a split there is this block's).
void ForcePageBreakInBlockBefore(ScriptPageBreakPass& pass, std::int32_t offset)
{
    quire_document* d = pass.mDocument;
    const std::int32_t before = PageBreakBlockBefore(d, pass.mBlockIndex);
    if (before < 0 || PageBreakWindow::IsPageStart(d, before, offset))
        return;
    const quire_line_end_test ends = LineEndTestOf(*pass.mText);
    RepaginateBlockFrom(d, before, offset, &ends);
    PlaceBlockLinesFrom(d, pass.mBlockIndex, pass.Block().start, &ends);
    pass.Touched(INT32_MAX);
    LowerChangedOffset(pass.mChange, offset);
    pass.mSettledFrom = pass.Block().end;
    pass.mPlacedTo = INT32_MAX;
}

void ApplyPageBreakRulesFrom(ScriptPageBreakPass& pass, std::int32_t after);

// Examines the block's page breaks from the first after the offset after
// (-1: every break of the block). A failure leaves no line where a forced
// break left it: the block is built again at the next layout.
void ApplyPageBreakRules(ScriptPageBreakPass& pass, std::int32_t after)
{
    try {
        ApplyPageBreakRulesFrom(pass, after);
    } catch (...) {
        if (pass.mPlacedTo != INT32_MAX) {
            quire_text_block& block = pass.Block();
            auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(block.lines));
            for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i)
                pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
            block.flags |= kQuireBlockRebuild;
        }
        throw;
    }
}

// The line before the page start at the offset, in the same paragraph of
// the block, ends at a sentence: where a split of an earlier pass still
// ends it, the rules meet the break as one they need not move and make no
// split of their own.
bool MayBeStandingSplit(const ScriptPageBreakPass& pass, std::int32_t offset)
{
    const quire_text_block& block = pass.Block();
    if (offset <= block.start || offset >= block.end)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(block.text));
    const bool sentence =
        MayEndLineAtSentence(bytes, block.end - block.start, offset - block.start);
    quire_unlock_memory(block.text);
    return sentence;
}

void ApplyPageBreakRulesFrom(ScriptPageBreakPass& pass, std::int32_t after)
{
    ScriptPageBreakState& state = PageBreakState();
    state.mRuleBreaks.clear();
    state.mLineSplits.clear();
    PageBreakWindow& window = state.mWindow;
    window.Reset(pass.mText);
    std::int32_t previousSplit = 0;
    bool lastWasSplit = false;
    std::int32_t out = 0;
    // Every step moves a break on or makes a split the next step finds in
    // place; a layout that does not follow (a damaged block) ends the pass
    // rather than splitting the same place again and again.
    const std::int32_t limit = 4 * (pass.Block().end - pass.Block().start) + 64;
    for (std::int32_t step = 0; step < limit; ++step) {
        const bool filled = window.Fill(pass.mDocument, pass.mBlockIndex, after, pass.mPlacedTo);
        // The window reached lines a forced break left where they stood:
        // they are placed first.
        if (window.GetFurthestInBlock() >= pass.mPlacedTo) {
            PlaceLeftLines(pass, true);
            window.Reset(pass.mText);
            continue;
        }
        if (!filled) {
            pass.mReachedEnd = true;
            break;
        }
        // Every line of the window stands where the last pass left it, and
        // so do all lines after it: that pass settled this break and the
        // rest of the block.
        if (window.GetOffset(0) >= pass.mSettledFrom)
            break;
        ++ScriptPageBreakWorkCounts().mBreaksExamined;
        const std::int32_t c = window.GetOffset(PageBreakWindow::kFirstOfNewPage);

        // A page start met for the first time in this pass (a split this
        // pass made is met again at once).
        const bool firstLook = c > pass.mExaminedUpTo;
        pass.mExaminedUpTo = std::max(pass.mExaminedUpTo, c);
        if (MayBeStandingSplit(pass, c))
            ++pass.mStandingSplits;
        if (ParagraphStartsNewPage(pass.mDocument, c) || pass.LockedPages().IsLockedPageStart(c)) {
            after = c;
            lastWasSplit = false;
        } else if (firstLook && !lastWasSplit && ReleaseEarlierPageStart(pass, window, c)) {
            window.Reset(pass.mText);
            continue;
        } else {
            int k = -1;
            const std::int32_t f = FindKeepTogetherBreak(pass, k);
            if (f != -1 && lastWasSplit) {
                // The rule replaces the split that produced this break.
                if (!state.mRuleBreaks.empty())
                    state.mRuleBreaks.pop_back();
                if (previousSplit != 0) {
                    if (!state.mLineSplits.empty())
                        state.mLineSplits.pop_back();
                    RelayoutWithLineSplits(pass, previousSplit);
                }
            }
            const std::int32_t before = out;
            if (f == -1) {
                const bool split = SplitAtSentenceEnd(pass, PageBreakWindow::kFirstOfNewPage, out);
                lastWasSplit = split && !(lastWasSplit && out != 0 && out == before);
                if (!lastWasSplit)
                    after = c;
            } else if (k != -1 && SplitAtSentenceEnd(pass, k, out)) {
                lastWasSplit = true;
            } else {
                lastWasSplit = false;
                if (f < pass.Block().start)
                    ForcePageBreakInBlockBefore(pass, f);
                else if (!pass.IsPageStart(f))
                    ForcePageBreakAt(pass, true, f);
                after = c;
            }
        }
        window.Reset(pass.mText);
        previousSplit = out;
    }
    PlaceLeftLines(pass, false);
}

// The line in the builder stands at the top of its page's first area,
// under nothing but the page's top inset.
bool LineBeginsPage(const quire_line_builder* b)
{
    if (b->area_no % b->areas_per_page != 0)
        return false;
    return b->line_rect.top <= b->mirror_rect.top + b->page_insets.top;
}

void MoveLineDown(quire_line_builder* b, std::int32_t dv)
{
    quire_offset_rect(&b->line_rect, 0, dv);
    for (std::int32_t i = 0; i < b->piece_count; ++i)
        quire_offset_rect(&b->piece[i].rect, 0, dv);
}

// The lowest bottom a line on the builder's page may have.
std::int32_t LineLimit(const quire_line_builder* b)
{
    return b->page_offset.v + b->line_area->bottom - b->page_insets.bottom;
}

// Whether the script keeps lines for MORE or the cue with CONT'D on the
// pages the builder lays out.
bool KeepsSpeechLines(OVSPText* text, quire_document* d, const quire_line_builder* b)
{
    return text && b && b->block && b->piece && b->piece_count > 0 && b->repeat &&
           b->areas_per_page > 0 && PageBreakLaysOutPages(d) &&
           (text->KeepsMoreLine() || text->KeepsContinuedCueLine());
}

// The line in the builder, where it stands now, against the two lines a
// speech that runs over a page break keeps: the placing hook and the
// question whether it places a line as the engine does ask the same.
struct SpeechEdgeLine
{
    // The height is the line's as it was built, before it was placed.
    SpeechEdgeLine(OVSPText& text, quire_document* d, const quire_line_builder* b,
                   std::int32_t height)
        : mText(text), mDocument(d), mBuilder(b), mStart(b->block->start + b->piece->start),
          mEnd(b->block->start + static_cast<std::uint16_t>(b->next_start)), mPitch(height)
    {
        if ((b->piece->flags & kQuirePieceParStart) && mStart > 0)
            mPitch -= text.GetSpaceAboveParagraph(mStart);
    }

    // The last line that fits on its page, inside a speech that runs on.
    bool LeavesNoLineForMore() const
    {
        const quire_line_builder* b = mBuilder;
        return mText.KeepsMoreLine() && mEnd > mStart && mEnd < mDocument->text_size &&
               !LineBeginsPage(b) && b->line_rect.bottom <= LineLimit(b) &&
               b->line_rect.bottom + mPitch > LineLimit(b) && mText.SpeechRunsOver(mEnd);
    }
    // The first line of a page that opens inside a speech, with room for
    // the cue's line over it.
    bool OpensPageInsideSpeech() const
    {
        const quire_line_builder* b = mBuilder;
        return mText.KeepsContinuedCueLine() && mStart > 0 && LineBeginsPage(b) &&
               b->line_rect.bottom + mPitch <= LineLimit(b) && mText.SpeechRunsOver(mStart);
    }

    OVSPText& mText;
    quire_document* mDocument;
    const quire_line_builder* mBuilder;
    std::int32_t mStart;
    std::int32_t mEnd;
    // One line's height, without the space above its paragraph.
    std::int32_t mPitch;
};

} // namespace

bool PlaceScriptLine(quire_document_ref document, quire_line_builder* b)
{
    const std::int32_t height = b ? b->line_rect.bottom - b->line_rect.top : 0;
    // A line that neither begins its page nor is the last that fits on it
    // is placed as the engine places it; it may only be sent on to the top
    // of the next page, which keeps the cue's line. Most lines end here,
    // before the script text is looked up.
    bool placed = false;
    bool stays = false;
    if (b && b->areas_per_page > 0 && !LineBeginsPage(b) &&
        b->line_rect.bottom + height <= LineLimit(b)) {
        stays = quire_default_place_line(document, b);
        if (!stays || !LineBeginsPage(b))
            return stays;
        placed = true;
    }
    OVSPText* text = ScriptTextOf(document);
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (!KeepsSpeechLines(text, d, b))
        return placed ? stays : quire_default_place_line(document, b);
    const SpeechEdgeLine edge(*text, d, b, height);
    if (!placed) {
        // The last line that fits on a page inside a speech leaves no line
        // for MORE under it: it goes on to the next page, as a forced break
        // sends it, and the line above it ends the page.
        const std::int32_t forcedBefore = d->forced_break;
        const bool forced = edge.LeavesNoLineForMore();
        if (forced)
            d->forced_break = edge.mStart;
        stays = quire_default_place_line(document, b);
        if (forced && d->forced_break == -1) {
            if (forcedBefore > edge.mStart)
                d->forced_break = forcedBefore;
            else if (forcedBefore == 0)
                d->forced_break = 0;
        }
    }
    // A page that opens inside a speech keeps its first line for the cue
    // with CONT'D: the speech goes on a line lower.
    if (stays && edge.OpensPageInsideSpeech())
        MoveLineDown(b, edge.mPitch);
    return stays;
}

bool ScriptLinePlacementIsMove(quire_document_ref document, const quire_line_builder* b)
{
    // Only a page's first line and the last that fits on it can be placed
    // otherwise: every other line is answered from its place alone.
    if (!b || b->areas_per_page <= 0 ||
        (!LineBeginsPage(b) &&
         b->line_rect.bottom + (b->line_rect.bottom - b->line_rect.top) <= LineLimit(b)))
        return true;
    OVSPText* text = ScriptTextOf(document);
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (!KeepsSpeechLines(text, d, b))
        return true;
    const SpeechEdgeLine edge(*text, d, b, b->line_rect.bottom - b->line_rect.top);
    return !edge.LeavesNoLineForMore() && !edge.OpensPageInsideSpeech();
}

std::int32_t LimitScriptRunLength(quire_document_ref document, quire_line_builder* builder,
                                  const std::uint8_t*, quire_line_piece*, std::int32_t position,
                                  std::int32_t count)
{
    OVSPText* text = ScriptTextOf(document);
    if (!text || !builder || !builder->block)
        return count;
    const std::int32_t s = builder->block->start + position;
    std::int32_t r = count;
    const OVLockedPageMgr& pages = text->GetTextData().mLockedPageMgr;
    if (pages.HasLockedPages()) {
        const std::int32_t p = pages.FindNextLockedStart(0, OVRangeSpec(s, s + count));
        if (p != -1 && p - s > 0 && p - s < count)
            r = p - s;
    }
    if (const std::vector<int>* splits = text->GetLineSplits())
        for (const int q : *splits)
            if (s < q && q < s + count && q - s < r)
                return q - s;
    return r;
}

std::int32_t AdjustScriptPageBreaks(quire_document_ref document, quire_text_block* block,
                                    void* change, std::int32_t start, std::int32_t end,
                                    std::int32_t result)
{
    if (!block)
        return 0;
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (d->forced_break != 0 || !PageBreakLaysOutPages(d) ||
        (block->flags & kQuireBlockShowsNothing))
        return 0;
    OVSPText* text = ScriptTextOf(document);
    if (!text)
        return 0;
    if (text->GetPageRulesEnabled())
        LowerRefreshOffset(text->GetPaginationRefreshFrom(), block->start, *text,
                           &OVSPText::SetPaginationRefreshFrom);
    if (start == end)
        return 0;
    ScriptPageBreakPass pass{
        text, d, PageBreakBlockIndex(d, block), static_cast<quire_change_record*>(change), end, {}};
    pass.mSettledFrom = end;
    pass.mBuiltFrom = start;
    pass.mBuiltTo = end;
    pass.mUntouchedFrom = end;
    ApplyLockedPageBreaks(pass);
    if (!text->GetPageRulesEnabled())
        return 0;
    if (text->GetLineSplits()) {
        ReapplyRuleBreaks(pass);
        return 0;
    }
    if (result != kQuireBlockOnlyMoved || pass.Block().spare == 0) {
        // The lines before the change (and before any locked start placed
        // again) stand as the last pass left them: the breaks from the page
        // before the change's page on are examined, since the lines around
        // a break take part in its rules.
        std::int32_t from = start;
        if (pass.mFirstForced != -1)
            from = std::min(from, pass.mFirstForced);
        const std::int32_t pageStart = PageBreakPreviousPageStart(d, pass.mBlockIndex, from);
        // Locked page starts are forced again wherever the lines move: the
        // lines after a break are then placed at once.
        pass.mPlacesByPages = !pass.LockedPages().HasLockedPages();
        // A full build left the lines past the first break's look unbuilt
        // (StopScriptFullBuild): the pass places them page by page.
        const std::int32_t unbuilt = quire_unbuilt_lines_from(pass.Block());
        if (unbuilt >= 0)
            pass.mPlacedTo = pass.Block().start + unbuilt;
        // The edit's build left the old lines after the first lines of the
        // page after its own where they stood: they are placed page by page
        // as the rules read on, and no line from there on is settled yet.
        const std::int32_t left =
            pass.mPlacesByPages ? quire_take_left_lines(d, pass.mBlockIndex) : -1;
        if (left >= 0) {
            pass.mPlacedTo = std::min(pass.mPlacedTo, pass.Block().start + left);
            pass.mSettledFrom = pass.Block().end;
        }
        ApplyPageBreakRules(pass, pageStart == -1 ? -1 : pageStart - 1);
        if (left >= 0) {
            // Every line from there on moved, to the block's end as the
            // build placing them all would have told.
            LowerChangedOffset(pass.mChange, pass.Block().start + left);
            if (pass.mChange)
                pass.mChange->end = std::max(pass.mChange->end, pass.Block().end);
        }
        // The splits the lines may end at: those the pass made and those it
        // found standing; where it did not examine the whole block, those
        // counted before too, since the lines it did not reach keep theirs.
        // A block holding any is built afresh when it only moves.
        const auto splits =
            static_cast<std::int32_t>(PageBreakState().mLineSplits.size()) + pass.mStandingSplits;
        const bool whole = pageStart == -1 && pass.mReachedEnd;
        pass.Block().spare = whole ? splits : pass.Block().spare + splits;
        return 0;
    }
    // Only placed again, but its lines still end at splits of an earlier
    // pass: built afresh, so that the rules start from unsplit lines.
    quire_text_block& current = pass.Block();
    current.spare = 0;
    current.flags = static_cast<std::uint16_t>((current.flags & ~0x5) | kQuireBlockRebuild);
    auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(current.lines));
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i)
        pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
    quire_build_block_lines(d, &current, nullptr, false);
    LowerChangedOffset(pass.mChange, pass.Block().start);
    return 0;
}

bool ScriptLineEndStands(quire_document_ref document, const quire_text_block* block,
                         std::int32_t start, std::int32_t end)
{
    if (!block)
        return false;
    const OVSPText* text = ScriptTextOf(document);
    return text && LineEndStands(*text, *block, start, end);
}

bool StopScriptFullBuild(quire_document_ref document, const quire_text_block* block,
                         std::int32_t* pages, std::int32_t* lines)
{
    if (!block || !pages || !lines)
        return false;
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (d->forced_break != 0 || !PageBreakLaysOutPages(d))
        return false;
    // Only where AdjustScriptPageBreaks runs the rules by pages on the whole
    // block: with the rules on, no splits being laid out and no locked pages.
    const OVSPText* text = ScriptTextOf(document);
    if (!text || !text->GetPageRulesEnabled() || text->GetLineSplits() ||
        text->GetTextData().mLockedPageMgr.HasLockedPages())
        return false;
    PageBreakFirstLookStop(pages, lines);
    return true;
}

ScriptPageBreakWork& ScriptPageBreakWorkCounts()
{
    static ScriptPageBreakWork work;
    return work;
}

void InstallScriptPageBreakHooks()
{
    OVScriptPageBreakHooks hooks;
    hooks.place_line = PlaceScriptLine;
    hooks.placement_is_move = ScriptLinePlacementIsMove;
    hooks.piece_bytes = LimitScriptRunLength;
    hooks.block_built = AdjustScriptPageBreaks;
    hooks.full_build_stop = StopScriptFullBuild;
    hooks.line_end_stands = ScriptLineEndStands;
    OVScriptPageBreakHooks::Register(hooks);
}

void RemoveScriptPageBreakHooks()
{
    OVScriptPageBreakHooks::Register(OVScriptPageBreakHooks());
}
