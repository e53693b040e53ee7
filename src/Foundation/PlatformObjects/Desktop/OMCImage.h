#pragma once

#include "OMCObject.h"

#include <QImage>

#include <string>

class OMCBundle;

// An image, null when it could not be made.
class OMCImage : public OMCObject
{
public:
    explicit OMCImage(const QImage& image);
    // The bundle's resource file of that name: "png" files are read as PNG,
    // "jpg" and "jpeg" (any case) as JPEG, any other extension as PNG.
    OMCImage(const std::string& fileName, const OMCBundle& bundle);

    OMCImage(const OMCImage&) = delete;
    OMCImage& operator=(const OMCImage&) = delete;

    const QImage& GetImage() const { return mImage; }

    std::string GetDescription() const override;
    QString CopyDescription() const override;

private:
    QImage mImage;
};
