#pragma once

#include "OVGenericRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OVColor;
class OVQuireText;

// The header (or footer) copy a print job draws its pages with. Made once a
// job with its fields filled for the first page it draws; each later page
// puts its own values in place of the last page's, which lays out one line
// again instead of reading and laying out a whole copy for every page.
class OVHeaderJobCopy
{
public:
    // The value of a field of the kind on the page being drawn.
    using FieldValue = std::function<std::string(std::int32_t fieldKind)>;
    // A fresh copy of the text, wrapped in its rectangle, fields unfilled.
    using MakeCopy = std::function<std::unique_ptr<OVQuireText>()>;

    // Where a field's value went in a copy.
    struct Placed
    {
        std::int32_t mKind = 0;
        std::int32_t mOffset = 0;
        std::string mValue;
    };

    OVHeaderJobCopy();
    ~OVHeaderJobCopy();
    OVHeaderJobCopy(const OVHeaderJobCopy&) = delete;
    OVHeaderJobCopy& operator=(const OVHeaderJobCopy&) = delete;

    // Puts each field's value in place of the field, from the text's start.
    // With placed given, records where each value went; false when the
    // record would not find them again (an empty value removes its field, a
    // field may refuse to go).
    static bool Fill(OVQuireText& copy, const FieldValue& valueOf, std::vector<Placed>* placed);

    // The copy filled for the page. A copy is made again when the job, the
    // rectangle, the scale or the text's change count differs from the last
    // page's, or when a value could not be put in place of the last one.
    OVQuireText& ForPage(std::uint64_t job, const OVGenericRect<int>& rect, std::int32_t scale,
                         std::int32_t changeCount, const OVColor& background, const MakeCopy& make,
                         const FieldValue& valueOf);

    // How many copies were made, in the object's life.
    std::int64_t GetCopiesMade() const { return mCopiesMade; }

private:
    bool Refill(const FieldValue& valueOf);

    std::unique_ptr<OVQuireText> mCopy;
    std::vector<Placed> mPlaced;
    bool mReusable = false;
    std::uint64_t mJob = 0;
    OVGenericRect<int> mRect;
    std::int32_t mScale = 0;
    std::int32_t mChangeCount = 0;
    std::int64_t mCopiesMade = 0;
};
