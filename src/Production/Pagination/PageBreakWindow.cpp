#include "PageBreakWindow.h"

#include "OVElement.h"
#include "OVLockedPageMgr.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "PageBreakCursor.h"
#include "PageBreakLayout.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "ScriptPageBreakHooks.h"

#include <algorithm>

namespace {

// Lines built only for a look into the next block, for measuring the rules'
// work.
void CountLinesBuiltToLook(const quire_line_piece* pieces)
{
    std::int64_t lines = 0;
    for (; pieces->flags != kQuirePieceTerminator; ++pieces)
        if (pieces->flags & kQuirePieceLineStart)
            ++lines;
    ScriptPageBreakWorkCounts().mLinesBuiltToLook += lines;
}

// The block needs no build and the line its first line follows (the last
// of the nearest block before it that shows something) ends where it ended
// when the block's lines were placed: they stand where they fall. The block
// before it may just have been built, and the blocks after a built block are
// marked to move only once its build, with the rules' pass on it, is done.
// As for that mark, only where the line ends counts, not the offset it
// starts at, which every key typed before it moves.
bool StandsWherePlaced(quire_document* document, std::int32_t index)
{
    const quire_text_block& block = PageBreakBlockAt(document, index);
    if (block.flags & (kQuireBlockRebuild | kQuireBlockMove))
        return false;
    std::int32_t before = index - 1;
    while (before > 0 && (PageBreakBlockAt(document, before).flags & kQuireBlockShowsNothing))
        --before;
    if (before < 0)
        return true;
    const quire_line_piece& placed = block.placed_after;
    const quire_line_piece& last = PageBreakBlockAt(document, before).last_line;
    return placed.area == last.area && placed.rect.bottom == last.rect.bottom;
}

} // namespace

void PageBreakWindow::Reset(OVSPText* text)
{
    mText = text;
    mEntries.fill(Entry());
    mHead = 0;
    mFurthestInBlock = -1;
}

void PageBreakWindow::Push(const Entry& entry)
{
    mEntries[mHead] = entry;
    mHead = (mHead + 1) % kLines;
}

void PageBreakWindow::PushLine(const PageBreakCursor& cursor, std::int32_t page)
{
    Entry entry;
    entry.mOffset = cursor.GetOffset();
    entry.mLineFlags = cursor.GetLine().flags;
    entry.mPage = page;
    entry.mCrossed = cursor.HasCrossed() ? 1 : 0;
    if (!cursor.HasCrossed())
        mFurthestInBlock = std::max(mFurthestInBlock, entry.mOffset);
    Push(entry);
    ++ScriptPageBreakWorkCounts().mLinesVisited;
}

bool PageBreakWindow::Fill(quire_document* document, std::int32_t blockIndex, std::int32_t after,
                           std::int32_t stop)
{
    mFurthestInBlock = -1;
    PageBreakCursor cursor(document, blockIndex);
    if (cursor.AtTerminator())
        return false;
    // Straight to the first line after the offset: a pass looks at every
    // break of a long block in turn.
    if (cursor.GetOffset() <= after) {
        cursor.MoveTo(PageBreakLineAfter(cursor.GetBlock(), after));
        if (cursor.AtTerminator())
            return false;
    }
    if (cursor.GetOffset() >= stop) {
        mFurthestInBlock = cursor.GetOffset();
        return false;
    }
    const std::int32_t first = PageBreakPageOf(document, cursor.GetLine());
    std::int32_t page = first;
    // From the block's first line, the lines of the block before on the
    // same page or on the page before it go first: the rules of a break
    // read the lines on both sides of it, wherever a block ends.
    if (cursor.GetOffset() == cursor.GetBlock().start &&
        PushLinesOfBlockBefore(document, blockIndex, first) == first - 1)
        page = first - 1;
    mFillPage = page;
    int pushed = 0;
    bool found = false;
    // Each line's page is read once: a pass reads a page and more of lines
    // for every break it examines.
    for (std::int32_t at = first; at <= page + 1;
         at = PageBreakPageOf(document, cursor.GetLine())) {
        if (!cursor.HasCrossed() && cursor.GetOffset() >= stop) {
            mFurthestInBlock = cursor.GetOffset();
            return false;
        }
        PushLine(cursor, at);
        if (at == page + 1) {
            found = true;
            if (++pushed == kLines - kFirstOfNewPage)
                break;
        }
        if (!AdvanceLine(cursor, true))
            break;
    }
    if (found)
        for (; pushed < kLines - kFirstOfNewPage; ++pushed)
            Push(Entry());
    return found;
}

std::int32_t PageBreakWindow::PushLinesOfBlockBefore(quire_document* document,
                                                     std::int32_t blockIndex, std::int32_t page)
{
    // Locked page starts are forced by each block's own pass.
    if (mText && mText->GetTextData().mLockedPageMgr.HasLockedPages())
        return -1;
    const std::int32_t before = PageBreakBlockBefore(document, blockIndex);
    if (before < 0)
        return -1;
    const quire_text_block& block = PageBreakBlockAt(document, before);
    // Lines still to be built or moved do not stand where they will.
    if (!block.lines || (block.flags & (kQuireBlockRebuild | kQuireBlockMove)))
        return -1;
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
    std::int32_t end = 0;
    while (pieces[end].flags != kQuirePieceTerminator)
        ++end;
    std::int32_t lastPage = -1;
    std::array<std::int32_t, kFirstOfNewPage> lines{};
    int count = 0;
    for (std::int32_t i = end - 1; i >= 0 && count < kFirstOfNewPage; --i) {
        if (!(pieces[i].flags & kQuirePieceLineStart))
            continue;
        const std::int32_t at = PageBreakPageOf(document, pieces[i]);
        if (lastPage == -1) {
            lastPage = at;
            if (lastPage != page && lastPage != page - 1)
                break;
        }
        if (at != lastPage)
            break;
        lines[count++] = i;
    }
    if (lastPage == page || lastPage == page - 1)
        for (int n = count - 1; n >= 0; --n) {
            Entry entry;
            entry.mOffset = block.start + pieces[lines[n]].start;
            entry.mLineFlags = pieces[lines[n]].flags;
            entry.mPage = lastPage;
            entry.mCrossed = 0;
            Push(entry);
        }
    quire_unlock_memory(block.lines);
    return count > 0 ? lastPage : -1;
}

bool PageBreakWindow::AdvanceLine(PageBreakCursor& cursor, bool mayCross)
{
    if (cursor.NextLineInBlock())
        return true;
    quire_document* document = cursor.GetDocument();
    const quire_text_block& block = cursor.GetBlock();
    if (block.end >= document->text_size || cursor.HasCrossed() || !mayCross ||
        cursor.GetBlockIndex() + 1 >= quire_get_memory_count(document->text_blocks))
        return false;
    cursor.Unlock();
    if (LookAtNextBlockLines(cursor))
        cursor.EnterNextBlock(mLookedAt.data());
    else {
        BuildNextBlockLines(cursor);
        cursor.EnterNextBlock();
    }
    return !cursor.AtTerminator();
}

bool PageBreakWindow::LookAtNextBlockLines(const PageBreakCursor& cursor)
{
    quire_document* document = cursor.GetDocument();
    const std::int32_t next = cursor.GetBlockIndex() + 1;
    // A block that needs no build is read as it stands. Locked page starts
    // are forced by the block's own pass, which a look does not run.
    if (StandsWherePlaced(document, next) ||
        (mText && mText->GetTextData().mLockedPageMgr.HasLockedPages()))
        return false;
    // Lines up to the window's last: those of the page Fill started on and
    // the first lines of the page after it. Once five lines of the next
    // block stand on the page Fill started on, every line the window holds
    // before the break lies past this block, and a pass examines no such
    // break: the look ends there, and Fill finds no break.
    const std::int32_t page = mFillPage;
    int onPage = 0;
    int onNewPage = 0;
    const auto enough = [document, page, &onPage, &onNewPage](const quire_line_piece& line) {
        const std::int32_t at = PageBreakPageOf(document, line);
        return at > page + 1 || (at == page && ++onPage >= kFirstOfNewPage) ||
               (at == page + 1 && ++onNewPage >= kLines - kFirstOfNewPage);
    };
    if (!quire_look_at_first_lines(document, next, enough, mLookedAt))
        return false;
    CountLinesBuiltToLook(mLookedAt.data());
    return true;
}

void PageBreakWindow::BuildNextBlockLines(PageBreakCursor& cursor)
{
    quire_document* document = cursor.GetDocument();
    const std::int32_t index = cursor.GetBlockIndex();
    constexpr std::uint16_t kAsksForLines = 0x83;
    const std::uint16_t flags = PageBreakBlockAt(document, index).flags;
    PageBreakBlockAt(document, index).flags &= static_cast<std::uint16_t>(~kAsksForLines);
    std::uint16_t nextFlags = PageBreakBlockAt(document, index + 1).flags;
    // Lines that no longer follow the line they were placed after are
    // placed again for the look, and again in turn.
    if (!StandsWherePlaced(document, index + 1)) {
        nextFlags |= kQuireBlockMove;
        PageBreakBlockAt(document, index + 1).flags |= kQuireBlockMove;
    }
    const bool rules = mText && mText->GetPageRulesEnabled();
    if (mText)
        mText->SetPageRulesEnabled(false);
    const std::int64_t laidOut = document->blocks_laid_out;
    quire_build_block_lines(document, &PageBreakBlockAt(document, index + 1), nullptr, false);
    const bool placed = document->blocks_laid_out != laidOut;
    if (placed && (nextFlags & (kQuireBlockRebuild | kQuireBlockMove)))
        CountLinesBuiltToLook(reinterpret_cast<const quire_line_piece*>(
            quire_memory_data(PageBreakBlockAt(document, index + 1).lines)));
    PageBreakBlockAt(document, index).flags = flags;
    PageBreakBlockAt(document, index + 1).flags = nextFlags;
    // Placed without the rules: the block is placed again in turn, whatever
    // line it follows then. A block whose lines stood where the rules left
    // them (the line it follows had not moved) keeps its lines and breaks.
    if (placed)
        PageBreakBlockAt(document, index + 1).placed_after = quire_line_piece{};
    if (mText)
        mText->SetPageRulesEnabled(rules);
}

int PageBreakWindow::GetElementType(int line)
{
    Entry& entry = At(line);
    if (entry.mType != 0 || entry.mOffset < 0 || !mText)
        return entry.mType;
    const OVElement* element = mText->GetElementAt(OVTextPosition(entry.mOffset));
    entry.mType = element ? element->GetPaginateAsTypeCode() : kGeneral;
    return entry.mType;
}

bool PageBreakWindow::StartsParagraph(int line) const
{
    return (GetLineFlags(line) & kQuirePieceParStart) != 0;
}

bool PageBreakWindow::IsPageStart(quire_document* document, std::int32_t blockIndex,
                                  std::int32_t offset)
{
    const quire_text_block& block = PageBreakBlockAt(document, blockIndex);
    if (offset < block.start || offset > block.end)
        return false;
    const std::int32_t line = PageBreakLineAtOrBefore(block, offset);
    if (line < 0)
        return false;
    const auto* pieces = reinterpret_cast<const quire_line_piece*>(quire_memory_data(block.lines));
    return block.start + pieces[line].start == offset &&
           PageBreakLineStartsPage(document, blockIndex, line);
}
