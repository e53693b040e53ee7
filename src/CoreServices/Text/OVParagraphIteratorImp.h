#pragma once

#include <cstdint>

class OVTextInterface;

// Where a walk over the paragraphs of a text stands: the current paragraph,
// its closing return included, and whether the walk has left the last one.
class OVParagraphIteratorImp
{
public:
    // Not positioned: {0x7FFFFFFF, 0}.
    explicit OVParagraphIteratorImp(OVTextInterface* text);

    // Positions on the paragraph holding the offset and clears the end flag.
    void SetOffset(std::int32_t offset);
    // Sets the end flag when the current paragraph ends the text, then
    // positions on the paragraph holding the current end; so at the last
    // paragraph only the flag changes.
    void Advance();
    void SetAtEnd(bool atEnd) { mAtEnd = atEnd; }

    std::int32_t GetStart() const { return mStart; }
    std::int32_t GetEnd() const { return mEnd; }
    bool IsAtEnd() const { return mAtEnd; }
    OVTextInterface* GetText() const { return mText; }

private:
    void Position(std::int32_t offset);

    std::int32_t mStart;
    std::int32_t mEnd;
    OVTextInterface* mText;
    bool mAtEnd;
};
