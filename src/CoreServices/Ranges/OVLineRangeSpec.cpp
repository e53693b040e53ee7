/*
 * Finds the display line at the start of the inner range and trims the character that ends it. The
 * paragraph is looked up first, and an empty one is returned before a line is asked for.
 */
#include "OVLineRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVLineRangeSpec::OVLineRangeSpec(const OVRangeSpec& inner) : OVNestedRangeSpec(inner) {}

OVLineRangeSpec::~OVLineRangeSpec() = default;

OVGenericRange<int> OVLineRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const int start = GetInnerRange(accessor).mStart;
    const OVGenericRange<int> paragraph = accessor.GetParagraphRange(start);
    if (paragraph.mEnd <= paragraph.mStart)
        return paragraph;

    const int documentEnd = accessor.GetDocumentRange().mEnd;
    // The end of the text belongs to the last line.
    const int position = start > 0 && start == documentEnd ? start - 1 : start;
    const OVGenericRange<int> line = accessor.GetLineRange(position);
    if (line.mEnd <= line.mStart)
        return line;
    // In a text of 10 characters, a line of 0 to 6 gives 0 to 5. A line of 6 to 10 gives 6 to 9
    // only when character 9 is a return.
    if (line.mEnd != documentEnd || GetCharInText(accessor, line.mEnd - 1, documentEnd) == '\r')
        return {line.mStart, line.mEnd - 1};
    return line;
}

std::unique_ptr<OVRangeSpec> OVLineRangeSpec::CreateNew() const
{
    // The default constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OVRangeSpec>(new OVLineRangeSpec());
}
