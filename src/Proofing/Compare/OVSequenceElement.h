#pragma once

#include <string>

class OVScript;

// One element of a compared sequence: a stretch of a script's text and the
// key it is matched by. Held by value; copies keep every field.
class OVSequenceElement
{
public:
    // Only in the second script, only in the first, common to both.
    static constexpr int kSecondOnly = 0;
    static constexpr int kFirstOnly = 1;
    static constexpr int kCommon = 2;
    // The start of an element not built yet.
    static constexpr int kUnbuiltStart = 0x7FFFFFFF;

    OVSequenceElement(OVScript* script, int side) : mScript(script), mSide(side) {}
    virtual ~OVSequenceElement();

    OVSequenceElement(const OVSequenceElement&) = default;
    OVSequenceElement& operator=(const OVSequenceElement&) = default;

    // Keys compared as whole strings, byte for byte.
    bool operator==(const OVSequenceElement& other) const { return mKey == other.mKey; }
    bool operator!=(const OVSequenceElement& other) const { return !(*this == other); }
    bool operator<(const OVSequenceElement& other) const { return mKey < other.mKey; }

    int GetSide() const { return mSide; }
    int GetStart() const { return mStart; }

    // The last element built over a range that reaches the end of its
    // script's text: copying it closes its paragraph.
    bool mEndsText = false;
    OVScript* mScript;
    int mSide;
    std::string mKey;
    int mStart = kUnbuiltStart;
    // Exclusive.
    int mEnd = 0;
};
