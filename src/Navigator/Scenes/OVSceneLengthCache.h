#pragma once

#include "OVGenericRange.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class OVScene;
class OVSPText;

// The scene table's "Length" texts kept from one rebuild of the rows to the
// next. Measuring a scene walks its paragraphs and sums its lines, so after
// a key only the scenes an edit has reached, or whose lines have been laid
// out anew since (a page break that moved), are measured again.
class OVSceneLengthCache
{
public:
    // Empty for an omitted scene, else its pages and eighths.
    std::string GetLengthText(const OVScene& scene);
    // The scenes measured rather than answered from what was kept.
    std::size_t GetMeasuredCount() const { return mMeasured; }

private:
    struct Entry
    {
        // From the heading to the scene's end, both inclusive.
        OVGenericRange<int> mRange;
        std::string mText;
    };

    // Starts again for another text or another page height; follows the
    // kept scenes through the edits and new layouts since the last call,
    // dropping those they reached.
    void Follow(const OVSPText& text, int pageHeight);

    const OVSPText* mText = nullptr;
    int mPageHeight = 0;
    std::uint64_t mMark = 0;
    // By heading offset as the text stood at mMark.
    std::map<int, Entry> mEntries;
    std::size_t mMeasured = 0;
};
