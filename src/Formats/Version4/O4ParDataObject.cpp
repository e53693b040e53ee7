/*
 * Packs and unpacks one paragraph's record, cutting its three texts to 32 characters on the way in
 * and out. Pack writes a bookmark run even for an empty bookmark, so what it writes has one fixed
 * order.
 */
#include "O4ParDataObject.h"

#include "O4Packing.h"

namespace {

void UnpackParDataText(quire_unpack_walker* walker, std::string& text)
{
    O4UnpackString(walker, text);
    if (text.size() > O4ParDataObject::kLongestText)
        text.resize(O4ParDataObject::kLongestText);
}

} // namespace

O4ParDataObject::O4ParDataObject() = default;

O4ParDataObject::~O4ParDataObject() = default;

void O4ParDataObject::Pack(quire_unpack_walker* walker)
{
    O4PackLong(walker, mStart);
    O4PackLong(walker, mEnd);
    O4PackString(walker, mNumber.substr(0, kLongestText));
    O4PackString(walker, mLabel.substr(0, kLongestText));
    O4PackString(walker, mBookmark.substr(0, kLongestText));
    O4PackLong(walker, mValue);
}

void O4ParDataObject::Unpack(quire_unpack_walker* walker)
{
    mStart = O4UnpackLong(walker);
    mEnd = O4UnpackLong(walker);
    UnpackParDataText(walker, mNumber);
    UnpackParDataText(walker, mLabel);
    // Records of older files go from the label straight to the value.
    mBookmark.clear();
    // The value behind the bookmark is a long number, not a byte run, so the next item's type
    // tells whether a bookmark is there.
    if (O4RunFollows(walker))
        UnpackParDataText(walker, mBookmark);
    mValue = O4UnpackLong(walker);
}

std::unique_ptr<O4PackObject> O4ParDataObject::Clone() const
{
    return std::make_unique<O4ParDataObject>();
}
