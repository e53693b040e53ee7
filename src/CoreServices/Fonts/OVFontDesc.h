#pragma once

#include "OVFontSpec.h"

#include <cstdint>
#include <string>

// A change of some font attributes: a font specification with a flag per
// field saying whether the field takes part. The style takes part bit by
// bit: a bit set in the valid-styles mask takes its value from the style, a
// clear one keeps each character's own. Text objects also answer with one
// for a range, the attributes that differ across it left invalid.
class OVFontDesc : public OVFontSpec
{
public:
    // The whole style: every bit the style word uses.
    static constexpr std::int32_t kAllStyles = 0x0FFFFFFF;

    // The application's default family at 12 points, black on white; nothing
    // valid.
    OVFontDesc();
    // The OVFontSpec with every field valid.
    explicit OVFontDesc(const OVFontSpec& spec);
    OVFontDesc(const OVFontDesc&) = default;
    OVFontDesc& operator=(const OVFontDesc&) = default;
    ~OVFontDesc() override;

    // The OVFontSpec fields, then "FontValid", "SizeValid", "ValidStyles",
    // "TextColorValid", "BackgroundColorValid", "CustomStyleValid",
    // "AdornmentStyleValid".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Each makes its field valid and stores the value.
    void SetFont(const std::string& font) override;
    void SetSize(std::int32_t size) override;
    // Turns these bits on and leaves every other bit out of the change: the
    // mask becomes the bits themselves.
    void SetStyle(std::int32_t style) override;
    void SetTextColor(const OVColor& color) override;
    void SetBackColor(const OVColor& color) override;
    void SetCustomStyle(std::int32_t customStyle) override;
    void SetAdornmentStyle(std::int32_t adornmentStyle) override;

    bool IsFontValid() const { return mFontValid; }
    bool IsSizeValid() const { return mSizeValid; }
    std::int32_t GetValidStyles() const { return mValidStyles; }
    bool IsTextColorValid() const { return mTextColorValid; }
    bool IsBackgroundColorValid() const { return mBackColorValid; }
    bool IsCustomStyleValid() const { return mCustomStyleValid; }
    bool IsAdornmentStyleValid() const { return mAdornmentStyleValid; }

    // These change a flag only, never the value.
    void SetFontValid(bool valid) { mFontValid = valid; }
    void SetSizeValid(bool valid) { mSizeValid = valid; }
    void SetValidStyles(std::int32_t mask) { mValidStyles = mask; }
    void SetTextColorValid(bool valid) { mTextColorValid = valid; }
    void SetBackgroundColorValid(bool valid) { mBackColorValid = valid; }
    void SetCustomStyleValid(bool valid) { mCustomStyleValid = valid; }
    void SetAdornmentStyleValid(bool valid) { mAdornmentStyleValid = valid; }

    bool HasAnyValid() const;
    // All six flags, and the mask to the whole style or to nothing.
    void SetAllValid(bool valid);

    // Field by field: the validity must agree, and a valid field's values
    // must be equal; invalid values take no part. When the mask is not 0 the
    // whole style words must be equal, bits outside the mask included.
    bool operator==(const OVFontDesc& other) const;
    bool operator!=(const OVFontDesc& other) const { return !(*this == other); }

    // One-attribute changes, each from a default description.
    static OVFontDesc MakeFont(const std::string& font);
    static OVFontDesc MakeSize(std::int32_t size);
    // The whole style becomes exactly the bits.
    static OVFontDesc MakeStyle(std::int32_t bits);
    // These bits on, the others kept.
    static OVFontDesc MakeAddStyles(std::int32_t bits);
    // These bits off, the others kept.
    static OVFontDesc MakeRemoveStyles(std::int32_t bits);
    static OVFontDesc MakeTextColor(const OVColor& color);
    static OVFontDesc MakeBackColor(const OVColor& color);
    static OVFontDesc MakeCustomStyle(std::int32_t customStyle);
    static OVFontDesc MakeAdornmentStyle(std::int32_t adornmentStyle);

private:
    bool mFontValid;
    bool mSizeValid;
    std::int32_t mValidStyles;
    bool mTextColorValid;
    bool mBackColorValid;
    bool mCustomStyleValid;
    bool mAdornmentStyleValid;
};
