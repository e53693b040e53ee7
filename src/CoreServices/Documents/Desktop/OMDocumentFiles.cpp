#include "OMDocumentFiles.h"

#include "OMStringConversion.h"

#include <QFile>

std::string CutAtLastDot(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::optional<std::string> ReadDocumentFile(const std::string& path)
{
    QFile file(NativePathToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}
