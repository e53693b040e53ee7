#include "O4DocumentPref.h"

#include "O4Packing.h"

O4DocumentPref::O4DocumentPref() = default;

O4DocumentPref::~O4DocumentPref() = default;

void O4DocumentPref::Unpack(quire_unpack_walker* walker)
{
    for (std::int16_t& value : mValues)
        value = O4UnpackShort(walker);
    // Files of older versions go from the values straight to the last one.
    if (O4RunFollows(walker))
        O4UnpackNested(walker, mNavigator);
    mLast = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4DocumentPref::Clone() const
{
    return std::make_unique<O4DocumentPref>();
}
