#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <string>
#include <vector>

class OVSPText;

// A script's text as a search reads it: each dual dialogue's columns, the
// left one, a return and the right one (as expanding the block lays them
// out), stand in place of the block's two characters. Positions of this
// text are search positions; the others are the script's. It is built again
// when the script has been edited since.
class ScriptSearchText
{
public:
    // One block: its item's offset in the script, where its columns start
    // in the search text, their characters and the element of each of their
    // paragraphs (from its first character on).
    struct Block
    {
        std::int32_t mItem = 0;
        std::int32_t mStart = 0;
        std::string mChars;
        std::int32_t mLeftLength = 0;
        std::vector<std::pair<std::int32_t, std::string>> mElements;

        std::int32_t End() const { return mStart + static_cast<std::int32_t>(mChars.size()); }
    };

    // Reads the script's blocks unless they were read since its last edit;
    // null forgets them.
    void Update(OVSPText* text);
    // After an edit of the script outside every block: the blocks after the
    // offset move by the change, and the edit counts as read.
    void Shift(std::int32_t offset, std::int32_t delta);

    std::int32_t GetLength() const;
    char GetCharAt(std::int32_t position) const;
    // The block whose columns hold the whole range, or null.
    const Block* FindBlock(const OVGenericRange<int>& range) const;
    // The script range a search range covers: a position inside a block
    // goes to the start (or, for an end, the end) of its item.
    OVGenericRange<int> ToScript(const OVGenericRange<int>& range) const;
    OVGenericRange<int> ToSearch(const OVGenericRange<int>& range) const;
    // The name of the element of the paragraph at the position.
    std::string GetElementAt(std::int32_t position) const;

    const std::vector<Block>& GetBlocks() const { return mBlocks; }

private:
    std::int32_t ToScriptOffset(std::int32_t position, bool end) const;
    std::int32_t ToSearchOffset(std::int32_t offset) const;
    void Remember();

    OVSPText* mText = nullptr;
    std::uint64_t mMark = 0;
    std::int32_t mScriptLength = -1;
    std::vector<Block> mBlocks;
};
