#pragma once

#include "OVGenericRange.h"
#include "QuireDocumentRef.h"

#include <cstdint>

class OVQuireWrapper;

// Hands out the bytes of a range of a text straight from the engine's text
// blocks, one block's share at a time. The engine document stays locked for
// the walker's life, and the current block's text until the next step.
class OVQuireTextBlockWalker
{
public:
    // The range is clamped into the text.
    OVQuireTextBlockWalker(const OVQuireWrapper& text, const OVGenericRange<int>& range);
    ~OVQuireTextBlockWalker();

    OVQuireTextBlockWalker(const OVQuireTextBlockWalker&) = delete;
    OVQuireTextBlockWalker& operator=(const OVQuireTextBlockWalker&) = delete;

    // The part of the next block inside the range; false once the range is
    // done. The bytes stay valid until the next call or the walker's end.
    bool Next(const char*& bytes, std::int32_t& count);

private:
    void ReleaseBlockText();

    quire_document_ref mRef;
    quire_document* mDocument;
    std::int32_t mRangeStart;
    std::int32_t mRangeEnd;
    // Where the next piece starts.
    std::int32_t mNext;
    std::int32_t mBlockIndex = -1;
    quire_memory_ref mBlockText = nullptr;
    bool mDone = false;
};
