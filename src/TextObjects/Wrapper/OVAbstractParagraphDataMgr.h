#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <vector>

class OVAbstractParagraphRun;
class OVQuireText;

// The per-paragraph data a text keeps beside its engine document: runs
// that follow the paragraphs through edits. Positions are offsets into the
// text.
class OVAbstractParagraphDataMgr
{
public:
    OVAbstractParagraphDataMgr() = default;
    virtual ~OVAbstractParagraphDataMgr();

    OVAbstractParagraphDataMgr(const OVAbstractParagraphDataMgr&) = delete;
    OVAbstractParagraphDataMgr& operator=(const OVAbstractParagraphDataMgr&) = delete;

    // After the engine inserted delta characters at the position (delta > 0)
    // or deleted -delta characters from it (delta <= 0).
    virtual void TextChanged(std::int32_t delta, std::int32_t position) = 0;
    // After the engine deleted length characters at each of the offsets
    // (ascending, each in the text as it now stands, no two deletions
    // touching): the same as each deletion told in turn, in one pass.
    virtual void TextsDeleted(const std::vector<std::int32_t>& offsets, std::int32_t length) = 0;
    // After the engine inserted length characters at each of the offsets
    // (ascending, each in the text as it stood after the insertions before
    // it): the same as each insertion told in turn, in one pass.
    virtual void TextsInserted(const std::vector<std::int32_t>& offsets, std::int32_t length) = 0;
    // A full int: texts hold more than 32767 runs.
    virtual int GetRunIndex(std::int32_t position, bool byEnd) = 0;
    // A new run holding a copy of the data, on the paragraph at the offset.
    virtual void SetRunData(const OVAbstractParagraphRun& data, std::int32_t offset) = 0;
    // A new, unset run in its place for the position; the caller gives it its
    // range.
    virtual OVAbstractParagraphRun* InsertRunAt(std::int32_t position) = 0;
    virtual OVAbstractParagraphRun* FindRunAt(std::int32_t position) = 0;
    virtual std::vector<OVAbstractParagraphRun*>
    GetRunsInRange(const OVGenericRange<int>& range) = 0;
    // Null when the index is out of range.
    virtual OVAbstractParagraphRun* GetRun(int index) = 0;

    // The runs moved along the text by insertions so far: a count of the
    // work edits cost.
    std::uint64_t GetRunsMoved() const { return mRunsMoved; }

    OVQuireText* GetText() const { return mQuireText; }
    void SetText(OVQuireText* text) { mQuireText = text; }

    // Sets the run's range to the paragraph of the text around the offset.
    // With adjust the offset is the run's own start instead, moved by delta
    // when delta characters were inserted at or before that start (a run
    // that is open-ended is not moved): the run stays with its paragraph.
    void UpdateRunRange(OVAbstractParagraphRun& run, bool adjust, std::int32_t delta,
                        std::int32_t offset) const;
    // Whether the run's range is exactly the paragraph at its start; never
    // without a text.
    bool HoldsItsParagraph(const OVAbstractParagraphRun& run) const;

protected:
    void CountRunsMoved(std::uint64_t runs) { mRunsMoved += runs; }

private:
    OVQuireText* mQuireText = nullptr;
    std::uint64_t mRunsMoved = 0;
};
