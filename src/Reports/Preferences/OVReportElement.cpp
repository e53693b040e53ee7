/*
 * Builds and alters one report paragraph's formats. The constructors start from a shared default
 * font, and a non-zero id then brings in the caller's formats with the background forced to white.
 * Later changes replace the font whole or merge single paragraph fields.
 */
#include "OVReportElement.h"

#include "OVColor.h"

namespace {

OVFontSpec DefaultFont()
{
    return OVFontSpec(OVFontSpec::GetDefaultFontName(), 12, 0, OVColor::Black(), OVColor::White(),
                      0, 0);
}

} // namespace

OVReportElement::OVReportElement() : mID(0), mFont(DefaultFont()) {}

OVReportElement::OVReportElement(int id, const OVParagraphDesc& paragraph, const OVFontSpec& font)
    : mID(id), mFont(DefaultFont())
{
    // Leaves the caller's formats unused, so an element of id 0 equals a default-constructed one.
    if (id == 0)
        return;
    mParagraph = paragraph;
    mFont = font;
    if (!(mFont.GetBackColor() == OVColor::White()))
        mFont.SetBackColor(OVColor::White());
}

OVReportElement::~OVReportElement() = default;

void OVReportElement::SetFontSpec(const OVFontSpec& font)
{
    if (!(font == mFont))
        mFont = font;
}

// Merges field by field: a description with just its left indent valid moves the left indent and
// keeps the alignment, leading and the rest.
void OVReportElement::ApplyParagraphDesc(const OVParagraphDesc& paragraph)
{
    if (paragraph.IsAlignmentValid())
        mParagraph.SetAlignment(paragraph.GetAlignment());
    if (paragraph.IsFirstIndentValid())
        mParagraph.SetFirstIndent(paragraph.GetFirstIndent());
    if (paragraph.IsLeftIndentValid())
        mParagraph.SetLeftIndent(paragraph.GetLeftIndent());
    if (paragraph.IsPageBreakValid())
        mParagraph.SetNewPage(paragraph.GetNewPage());
    if (paragraph.IsRightIndentValid())
        mParagraph.SetRightIndent(paragraph.GetRightIndent());
    if (paragraph.IsSpaceBeforeValid())
        mParagraph.SetSpaceBefore(paragraph.GetSpaceBefore());
    if (paragraph.IsLeadingValid())
        mParagraph.SetLeading(paragraph.GetLeading());
    if (paragraph.IsSpacingValid())
        mParagraph.SetSpacing(paragraph.GetSpacing());
    if (paragraph.IsStyleSheetIDValid())
        mParagraph.SetStyleSheetID(paragraph.GetStyleSheetID());
}

// Compares the formats too, so two elements with the same id can differ.
bool OVReportElement::operator==(const OVReportElement& other) const
{
    return mID == other.mID && mParagraph == other.mParagraph && mFont == other.mFont;
}
