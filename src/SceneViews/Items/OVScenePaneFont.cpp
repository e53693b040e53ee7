/*
 * Derives the font of each scene field from one base font. The getters work on copies and change
 * only style and text colour, so the base stays as it was until a new one is assigned. Fonts
 * handed out before an assignment keep the old base.
 */
#include "OVScenePaneFont.h"

#include "OVColor.h"

namespace {

constexpr OVColor kScenePanePlaceholderGrey(32896, 32896, 32896);
constexpr OVColor kScenePaneHeadingBlue(0, 0, 40000);
constexpr OVColor kScenePaneNumberRed(40000, 0, 0);

// Takes the font by value, so the changes stay out of the caller's base. A null colour leaves the
// base's text colour in place, as the title needs.
OVFontSpec ScenePaneFontWith(OVFontSpec font, std::int32_t style, const OVColor* color)
{
    font.SetStyle(style);
    if (color != nullptr)
        font.SetTextColor(*color);
    return font;
}

} // namespace

OVScenePaneFont::OVScenePaneFont()
    : mBaseFontSpec("Verdana", 11, 0, OVColor(0, 0, 0), OVColor(65535, 65535, 65535), 0, 0)
{}

OVScenePaneFont::OVScenePaneFont(const OVFontSpec& base) : mBaseFontSpec(base) {}

OVScenePaneFont& OVScenePaneFont::operator=(const OVFontSpec& base)
{
    mBaseFontSpec = base;
    return *this;
}

OVFontSpec OVScenePaneFont::GetHeadingFont(bool placeholder) const
{
    if (placeholder)
        return ScenePaneFontWith(mBaseFontSpec, kBold | kItalic, &kScenePanePlaceholderGrey);
    // Capitals are asked for through a style bit; the heading's text is not changed here.
    return ScenePaneFontWith(mBaseFontSpec, kBold | kUpperCase, &kScenePaneHeadingBlue);
}

OVFontSpec OVScenePaneFont::GetTitleFont(bool placeholder) const
{
    if (placeholder)
        return ScenePaneFontWith(mBaseFontSpec, kBold | kItalic, &kScenePanePlaceholderGrey);
    return ScenePaneFontWith(mBaseFontSpec, kBold, nullptr);
}

OVFontSpec OVScenePaneFont::GetSummaryFont(bool placeholder) const
{
    if (placeholder)
        return ScenePaneFontWith(mBaseFontSpec, kItalic, &kScenePanePlaceholderGrey);
    // The summary shows the base as it is, with its own style and colour.
    return mBaseFontSpec;
}

OVFontSpec OVScenePaneFont::GetSceneNumberFont() const
{
    return ScenePaneFontWith(mBaseFontSpec, kBold, &kScenePaneNumberRed);
}

OVFontSpec OVScenePaneFont::GetPageLabelFont() const
{
    return ScenePaneFontWith(mBaseFontSpec, kBold, &kScenePaneHeadingBlue);
}
