/*
 * Puts the columns of each readable dual dialogue into the script's text without copying the rest:
 * Update stores only the blocks, and characters outside them are still read from the script. The
 * blocks stand in script order, so a lookup walks them from the first and adds up a shift, the
 * length by which each outgrows the two characters it replaces. In a script of 20 characters with
 * a block at 5 whose columns hold 10 and 8, the block is 19 long, the shift after it 17 and the
 * search text 37. Update must run before the lookups.
 */
#include "ScriptSearchText.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"

#include <algorithm>

namespace {

// The two characters a block takes in the script.
constexpr std::int32_t kBlockItemLength = 2;

// Signed on purpose: a block with two empty columns has length 0 and adds -2 to the shift, which
// an unsigned size would wrap.
std::int32_t Size(const ScriptSearchText::Block& block)
{
    return static_cast<std::int32_t>(block.mChars.size());
}

// The element of each paragraph of a column, from the given search
// position of its first character on.
void AddColumnElements(OVQuireText& column, OVElementList* elements, std::int32_t base,
                       std::vector<std::pair<std::int32_t, std::string>>& out)
{
    const std::int32_t length = column.GetTextLength();
    for (std::int32_t at = 0; at < length;) {
        const OVStyleSheetID style = column.GetStyleSheetID(OVRangeSpec(at));
        const OVElement* element = elements ? elements->FindByStyleSheetID(style) : nullptr;
        // A paragraph without a known element still gets an entry, with an empty name, so that it
        // does not take the name of the one before it.
        out.emplace_back(base + at, element ? element->GetName() : std::string());
        // At least one character on, so the loop ends even if a paragraph's range does not reach
        // past its start.
        at = std::max(column.GetParagraphRange(at).mEnd, at + 1);
    }
}

} // namespace

void ScriptSearchText::Update(OVSPText* text)
{
    if (!text) {
        mText = nullptr;
        mBlocks.clear();
        return;
    }
    // The blocks are kept only if the text, its journal's mark and its length all match what
    // Remember noted.
    if (text == mText && mMark == text->GetEditJournal().GetMark() &&
        mScriptLength == text->GetTextLength())
        return;
    mText = text;
    mBlocks.clear();
    std::int32_t shift = 0;
    const std::int32_t length = text->GetTextLength();
    for (std::int32_t offset = 0; offset < length;) {
        const OVEmbeddedRef found = text->FindNextEmbed(offset, OVEmbeddedRef::kDualDialogue, 0);
        if (!found.GetHandle())
            break;
        // A block whose stored bytes do not read is searched as the two
        // characters it takes.
        try {
            OVEmbeddedDualDialogue read(found.GetHandle(), text);
            OVQuireText& left = *read.GetLeftText();
            OVQuireText& right = *read.GetRightText();
            Block block;
            // From here offset is taken as the place of the item found, not as where the search
            // began.
            block.mItem = offset;
            block.mStart = offset + shift;
            block.mLeftLength = left.GetTextLength();
            block.mChars = left.GetText(OVRangeSpec(0, block.mLeftLength), false, false);
            AddColumnElements(left, text->GetElementList(), block.mStart, block.mElements);
            if (right.GetTextLength() > 0) {
                // The return exists only with a right column, whose first character therefore
                // stands one past the left column's length.
                block.mChars += '\r';
                AddColumnElements(right, text->GetElementList(),
                                  block.mStart + block.mLeftLength + 1, block.mElements);
                block.mChars += right.GetText(OVRangeSpec(0, right.GetTextLength()), false, false);
            }
            // Changed only once the whole block has been read, so a block that throws leaves the
            // positions of later ones right.
            shift += Size(block) - kBlockItemLength;
            mBlocks.push_back(std::move(block));
        } catch (const OVException&) {
        }
        // Outside the try, so that an unreadable block is stepped over too and not found again.
        offset = std::min(offset + kBlockItemLength, length);
    }
    Remember();
}

void ScriptSearchText::Remember()
{
    mMark = mText ? mText->GetEditJournal().GetMark() : 0;
    mScriptLength = mText ? mText->GetTextLength() : -1;
}

// The offset is the script's, but one delta serves both kinds of position, because the sizes of
// the blocks do not change. A block exactly at the offset moves as well.
void ScriptSearchText::Shift(std::int32_t offset, std::int32_t delta)
{
    for (Block& block : mBlocks) {
        if (block.mItem < offset)
            continue;
        block.mItem += delta;
        block.mStart += delta;
        for (auto& element : block.mElements)
            element.first += delta;
    }
    Remember();
}

std::int32_t ScriptSearchText::GetLength() const
{
    if (!mText)
        return 0;
    std::int32_t length = mText->GetTextLength();
    for (const Block& block : mBlocks)
        length += Size(block) - kBlockItemLength;
    return length;
}

char ScriptSearchText::GetCharAt(std::int32_t position) const
{
    if (!mText)
        return ' ';
    std::int32_t shift = 0;
    for (const Block& block : mBlocks) {
        if (position < block.mStart)
            break;
        if (position < block.End())
            return block.mChars[static_cast<std::size_t>(position - block.mStart)];
        shift += Size(block) - kBlockItemLength;
    }
    // In the overview's example, position 24 is the first after the block and reads script
    // character 24 - 17 = 7.
    return mText->GetCharAt(position - shift);
}

const ScriptSearchText::Block* ScriptSearchText::FindBlock(const OVGenericRange<int>& range) const
{
    // The range may end at the block's end but not start there, so an empty range just behind a
    // block does not belong to it.
    for (const Block& block : mBlocks)
        if (range.mStart >= block.mStart && range.mEnd <= block.End() && range.mStart < block.End())
            return &block;
    return nullptr;
}

std::int32_t ScriptSearchText::ToScriptOffset(std::int32_t position, bool end) const
{
    std::int32_t shift = 0;
    for (const Block& block : mBlocks) {
        if (position <= block.mStart)
            break;
        // With the block at script 5 and search 5 to 24, position 10 gives 5 as a start and 7 as
        // an end.
        if (position < block.End())
            return end ? block.mItem + kBlockItemLength : block.mItem;
        shift += Size(block) - kBlockItemLength;
    }
    return position - shift;
}

std::int32_t ScriptSearchText::ToSearchOffset(std::int32_t offset) const
{
    std::int32_t shift = 0;
    for (const Block& block : mBlocks) {
        if (offset <= block.mItem)
            break;
        // An offset between the item's two characters has no counterpart in the columns and goes
        // to their start.
        if (offset < block.mItem + kBlockItemLength)
            return block.mStart;
        shift += Size(block) - kBlockItemLength;
    }
    return offset + shift;
}

OVGenericRange<int> ScriptSearchText::ToScript(const OVGenericRange<int>& range) const
{
    // An empty range inside a block widens to the whole item, since its two ends are rounded
    // apart.
    return {ToScriptOffset(range.mStart, false), ToScriptOffset(range.mEnd, true)};
}

OVGenericRange<int> ScriptSearchText::ToSearch(const OVGenericRange<int>& range) const
{
    return {ToSearchOffset(range.mStart), ToSearchOffset(range.mEnd)};
}

std::string ScriptSearchText::GetElementAt(std::int32_t position) const
{
    for (const Block& block : mBlocks) {
        if (position < block.mStart || position >= block.End())
            continue;
        std::string name;
        // The entries ascend, so the last one starting at or before the position wins. The return
        // between the columns counts with the left column's last paragraph; if the left column is
        // empty, it has no entry and the name is empty.
        for (const auto& [start, element] : block.mElements)
            if (start <= position)
                name = element;
        return name;
    }
    if (!mText)
        return {};
    const OVGenericRange<int> script = ToScript({position, position});
    return mText->GetElementCopyAt(OVTextPosition(script.mStart)).GetName();
}
