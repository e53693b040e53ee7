#include "OMImageFactoryImp.h"

#include "OMCBundle.h"

#include <QString>

#include <string>

OMImageFactoryImp::OMImageFactoryImp()
{
    const OMCBundle bundle;
    if (!bundle.IsValid())
        return;
    const std::string folder = bundle.GetPath() + "/Images/";
    for (int index = 0; index < kImageCount; ++index)
        mImages[static_cast<std::size_t>(index)] =
            QImage(QString::fromStdString(folder + GetImageName(index)));
}

OMImageFactoryImp::~OMImageFactoryImp() = default;

QImage OMImageFactoryImp::GetImage(int index) const
{
    if (index < 0 || index >= kImageCount)
        return QImage();
    return mImages[static_cast<std::size_t>(index)];
}
