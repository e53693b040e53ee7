/*
 * Resolves the paragraph at the start of the inner range, with or without the return that ends it.
 * Only kWithoutReturn trims; with another mode the accessor's paragraph is returned unchanged.
 */
#include "OVParagraphRangeSpec.h"

#include "OVRangeSpecAccessor.h"

OVParagraphRangeSpec::OVParagraphRangeSpec() : mMode(kWithReturn) {}

OVParagraphRangeSpec::OVParagraphRangeSpec(std::int32_t mode, const OVRangeSpec& inner)
    : OVNestedRangeSpec(inner), mMode(mode)
{}

OVParagraphRangeSpec::~OVParagraphRangeSpec() = default;

OVGenericRange<int> OVParagraphRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const OVGenericRange<int> paragraph =
        accessor.GetParagraphRange(GetInnerRange(accessor).mStart);
    if (mMode != kWithoutReturn || paragraph.mEnd <= paragraph.mStart)
        return paragraph;
    // Every paragraph ends with its return except perhaps the last one.
    const int documentEnd = accessor.GetDocumentRange().mEnd;
    // In a text of 10 characters, a paragraph of 0 to 6 gives 0 to 5 without reading a character.
    // One of 6 to 10 gives 6 to 9 when character 9 is a return and stays whole otherwise.
    if (paragraph.mEnd != documentEnd ||
        GetCharInText(accessor, paragraph.mEnd - 1, documentEnd) == '\r')
        return {paragraph.mStart, paragraph.mEnd - 1};
    return paragraph;
}

std::unique_ptr<OVRangeSpec> OVParagraphRangeSpec::CreateNew() const
{
    return std::unique_ptr<OVRangeSpec>(new OVParagraphRangeSpec());
}

void OVParagraphRangeSpec::CopyTo(OVRangeSpec& target) const
{
    // Goes first because it asserts the kind of the target, which the cast below depends on.
    OVNestedRangeSpec::CopyTo(target);
    static_cast<OVParagraphRangeSpec&>(target).mMode = mMode;
}
