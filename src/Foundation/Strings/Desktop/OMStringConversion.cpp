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
    // Sized once and filled in place: every notification's name passes here.
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The lower half is ASCII's own.
        *out++ = QChar(static_cast<char16_t>(byte < 0x80 ? byte : OVMacRoman::ToUnicode(byte)));
    }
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
