#pragma once

#include "OVGenericRange.h"
#include "QuireDocumentRef.h"
#include "QuireStyleWalker.h"

#include <climits>
#include <cstdint>

class OVQuireText;
class OVRangeSpec;
struct quire_document;

// Walks the engine's formatting runs of a range of a text: each step
// answers the walker record of the next (or previous) run, null at the end.
// A run here ends where the next style run or the next paragraph run
// begins. The engine document stays locked for the iterator's life.
class OVQuireParagraphIterator
{
public:
    // Mode 0 walks the character styles only; any other mode walks the
    // paragraph formats too. The range is clamped into the text.
    OVQuireParagraphIterator(const OVQuireText& text, const OVRangeSpec& range, std::int32_t mode);
    ~OVQuireParagraphIterator();

    OVQuireParagraphIterator(const OVQuireParagraphIterator&) = delete;
    OVQuireParagraphIterator& operator=(const OVQuireParagraphIterator&) = delete;

    // The runs that overlap the range, first to last; Previous gives them
    // last to first.
    quire_style_walker* Next();
    quire_style_walker* Previous();

    std::int32_t GetRangeStart() const { return mRangeStart; }
    std::int32_t GetRangeEnd() const { return mRangeEnd; }

private:
    bool WithParagraphs() const;
    void Start(std::int32_t offset);

    const OVQuireText& mText;
    std::int32_t mRangeStart = INT_MAX;
    std::int32_t mRangeEnd = 0;
    bool mStarted = false;
    std::int32_t mMode;
    quire_document* mDocument = nullptr;
    quire_style_walker mWalker{};
};
