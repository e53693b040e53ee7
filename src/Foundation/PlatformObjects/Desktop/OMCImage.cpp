/*
 * Wraps a QImage, given directly or decoded from a bundle resource. Loading splits the file name,
 * asks the bundle for a URL, reads the bytes through OMCImageDataProvider and decodes them; a
 * failure at any step leaves a null image.
 */
#include "OMCImage.h"

#include "OMCBundle.h"
#include "OMCImageDataProvider.h"
#include "OMCString.h"

#include <QBuffer>
#include <QImageReader>

namespace {

const char kDescription[] = "CGImage wrapper";

QImage LoadBundleImage(const std::string& fileName, const OMCBundle& bundle)
{
    // A name without a period serves as both base and extension.
    const std::size_t period = fileName.rfind('.');
    const std::string base = period == std::string::npos ? fileName : fileName.substr(0, period);
    // "a.b.png" splits into "a.b" and "png"; "logo" becomes "logo" and "logo", so the file sought
    // is logo.logo.
    const std::string extension =
        period == std::string::npos ? fileName : fileName.substr(period + 1);

    const OMCImageDataProvider provider(bundle.CopyResourceURL(base, extension, std::string()));
    if (!provider.IsValid())
        return QImage();
    const bool jpeg = EqualsIgnoringCase(extension, "jpg") || EqualsIgnoringCase(extension, "jpeg");
    QByteArray data = provider.GetData();
    // The buffer reads from data without copying it, so data must outlive the reader.
    QBuffer buffer(&data);
    QImageReader reader(&buffer, jpeg ? "JPEG" : "PNG");
    // The extension decides the reader: data of another kind gives no image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

OMCImage::OMCImage(const QImage& image) : mImage(image) {}

OMCImage::OMCImage(const std::string& fileName, const OMCBundle& bundle)
    : mImage(LoadBundleImage(fileName, bundle))
{}

std::string OMCImage::GetDescription() const
{
    return kDescription;
}

QString OMCImage::CopyDescription() const
{
    return QString::fromLatin1(kDescription);
}
