/*
 * Implements a paragraph specification in which each field carries a validity flag, so one object
 * can stand for a change to a few attributes. The setters raise the flag and leave storage to
 * OVParagraphSpec, and the Make functions build on them from an empty description. Two comparisons
 * serve different needs: operator== asks whether two descriptions say the same, while the IsSame
 * functions ask whether both give a field the same value. A new field needs its flag in the
 * constructors, Read, Write, operator== and SetAllValid as well.
 */
#include "OVParagraphDesc.h"

#include "OVNamedValue.h"

namespace {

// An invalid field on either side gives false, even when both are invalid. Two default
// descriptions are therefore equal under operator==, yet every IsSame function returns false for
// them.
template <class T> bool IsSameValidField(bool validA, const T& a, bool validB, const T& b)
{
    return validA && validB && a == b;
}

// A field that takes part in neither description is equal whatever it holds.
template <class T> bool IsEqualField(bool validA, const T& a, bool validB, const T& b)
{
    // With the flags equal, testing validA covers both sides. Valid 36 against valid 36 is equal,
    // invalid 0 against invalid 612 is equal, and valid 36 against invalid 36 is not.
    return validA == validB && (!validA || a == b);
}

} // namespace

// The values still hold the base defaults, such as a right indent of 612, so a getter's result
// means something only when the matching flag is set.
OVParagraphDesc::OVParagraphDesc()
    : mStyleSheetIDValid(false), mLeftIndentValid(false), mRightIndentValid(false),
      mFirstIndentValid(false), mSpaceBeforeValid(false), mSpacingValid(false),
      mLeadingValid(false), mPageBreakValid(false), mAlignmentValid(false)
{}

// The base copy brings the values over without going through the setters, so the flags have to be
// raised here one by one.
OVParagraphDesc::OVParagraphDesc(const OVParagraphSpec& spec)
    : OVParagraphSpec(spec), mStyleSheetIDValid(true), mLeftIndentValid(true),
      mRightIndentValid(true), mFirstIndentValid(true), mSpaceBeforeValid(true),
      mSpacingValid(true), mLeadingValid(true), mPageBreakValid(true), mAlignmentValid(true)
{}

OVParagraphDesc::~OVParagraphDesc() = default;

void OVParagraphDesc::Read(OVIStream& stream)
{
    // The base reads straight into the fields and not through the virtual setters, so loading a
    // value does not raise its flag. The flags come from the stream alone.
    OVParagraphSpec::Read(stream);
    ReadNamedValue(stream, "StyleSheetIDValid", mStyleSheetIDValid);
    ReadNamedValue(stream, "LeftIndentValid", mLeftIndentValid);
    ReadNamedValue(stream, "RightIndentValid", mRightIndentValid);
    ReadNamedValue(stream, "FirstIndentValid", mFirstIndentValid);
    ReadNamedValue(stream, "SpaceBeforeValid", mSpaceBeforeValid);
    ReadNamedValue(stream, "SpacingValid", mSpacingValid);
    ReadNamedValue(stream, "PageBreakValid", mPageBreakValid);
    ReadNamedValue(stream, "AlignmentValid", mAlignmentValid);
    ReadNamedValue(stream, "LeadingValid", mLeadingValid);
}

void OVParagraphDesc::Write(OVOStream& stream)
{
    // Values are written even for invalid fields, so a saved description gives back both the value
    // and the flag. Keep the key names and their order in step with Read.
    OVParagraphSpec::Write(stream);
    WriteNamedValue(stream, "StyleSheetIDValid", mStyleSheetIDValid);
    WriteNamedValue(stream, "LeftIndentValid", mLeftIndentValid);
    WriteNamedValue(stream, "RightIndentValid", mRightIndentValid);
    WriteNamedValue(stream, "FirstIndentValid", mFirstIndentValid);
    WriteNamedValue(stream, "SpaceBeforeValid", mSpaceBeforeValid);
    WriteNamedValue(stream, "SpacingValid", mSpacingValid);
    WriteNamedValue(stream, "PageBreakValid", mPageBreakValid);
    WriteNamedValue(stream, "AlignmentValid", mAlignmentValid);
    WriteNamedValue(stream, "LeadingValid", mLeadingValid);
}

void OVParagraphDesc::SetStyleSheetID(const OVStyleSheetID& styleSheetID)
{
    mStyleSheetIDValid = true;
    // The call must name the base class: an unqualified call would dispatch to this override again
    // and never end.
    OVParagraphSpec::SetStyleSheetID(styleSheetID);
}

void OVParagraphDesc::SetFirstIndent(std::int32_t indent)
{
    // The flag goes up even when the indent equals the value already held, because setting a field
    // to its default is still a change to apply.
    mFirstIndentValid = true;
    OVParagraphSpec::SetFirstIndent(indent);
}

void OVParagraphDesc::SetLeftIndent(std::int32_t indent)
{
    mLeftIndentValid = true;
    OVParagraphSpec::SetLeftIndent(indent);
}

void OVParagraphDesc::SetRightIndent(std::int32_t indent)
{
    mRightIndentValid = true;
    OVParagraphSpec::SetRightIndent(indent);
}

void OVParagraphDesc::SetSpaceBefore(std::int32_t lines)
{
    mSpaceBeforeValid = true;
    OVParagraphSpec::SetSpaceBefore(lines);
}

void OVParagraphDesc::SetSpacing(std::int32_t spacing)
{
    mSpacingValid = true;
    OVParagraphSpec::SetSpacing(spacing);
}

void OVParagraphDesc::SetLeading(std::int32_t leading)
{
    mLeadingValid = true;
    OVParagraphSpec::SetLeading(leading);
}

void OVParagraphDesc::SetNewPage(bool newPage)
{
    // The flag says that the page-break attribute takes part, not that there is a break:
    // SetNewPage(false) leaves it valid with the value false.
    mPageBreakValid = true;
    OVParagraphSpec::SetNewPage(newPage);
}

void OVParagraphDesc::SetAlignment(std::int32_t alignment)
{
    mAlignmentValid = true;
    OVParagraphSpec::SetAlignment(alignment);
}

bool OVParagraphDesc::operator==(const OVParagraphDesc& other) const
{
    const OVParagraphDesc& o = other;
    // Style-sheet ids go through OVStyleSheetID's own comparison, so two valid ids with paragraph
    // style ids 5 and -5 count as equal here.
    return IsEqualField(mStyleSheetIDValid, mStyleSheetID, o.mStyleSheetIDValid, o.mStyleSheetID) &&
           IsEqualField(mFirstIndentValid, mFirstIndent, o.mFirstIndentValid, o.mFirstIndent) &&
           IsEqualField(mLeftIndentValid, mLeftIndent, o.mLeftIndentValid, o.mLeftIndent) &&
           IsEqualField(mRightIndentValid, mRightIndent, o.mRightIndentValid, o.mRightIndent) &&
           IsEqualField(mSpaceBeforeValid, mSpaceBefore, o.mSpaceBeforeValid, o.mSpaceBefore) &&
           IsEqualField(mSpacingValid, mSpacing, o.mSpacingValid, o.mSpacing) &&
           IsEqualField(mLeadingValid, mLeading, o.mLeadingValid, o.mLeading) &&
           IsEqualField(mPageBreakValid, mNewPage, o.mPageBreakValid, o.mNewPage) &&
           IsEqualField(mAlignmentValid, mAlignment, o.mAlignmentValid, o.mAlignment);
}

bool OVParagraphDesc::operator!=(const OVParagraphDesc& other) const
{
    // The == dispatches virtually, so a subclass that overrides operator== changes this result
    // too.
    return !(*this == other);
}

void OVParagraphDesc::SetAllValid(bool valid)
{
    // The values stay as they are. Passing true to a default description therefore makes its
    // defaults part of the change, including the right indent of 612 and left alignment.
    mStyleSheetIDValid = valid;
    mLeftIndentValid = valid;
    mRightIndentValid = valid;
    mFirstIndentValid = valid;
    mSpaceBeforeValid = valid;
    mSpacingValid = valid;
    mLeadingValid = valid;
    mPageBreakValid = valid;
    mAlignmentValid = valid;
}

bool OVParagraphDesc::IsSameStyleSheetID(const OVParagraphDesc& other) const
{
    // False does not prove that the ids differ; either one may simply be invalid.
    return IsSameValidField(mStyleSheetIDValid, mStyleSheetID, other.mStyleSheetIDValid,
                            other.mStyleSheetID);
}

bool OVParagraphDesc::IsSameFirstIndent(const OVParagraphDesc& other) const
{
    return IsSameValidField(mFirstIndentValid, mFirstIndent, other.mFirstIndentValid,
                            other.mFirstIndent);
}

bool OVParagraphDesc::IsSameLeftIndent(const OVParagraphDesc& other) const
{
    return IsSameValidField(mLeftIndentValid, mLeftIndent, other.mLeftIndentValid,
                            other.mLeftIndent);
}

bool OVParagraphDesc::IsSameRightIndent(const OVParagraphDesc& other) const
{
    return IsSameValidField(mRightIndentValid, mRightIndent, other.mRightIndentValid,
                            other.mRightIndent);
}

bool OVParagraphDesc::IsSameSpaceBefore(const OVParagraphDesc& other) const
{
    // Space before is compared as the stored number, so 0 matches 0 only if both descriptions mark
    // it valid.
    return IsSameValidField(mSpaceBeforeValid, mSpaceBefore, other.mSpaceBeforeValid,
                            other.mSpaceBefore);
}

bool OVParagraphDesc::IsSameSpacing(const OVParagraphDesc& other) const
{
    return IsSameValidField(mSpacingValid, mSpacing, other.mSpacingValid, other.mSpacing);
}

bool OVParagraphDesc::IsSameLeading(const OVParagraphDesc& other) const
{
    return IsSameValidField(mLeadingValid, mLeading, other.mLeadingValid, other.mLeading);
}

bool OVParagraphDesc::IsSamePageBreak(const OVParagraphDesc& other) const
{
    // Two valid fields that both say "no new page" are the same, just as two that both ask for
    // one.
    return IsSameValidField(mPageBreakValid, mNewPage, other.mPageBreakValid, other.mNewPage);
}

bool OVParagraphDesc::IsSameAlignment(const OVParagraphDesc& other) const
{
    return IsSameValidField(mAlignmentValid, mAlignment, other.mAlignmentValid, other.mAlignment);
}

OVParagraphDesc OVParagraphDesc::MakeStyleSheetID(const OVStyleSheetID& styleSheetID)
{
    // Starts with every flag down, so the setter leaves exactly one field valid. The other
    // one-field makers work the same way.
    OVParagraphDesc desc;
    desc.SetStyleSheetID(styleSheetID);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeFirstIndent(std::int32_t indent)
{
    OVParagraphDesc desc;
    desc.SetFirstIndent(indent);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeLeftIndent(std::int32_t indent)
{
    OVParagraphDesc desc;
    desc.SetLeftIndent(indent);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeRightIndent(std::int32_t indent)
{
    OVParagraphDesc desc;
    desc.SetRightIndent(indent);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeIndents(std::int32_t firstIndent, std::int32_t leftIndent,
                                             std::int32_t rightIndent)
{
    // Three fields become valid and the other six stay out, so applying all the indents at once
    // does not touch spacing or alignment.
    OVParagraphDesc desc;
    desc.SetFirstIndent(firstIndent);
    desc.SetLeftIndent(leftIndent);
    desc.SetRightIndent(rightIndent);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeSpaceBefore(std::int32_t lines)
{
    OVParagraphDesc desc;
    desc.SetSpaceBefore(lines);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeSpacing(std::int32_t spacing)
{
    OVParagraphDesc desc;
    desc.SetSpacing(spacing);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeLeading(std::int32_t leading)
{
    OVParagraphDesc desc;
    desc.SetLeading(leading);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakePageBreak(bool newPage)
{
    // Passing false yields a change that removes a page break, which differs from a description
    // whose page-break field is invalid.
    OVParagraphDesc desc;
    desc.SetNewPage(newPage);
    return desc;
}

OVParagraphDesc OVParagraphDesc::MakeAlignment(std::int32_t alignment)
{
    OVParagraphDesc desc;
    desc.SetAlignment(alignment);
    return desc;
}
