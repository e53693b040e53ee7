/*
 * Packs and reads the font that other records nest, and turns it into the program's own font
 * description. Pack and Unpack share one order of items, including two whose values are not kept.
 */
#include "O4FontPackObject.h"

#include "O4Packing.h"
#include "OVFontSpec.h"

namespace {

constexpr std::int32_t kO4DefaultFontSize = 12;

} // namespace

O4FontPackObject::O4FontPackObject() = default;

O4FontPackObject::~O4FontPackObject() = default;

void O4FontPackObject::Pack(quire_unpack_walker* walker)
{
    O4PackString(walker, mFontName);
    O4PackString(walker, std::string());
    O4PackShort(walker, mSize);
    O4PackLong(walker, mStyle);
    O4PackColor(walker, mColor);
    O4PackShort(walker, mAlignment);
    O4PackShort(walker, 0);
}

void O4FontPackObject::Unpack(quire_unpack_walker* walker)
{
    O4UnpackString(walker, mFontName);
    // A text no reader uses; older writers left it out.
    std::string dropped;
    // When the next item is no byte run, O4UnpackString takes nothing, so the size is still next
    // in a record without this text.
    O4UnpackString(walker, dropped);
    mSize = O4UnpackShort(walker);
    mStyle = O4UnpackLong(walker);
    mColor = O4UnpackColor(walker);
    mAlignment = O4UnpackShort(walker);
    O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4FontPackObject::Clone() const
{
    return std::make_unique<O4FontPackObject>();
}

OVFontSpec O4FontPackObject::MakeFontSpec() const
{
    OVFontSpec font(OVFontSpec::GetDefaultFontName(), kO4DefaultFontSize, 0, OVColor(),
                    OVColor(0xFFFF, 0xFFFF, 0xFFFF), 0, 0);
    // Each setter runs whatever the record held, so an empty name or a size of 0 is handed on too;
    // the alignment is left out.
    font.SetFont(mFontName);
    font.SetSize(mSize);
    font.SetStyle(mStyle);
    font.SetTextColor(mColor);
    return font;
}
