/*
 * Stores the layout attributes of a paragraph and moves them to and from a stream under fixed
 * keys. The setters and the full constructor take values unchecked; only Read limits the
 * distances. OVParagraphDesc builds on this class by overriding the setters and extending Read and
 * Write.
 */
#include "OVParagraphSpec.h"

#include "OVNamedValue.h"

#include <algorithm>

// The style sheet id is left to its own default constructor, which makes it a null id marked
// consistent.
OVParagraphSpec::OVParagraphSpec()
    : mFirstIndent(0), mLeftIndent(0), mRightIndent(612), mSpaceBefore(0), mSpacing(kSingleSpacing),
      mLeading(kLeadingRegular), mNewPage(false), mAlignment(kAlignLeft)
{}

OVParagraphSpec::OVParagraphSpec(const OVStyleSheetID& styleSheetID, std::int32_t firstIndent,
                                 std::int32_t leftIndent, std::int32_t rightIndent,
                                 std::int32_t spaceBefore, std::int32_t spacing,
                                 std::int32_t leading, bool newPage, std::int32_t alignment)
    : mStyleSheetID(styleSheetID), mFirstIndent(firstIndent), mLeftIndent(leftIndent),
      mRightIndent(rightIndent), mSpaceBefore(spaceBefore), mSpacing(spacing), mLeading(leading),
      mNewPage(newPage), mAlignment(alignment)
{}

OVParagraphSpec::~OVParagraphSpec() = default;

void OVParagraphSpec::Read(OVIStream& stream)
{
    ReadNamedObject(stream, "StyleSheetID", mStyleSheetID);
    ReadNamedValue(stream, "FirstIndent", mFirstIndent);
    ReadNamedValue(stream, "LeftIndent", mLeftIndent);
    ReadNamedValue(stream, "SpaceAfter", mRightIndent);
    ReadNamedValue(stream, "SpaceBefore", mSpaceBefore);
    ReadNamedValue(stream, "Spacing", mSpacing);
    ReadNamedValue(stream, "NewPage", mNewPage);
    ReadNamedValue(stream, "Alignment", mAlignment);
    ReadNamedValue(stream, "Leading", mLeading);
    // A stored 0x7FFFFFFF becomes 0x00FFFFFF, or 16777215, and up to 128 values of that size still
    // add up within 32 bits. Spacing is a fixed-point factor and alignment a code, so neither is
    // limited here.
    for (std::int32_t* distance :
         {&mFirstIndent, &mLeftIndent, &mRightIndent, &mSpaceBefore, &mLeading})
        *distance = std::clamp(*distance, -kLargestStoredDistance, kLargestStoredDistance);
}

void OVParagraphSpec::Write(OVOStream& stream)
{
    // Values go out as held, without the limit Read applies, so a larger distance set by a caller
    // comes back reduced after saving and loading.
    WriteNamedObject(stream, "StyleSheetID", mStyleSheetID);
    WriteNamedValue(stream, "FirstIndent", mFirstIndent);
    WriteNamedValue(stream, "LeftIndent", mLeftIndent);
    WriteNamedValue(stream, "SpaceAfter", mRightIndent);
    WriteNamedValue(stream, "SpaceBefore", mSpaceBefore);
    WriteNamedValue(stream, "Spacing", mSpacing);
    WriteNamedValue(stream, "NewPage", mNewPage);
    WriteNamedValue(stream, "Alignment", mAlignment);
    WriteNamedValue(stream, "Leading", mLeading);
}

void OVParagraphSpec::SetStyleSheetID(const OVStyleSheetID& styleSheetID)
{
    // Copies the whole id, including its style id and consistent flag, which equality ignores.
    mStyleSheetID = styleSheetID;
}

void OVParagraphSpec::SetFirstIndent(std::int32_t indent)
{
    mFirstIndent = indent;
}

void OVParagraphSpec::SetLeftIndent(std::int32_t indent)
{
    mLeftIndent = indent;
}

void OVParagraphSpec::SetRightIndent(std::int32_t indent)
{
    mRightIndent = indent;
}

void OVParagraphSpec::SetSpaceBefore(std::int32_t lines)
{
    mSpaceBefore = lines;
}

void OVParagraphSpec::SetSpacing(std::int32_t spacing)
{
    mSpacing = spacing;
}

void OVParagraphSpec::SetLeading(std::int32_t leading)
{
    mLeading = leading;
}

void OVParagraphSpec::SetNewPage(bool newPage)
{
    mNewPage = newPage;
}

void OVParagraphSpec::SetAlignment(std::int32_t alignment)
{
    mAlignment = alignment;
}
