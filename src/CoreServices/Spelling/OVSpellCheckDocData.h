#pragma once

#include "OVGenericRange.h"
#include "OVSmartRanges.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <set>
#include <string>

// The user's spelling decisions stored with one text: the ranges where one
// occurrence of a word is to be left alone (Ignore Word), which vanish when
// an edit touches them, and the words to leave alone everywhere (Ignore All),
// sorted and case-sensitive.
class OVSpellCheckDocData : public OVStreamObject
{
public:
    using IgnoreRanges = OVSmartRanges<OVGenericRange<int>>;

    OVSpellCheckDocData();
    ~OVSpellCheckDocData() override;

    OVSpellCheckDocData(const OVSpellCheckDocData&) = default;
    OVSpellCheckDocData& operator=(const OVSpellCheckDocData&) = default;

    // The ranges, then the words. Reading adds the words read to those
    // already held.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // A delta of 0 or more: delta characters were inserted at offset. A
    // negative delta: the characters [offset + delta, offset) were deleted.
    void AdjustOffsets(std::int32_t offset, std::int32_t delta);

    IgnoreRanges& GetIgnoreRanges() { return mIgnoreRanges; }
    const IgnoreRanges& GetIgnoreRanges() const { return mIgnoreRanges; }
    std::set<std::string>& GetIgnoreWords() { return mIgnoreWords; }
    const std::set<std::string>& GetIgnoreWords() const { return mIgnoreWords; }

private:
    IgnoreRanges mIgnoreRanges;
    std::set<std::string> mIgnoreWords;
};
