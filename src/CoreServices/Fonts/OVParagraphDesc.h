#pragma once

#include "OVParagraphSpec.h"

#include <cstdint>

// A change of some paragraph attributes: a paragraph specification with a
// flag per field saying whether the field takes part. Text objects also
// answer with one for a range, the fields that differ across it invalid.
class OVParagraphDesc : public OVParagraphSpec
{
public:
    // The OVParagraphSpec defaults, nothing valid.
    OVParagraphDesc();
    // The OVParagraphSpec with every field valid.
    explicit OVParagraphDesc(const OVParagraphSpec& spec);
    OVParagraphDesc(const OVParagraphDesc&) = default;
    OVParagraphDesc& operator=(const OVParagraphDesc&) = default;
    ~OVParagraphDesc() override;

    // The OVParagraphSpec fields, then the flags "StyleSheetIDValid",
    // "LeftIndentValid", "RightIndentValid", "FirstIndentValid",
    // "SpaceBeforeValid", "SpacingValid", "PageBreakValid",
    // "AlignmentValid", "LeadingValid". Saved documents fix that order,
    // which is not the order of the fields.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Each makes its field valid and stores the value; the new-page flag's
    // validity is PageBreakValid.
    void SetStyleSheetID(const OVStyleSheetID& styleSheetID) override;
    void SetFirstIndent(std::int32_t indent) override;
    void SetLeftIndent(std::int32_t indent) override;
    void SetRightIndent(std::int32_t indent) override;
    void SetSpaceBefore(std::int32_t lines) override;
    void SetSpacing(std::int32_t spacing) override;
    void SetLeading(std::int32_t leading) override;
    void SetNewPage(bool newPage) override;
    void SetAlignment(std::int32_t alignment) override;

    // Field by field: the validity flags must agree and every valid field's
    // values must be equal; invalid values take no part.
    virtual bool operator==(const OVParagraphDesc& other) const;
    virtual bool operator!=(const OVParagraphDesc& other) const;

    bool IsStyleSheetIDValid() const { return mStyleSheetIDValid; }
    bool IsFirstIndentValid() const { return mFirstIndentValid; }
    bool IsLeftIndentValid() const { return mLeftIndentValid; }
    bool IsRightIndentValid() const { return mRightIndentValid; }
    bool IsSpaceBeforeValid() const { return mSpaceBeforeValid; }
    bool IsSpacingValid() const { return mSpacingValid; }
    bool IsLeadingValid() const { return mLeadingValid; }
    bool IsPageBreakValid() const { return mPageBreakValid; }
    bool IsAlignmentValid() const { return mAlignmentValid; }

    // These change a flag only, never the value.
    void SetStyleSheetIDValid(bool valid) { mStyleSheetIDValid = valid; }
    void SetFirstIndentValid(bool valid) { mFirstIndentValid = valid; }
    void SetLeftIndentValid(bool valid) { mLeftIndentValid = valid; }
    void SetRightIndentValid(bool valid) { mRightIndentValid = valid; }
    void SetSpaceBeforeValid(bool valid) { mSpaceBeforeValid = valid; }
    void SetSpacingValid(bool valid) { mSpacingValid = valid; }
    void SetLeadingValid(bool valid) { mLeadingValid = valid; }
    void SetPageBreakValid(bool valid) { mPageBreakValid = valid; }
    void SetAlignmentValid(bool valid) { mAlignmentValid = valid; }

    void SetAllValid(bool valid);

    // True only when the field is valid in both descriptions and the values
    // are equal, so that applying a description can skip what would not
    // change. Style-sheet ids compare as OVStyleSheetID does.
    bool IsSameStyleSheetID(const OVParagraphDesc& other) const;
    bool IsSameFirstIndent(const OVParagraphDesc& other) const;
    bool IsSameLeftIndent(const OVParagraphDesc& other) const;
    bool IsSameRightIndent(const OVParagraphDesc& other) const;
    bool IsSameSpaceBefore(const OVParagraphDesc& other) const;
    bool IsSameSpacing(const OVParagraphDesc& other) const;
    bool IsSameLeading(const OVParagraphDesc& other) const;
    bool IsSamePageBreak(const OVParagraphDesc& other) const;
    bool IsSameAlignment(const OVParagraphDesc& other) const;

    // One-field changes, each from a default description.
    static OVParagraphDesc MakeStyleSheetID(const OVStyleSheetID& styleSheetID);
    static OVParagraphDesc MakeFirstIndent(std::int32_t indent);
    static OVParagraphDesc MakeLeftIndent(std::int32_t indent);
    static OVParagraphDesc MakeRightIndent(std::int32_t indent);
    static OVParagraphDesc MakeIndents(std::int32_t firstIndent, std::int32_t leftIndent,
                                       std::int32_t rightIndent);
    static OVParagraphDesc MakeSpaceBefore(std::int32_t lines);
    static OVParagraphDesc MakeSpacing(std::int32_t spacing);
    static OVParagraphDesc MakeLeading(std::int32_t leading);
    static OVParagraphDesc MakePageBreak(bool newPage);
    static OVParagraphDesc MakeAlignment(std::int32_t alignment);

private:
    bool mStyleSheetIDValid;
    bool mLeftIndentValid;
    bool mRightIndentValid;
    bool mFirstIndentValid;
    bool mSpaceBeforeValid;
    bool mSpacingValid;
    bool mLeadingValid;
    bool mPageBreakValid;
    bool mAlignmentValid;
};
