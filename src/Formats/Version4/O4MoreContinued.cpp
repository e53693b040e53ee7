/*
 * Packs and reads the MORE and CONT'D settings: nested font, four flags, four texts and a last
 * flag, in the same order both ways.
 */
#include "O4MoreContinued.h"

#include "O4Packing.h"

O4MoreContinued::O4MoreContinued() = default;

O4MoreContinued::~O4MoreContinued() = default;

void O4MoreContinued::Pack(quire_unpack_walker* walker)
{
    O4PackNested(walker, mFont);
    for (std::int16_t flag : mFlags)
        O4PackShort(walker, flag);
    // One byte of the 32 holds the length, which leaves 31 for characters: a text of 40 is packed
    // as its first 31.
    for (const std::string& text : mTexts)
        O4PackString(walker, text.substr(0, kTextFieldSize - 1));
    O4PackShort(walker, mContinuedNumbers);
}

void O4MoreContinued::Unpack(quire_unpack_walker* walker)
{
    O4UnpackNested(walker, mFont);
    for (std::int16_t& flag : mFlags)
        flag = O4UnpackShort(walker);
    for (std::string& text : mTexts)
        O4UnpackString(walker, text, kTextFieldSize, false);
    mContinuedNumbers = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4MoreContinued::Clone() const
{
    return std::make_unique<O4MoreContinued>();
}
