/*
 * Widens the start of an inner range to its whole paragraph, keeping or dropping the closing
 * return according to the mode.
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
    // Only the inner range's start counts, so a range over several paragraphs gives the first.
    const OVGenericRange<int> paragraph =
        accessor.GetParagraphRange(GetInnerRange(accessor).mStart);
    if (mMode != kWithoutReturn)
        return paragraph;
    // The last paragraph of a text may have no return to leave out.
    const int documentEnd = accessor.GetDocumentRange().mEnd;
    // A paragraph that stops before the document's end is taken to close with a return: in
    // "ab\rcd", 0 to 3 becomes 0 to 2.
    if (paragraph.mEnd != documentEnd)
        return {paragraph.mStart, paragraph.mEnd - 1};
    if (paragraph.mEnd > paragraph.mStart && accessor.GetCharAt(paragraph.mEnd - 1) == '\r')
        return {paragraph.mStart, paragraph.mEnd - 1};
    return paragraph;
}

std::unique_ptr<OVRangeSpec> OVParagraphRangeSpec::CreateNew() const
{
    return std::unique_ptr<OVRangeSpec>(new OVParagraphRangeSpec());
}

void OVParagraphRangeSpec::CopyTo(OVRangeSpec& target) const
{
    OVNestedRangeSpec::CopyTo(target);
    // The cast is unchecked, so the target must be of this class, as CreateNew makes it.
    static_cast<OVParagraphRangeSpec&>(target).mMode = mMode;
}
