#pragma once

#include "OVColor.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>

// Style bits of a font specification. Other bits are kept and compared like
// these, but nothing gives them a meaning.
constexpr std::int32_t kBoldStyle = 0x1;
constexpr std::int32_t kItalicStyle = 0x2;
constexpr std::int32_t kUnderlineStyle = 0x4;
constexpr std::int32_t kDoubleUnderlineStyle = 0x80;
constexpr std::int32_t kWordUnderlineStyle = 0x100;
constexpr std::int32_t kDottedUnderlineStyle = 0x200;
constexpr std::int32_t kStrikeoutStyle = 0x800;
constexpr std::int32_t kSuperScriptStyle = 0x1000;
constexpr std::int32_t kSubScriptStyle = 0x2000;
// The characters keep the case they were typed in; text taken with its case
// applied comes out upper-cased (lower-cased for kAllLowerStyle).
constexpr std::int32_t kAllCapsStyle = 0x8000;
constexpr std::int32_t kAllLowerStyle = 0x10000;
constexpr std::int32_t kSmallCapsStyle = 0x20000;

// How characters look: family name, size in points, style bits, text and
// background colour, and two tags that travel with the characters (the
// custom style holds a revision set's id on revised text; the adornment
// style marks misspelled words with -1).
class OVFontSpec : public OVStreamObject
{
public:
    // The largest point size a stored font keeps when read.
    static constexpr std::int32_t kLargestStoredFontSize = 32767;

    OVFontSpec(const std::string& font, std::int32_t size, std::int32_t style,
               const OVColor& textColor, const OVColor& backColor, std::int32_t customStyle,
               std::int32_t adornmentStyle);
    OVFontSpec(const OVFontSpec&) = default;
    OVFontSpec& operator=(const OVFontSpec&) = default;
    ~OVFontSpec() override;

    // Keys "Name", "Size", "Style", "TextColor", "BackgroundColor",
    // "CustomStyle", "AdornmentStyle", in that order; a key the stream lacks
    // leaves its field as it was.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The setters store the value as given.
    virtual void SetFont(const std::string& font);
    virtual void SetSize(std::int32_t size);
    virtual void SetStyle(std::int32_t style);
    virtual void SetTextColor(const OVColor& color);
    virtual void SetBackColor(const OVColor& color);
    virtual void SetCustomStyle(std::int32_t customStyle);
    virtual void SetAdornmentStyle(std::int32_t adornmentStyle);

    std::string GetFont() const { return mFont; }
    std::int32_t GetSize() const { return mSize; }
    std::int32_t GetStyle() const { return mStyle; }
    OVColor GetTextColor() const { return mTextColor; }
    OVColor GetBackColor() const { return mBackColor; }
    std::int32_t GetCustomStyle() const { return mCustomStyle; }
    std::int32_t GetAdornmentStyle() const { return mAdornmentStyle; }

    // Whether every one of the bits is set (asking for none answers true).
    bool HasStyle(std::int32_t bits) const;

    // Every field but the object id; family names compare byte for byte.
    bool operator==(const OVFontSpec& other) const;
    bool operator!=(const OVFontSpec& other) const { return !(*this == other); }

    // The application's default family, empty without an application.
    static std::string GetDefaultFontName();

protected:
    std::string mFont;
    std::int32_t mSize;
    std::int32_t mStyle;
    OVColor mTextColor;
    OVColor mBackColor;
    std::int32_t mCustomStyle;
    std::int32_t mAdornmentStyle;
};

// Not a family but a marker: a specification equal to it stands for the
// platform's user-interface font at the system size.
extern const OVFontSpec kDefaultGuiFont;
