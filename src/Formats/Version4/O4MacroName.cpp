/*
 * Packs and reads a macro's record: eight texts in a fixed order, then the alias flags. The two
 * lists of members must stay the same, since a text is known only by its place.
 */
#include "O4MacroName.h"

#include "O4Packing.h"

O4MacroName::O4MacroName() = default;

O4MacroName::~O4MacroName() = default;

void O4MacroName::Pack(quire_unpack_walker* walker)
{
    for (const std::string* text :
         {&mName, &mText, &mElement, &mTransition, &mActivateIn, &mShortcut, &mAliasText, &mKept})
        O4PackString(walker, *text);
    O4PackLong(walker, mAliasFlags);
}

void O4MacroName::Unpack(quire_unpack_walker* walker)
{
    // A text the record lacks reads empty.
    for (std::string* text :
         {&mName, &mText, &mElement, &mTransition, &mActivateIn, &mShortcut, &mAliasText, &mKept}) {
        // O4UnpackString leaves its target alone when no run is next, so an object used twice
        // would otherwise keep the earlier text.
        text->clear();
        O4UnpackString(walker, *text);
    }
    mAliasFlags = O4UnpackLong(walker);
}

std::unique_ptr<O4PackObject> O4MacroName::Clone() const
{
    return std::make_unique<O4MacroName>();
}
