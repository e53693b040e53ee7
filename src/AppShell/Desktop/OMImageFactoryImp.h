#pragma once

#include "OMImageFactory.h"

#include <QImage>

#include <array>

// The flag pictures read once, by name, from "Images" in the program's
// resources when the factory is made; a picture that is missing stays empty
// without keeping the others from loading.
class OMImageFactoryImp : public OMImageFactory
{
public:
    OMImageFactoryImp();
    ~OMImageFactoryImp() override;

    // A null image for an index outside 0 to 15 and for a missing picture.
    QImage GetImage(int index) const override;

private:
    std::array<QImage, kImageCount> mImages;
};
