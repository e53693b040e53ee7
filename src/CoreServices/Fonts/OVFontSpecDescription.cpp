/*
 * Builds the display text of a font by walking a fixed table that pairs each style bit with the
 * string resource naming it. The one-argument form only supplies GetResourceString as the lookup,
 * so both forms share one formatter.
 */
#include "OVFontSpecDescription.h"

#include "OVCoreStrings.h"
#include "OVFontSpec.h"
#include "OVStringResourceMgr.h"

#include <cstdint>

namespace {

struct StyleName
{
    std::int32_t mBit;
    // Only the address is kept, so the id itself is first read when a description is built.
    const OVStringResourceID* mName;
};

// In the order the description lists them.
const StyleName kStyleNames[] = {
    {kBoldStyle, &kCoreBoldStyleStr},
    {kItalicStyle, &kCoreItalicStyleStr},
    {kUnderlineStyle, &kCoreUnderlineStyleStr},
    {kAllCapsStyle, &kCoreAllCapsStyleStr},
    {kStrikeoutStyle, &kCoreStrikeoutStyleStr},
    {kDoubleUnderlineStyle, &kCoreDoubleUnderlineStyleStr},
    {kWordUnderlineStyle, &kCoreWordUnderlineStyleStr},
    {kDottedUnderlineStyle, &kCoreDottedUnderlineStyleStr},
    {kSuperScriptStyle, &kCoreSuperscriptStyleStr},
    {kSubScriptStyle, &kCoreSubscriptStyleStr},
    {kAllLowerStyle, &kCoreAllLowerStyleStr},
    {kSmallCapsStyle, &kCoreSmallCapsStyleStr},
};

} // namespace

std::string DescribeFontSpec(const OVFontSpec& spec)
{
    return DescribeFontSpec(spec, &GetResourceString);
}

std::string DescribeFontSpec(const OVFontSpec& spec,
                             const std::function<std::string(const OVStringResourceID&)>& getText)
{
    // std::to_string does not follow the process locale.
    std::string description = spec.GetFont() + " " + std::to_string(spec.GetSize());
    for (const StyleName& style : kStyleNames) {
        // The lookup runs only for styles the font has; with none of them the text stays family
        // and size.
        if (spec.HasStyle(style.mBit))
            description += ", " + getText(*style.mName);
    }
    return description;
}
