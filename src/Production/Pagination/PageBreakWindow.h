#pragma once

#include "QuireDocument.h"

#include <array>
#include <cstdint>
#include <vector>

class OVSPText;
class PageBreakCursor;

// The lines on both sides of one page break: after Fill, lines 0-4 are the
// last five lines of the page before the break and lines 5-9 the first five
// of the page after it (line 5 opens the new page). Lines missing on either
// side are empty.
class PageBreakWindow
{
public:
    // Type codes of the elements the rules tell apart (as paginated).
    static constexpr int kGeneral = 2;
    static constexpr int kSceneHeading = 3;
    static constexpr int kAction = 4;
    static constexpr int kCharacter = 5;
    static constexpr int kParenthetical = 6;
    static constexpr int kDialogue = 7;
    static constexpr int kTransition = 8;
    static constexpr int kLines = 10;
    static constexpr int kFirstOfNewPage = 5;

    struct Entry
    {
        int mType = 0; // 0 until asked
        std::int32_t mOffset = -1;
        std::int32_t mLineFlags = -1;
        std::int32_t mPage = -1;
        std::int32_t mCrossed = -1;
    };

    // Empties every line and binds the window to the text whose elements
    // give the lines' types.
    void Reset(OVSPText* text);
    // The entry becomes the newest line; the oldest drops out.
    void Push(const Entry& entry);
    // The lines around the first page break after the offset after in the
    // block, looking up to five lines into the next block (built for that
    // with the page rules off) when the block ends first, and from the
    // block's first line back over the last lines of the block before (a
    // break at the block's start is examined too). False when the
    // block has no further break; it may be false too where the lines before
    // the break would all lie in the next block, whose breaks are its own
    // pass's to examine. Lines of the block from stop on are not read: Fill ends at
    // the first of them, false, with it as the furthest.
    bool Fill(quire_document* document, std::int32_t blockIndex, std::int32_t after,
              std::int32_t stop = INT32_MAX);

    // The furthest line of the block itself that the last Fill read; -1
    // when none.
    std::int32_t GetFurthestInBlock() const { return mFurthestInBlock; }
    std::int32_t GetOffset(int line) const { return At(line).mOffset; }
    std::int32_t GetLineFlags(int line) const { return At(line).mLineFlags; }
    std::int32_t GetPage(int line) const { return At(line).mPage; }
    std::int32_t GetCrossedBlock(int line) const { return At(line).mCrossed; }
    // The paginate-as type of the line's element: General for a paragraph
    // without an element, 0 for an empty line.
    int GetElementType(int line);
    // The line starts a paragraph; an empty line counts as one.
    bool StartsParagraph(int line) const;

    // The offset begins a line of the block that starts a page.
    static bool IsPageStart(quire_document* document, std::int32_t blockIndex, std::int32_t offset);

private:
    const Entry& At(int line) const { return mEntries[(mHead + line) % kLines]; }
    Entry& At(int line) { return mEntries[(mHead + line) % kLines]; }
    // Pushes the cursor's line, which stands on the page (from 0).
    void PushLine(const PageBreakCursor& cursor, std::int32_t page);
    // Pushes the last lines of the nearest block before the block that
    // shows something, where they stand on the page or on the page before
    // it: as many as the window keeps before a break. Answers their page,
    // -1 when none was pushed.
    std::int32_t PushLinesOfBlockBefore(quire_document* document, std::int32_t blockIndex,
                                        std::int32_t page);
    // To the next line, into the next block when allowed (once).
    bool AdvanceLine(PageBreakCursor& cursor, bool mayCross);
    // Builds the next block's lines for a look at them only: its flags come
    // back as they were, so it is built again with the rules in turn.
    void BuildNextBlockLines(PageBreakCursor& cursor);
    // Builds only the next block's first lines, as many as the window can
    // take, into mLookedAt, leaving the block as it was; false where the
    // engine offers no such look.
    bool LookAtNextBlockLines(const PageBreakCursor& cursor);

    OVSPText* mText = nullptr;
    std::array<Entry, kLines> mEntries{};
    int mHead = 0;
    // The page of the line Fill started from.
    std::int32_t mFillPage = 0;
    std::int32_t mFurthestInBlock = -1;
    std::vector<quire_line_piece> mLookedAt;
};
