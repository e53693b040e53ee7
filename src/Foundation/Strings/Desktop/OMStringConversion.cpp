#include "OMStringConversion.h"

#include "OVMacRoman.h"

#include <QFile>

std::string QStringToStdString(const QString& text)
{
    // Composed form first, so that a letter typed or pasted as base letter
    // plus accent finds its Mac OS Roman character.
    const QByteArray utf8 = text.normalized(QString::NormalizationForm_C).toUtf8();
    return OVMacRoman::FromUtf8(std::string(utf8.constData(), utf8.size()));
}

QString StdStringToQString(const std::string& text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result +=
            QChar(static_cast<char16_t>(OVMacRoman::ToUnicode(static_cast<unsigned char>(c))));
    return result;
}

QString NativePathToQString(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string QStringToNativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
