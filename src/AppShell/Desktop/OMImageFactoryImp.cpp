/*
 * Loads flag pictures from the bundle's Images folder on first demand and answers later requests
 * from the stored copies.
 */
#include "OMImageFactoryImp.h"

#include "OMCBundle.h"

#include <QString>

#include <string>

OMImageFactoryImp::OMImageFactoryImp()
{
    const OMCBundle bundle;
    if (bundle.IsValid())
        mFolder = QString::fromStdString(bundle.GetPath() + "/Images/");
}

OMImageFactoryImp::~OMImageFactoryImp() = default;

QImage OMImageFactoryImp::GetImage(int index) const
{
    if (index < 0 || index >= kImageCount)
        return QImage();
    const auto at = static_cast<std::size_t>(index);
    // A failed read also uses up the flag, so a missing file is not tried again.
    std::call_once(mRead[at], [this, index, at] {
        if (!mFolder.isEmpty())
            mImages[at] = QImage(mFolder + QString::fromLatin1(GetImageName(index)));
    });
    return mImages[at];
}
