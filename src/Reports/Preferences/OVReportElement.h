#pragma once

#include "OVFontSpec.h"
#include "OVParagraphDesc.h"

// One kind of report paragraph: its id (1 to 9; 0 is no element and carries
// default formats), its paragraph format and its font.
class OVReportElement
{
public:
    OVReportElement();
    // With id 0 both formats stay at their defaults; a report paragraph is
    // always on white, whatever background the font named.
    OVReportElement(int id, const OVParagraphDesc& paragraph, const OVFontSpec& font);
    virtual ~OVReportElement();
    OVReportElement(const OVReportElement&) = default;
    OVReportElement& operator=(const OVReportElement&) = default;

    int GetID() const { return mID; }
    bool IsDefined() const { return mID != 0; }
    OVParagraphDesc GetParagraphDesc() const { return mParagraph; }
    OVFontSpec GetFontSpec() const { return mFont; }
    void SetFontSpec(const OVFontSpec& font);
    // Takes each field that is valid in the argument.
    void ApplyParagraphDesc(const OVParagraphDesc& paragraph);

    bool operator==(const OVReportElement& other) const;

private:
    int mID;
    OVParagraphDesc mParagraph;
    OVFontSpec mFont;
};
