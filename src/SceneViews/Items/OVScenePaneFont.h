#pragma once

#include "OVFontSpec.h"

// The scene views' font: one base font from which every field's font is
// derived, so that a change of family or size reaches them all.
class OVScenePaneFont
{
public:
    // "Verdana" 11, plain, black on white.
    OVScenePaneFont();
    explicit OVScenePaneFont(const OVFontSpec& base);

    OVScenePaneFont& operator=(const OVFontSpec& base);

    OVFontSpec GetBaseFont() const { return mBaseFontSpec; }
    // The placeholder forms are grey and not upper-cased: they stand for an
    // empty field.
    OVFontSpec GetHeadingFont(bool placeholder) const;
    OVFontSpec GetTitleFont(bool placeholder) const;
    OVFontSpec GetSummaryFont(bool placeholder) const;
    OVFontSpec GetSceneNumberFont() const;
    OVFontSpec GetPageLabelFont() const;

    // Style bits of the fields.
    static constexpr std::int32_t kBold = 1;
    static constexpr std::int32_t kItalic = 2;
    static constexpr std::int32_t kUpperCase = 0x8000;

private:
    OVFontSpec mBaseFontSpec;
};
