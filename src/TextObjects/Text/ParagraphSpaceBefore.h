#pragma once

#include <cstdint>

class OVQuireText;
class OVRangeSpec;

// A space before of the range, as the text's paragraph description reads it,
// in the range's lines: what OVQuireText::GetSpaceBeforeLines answers,
// without reading the paragraph records again.
std::int32_t SpaceBeforeInLines(OVQuireText& text, const OVRangeSpec& range,
                                std::int32_t spaceBefore);
