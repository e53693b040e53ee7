#pragma once

#include "OMImageFactory.h"

#include <QImage>
#include <QString>

#include <array>
#include <mutex>

// The flag pictures, by name, from "Images" in the program's resources as
// found when the factory is made; each is read once, when first asked for
// (most windows never show a flag, and start-up need not wait for them). A
// picture that is missing stays empty without keeping the others from
// loading.
class OMImageFactoryImp : public OMImageFactory
{
public:
    OMImageFactoryImp();
    ~OMImageFactoryImp() override;

    // A null image for an index outside 0 to 15 and for a missing picture.
    QImage GetImage(int index) const override;

private:
    // Empty without resources: every picture is then empty.
    QString mFolder;
    mutable std::array<std::once_flag, kImageCount> mRead;
    mutable std::array<QImage, kImageCount> mImages;
};
