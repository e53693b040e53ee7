#pragma once

#include "OVColor.h"
#include "OVEmbeddedRef.h"
#include "OVGenericRange.h"
#include "OVStyleSheetID.h"

#include <cstdint>
#include <string>

struct quire_style_walker;

// One formatting run seen through an iterator's walker record: its range,
// its character style and its paragraph format.
class OVQuireParagraph
{
public:
    OVQuireParagraph() = default;
    explicit OVQuireParagraph(quire_style_walker* record) : mRecord(record) {}

    void Clear() { mRecord = nullptr; }
    bool IsValid() const { return mRecord != nullptr; }

    std::int32_t GetStart() const;
    // The smaller of the next run's start and the next paragraph's start.
    std::int32_t GetEnd() const;
    std::int32_t GetLength() const { return GetEnd() - GetStart(); }
    OVGenericRange<int> GetRange() const { return {GetStart(), GetEnd()}; }

    std::int32_t GetStyleBits() const;
    bool IsUpperCase() const;
    bool IsLowerCase() const;
    std::int32_t GetPointSize() const;
    std::int32_t GetCustomStyle() const;
    std::int32_t GetAdornmentStyle() const;
    OVColor GetTextColor() const;
    OVColor GetBackColor() const;
    std::string GetFontName() const;
    // Whether the run's style carries an embedded item, and which.
    bool HasEmbed() const;
    OVEmbeddedRef GetEmbed() const;
    OVStyleSheetID GetStyleSheetID() const;

    // 0 left, 1 centre, 2 right, higher the justified forms.
    std::int32_t GetAlignment() const;
    std::int32_t GetLeftIndent() const;
    std::int32_t GetRightIndent() const;
    std::int32_t GetFirstIndent() const;
    std::int32_t GetSpaceBefore() const;
    // 1 for single spacing (the engine's 0, or 1.0), 2 for one and a half,
    // 3 for anything else.
    std::int32_t GetSpacingCode() const;

private:
    quire_style_walker* mRecord = nullptr;
};
