#include "HeaderFields.h"

#include "OVColor.h"

#include <array>

namespace {

// Index = kind - 1; the header dialog and the document format share the table.
const std::array<const char*, kHeaderFieldKindCount> kLabels = {
    "Page #", "Date", "Scene #", "Label", "Active Revision", "Collated Revisions", "File Name"};

} // namespace

std::string GetHeaderFieldLabel(std::int32_t kind)
{
    if (kind < 1 || kind > kHeaderFieldKindCount)
        return {};
    return kLabels[static_cast<std::size_t>(kind - 1)];
}

const OVFontSpec& GetHeaderFieldFont()
{
    static const OVFontSpec font("Courier Orvane", 12, 0, kColorBlack, kColorWhite, 0, 0);
    return font;
}
