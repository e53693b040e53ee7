/*
 * Moves typed byte blocks between the program and two QMimeData sets: the system clipboard's and
 * the drag pasteboard's own. Writes go through StoreData, which turns text into Unicode and puts
 * other types under their MIME names; reads find the set with GetMimeData and reverse that. The
 * drag set exists at all times, while the general one is asked of Qt on each call and can be
 * absent. A general write builds a new set, since Qt takes ownership of what it is given.
 */
#include "OMClipboard.h"

#include "OMMemObjectConversion.h"
#include "OMStringConversion.h"
#include "OVFourCharCode.h"
#include "OVMemObject.h"
#include "OVTextScrapType.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

bool IsText(const OVFourCharCode& type)
{
    // A bare code with the number of "TEXT" names the same type.
    return type.GetCode() == kTextScrapType.GetCode();
}

void CopyFormats(const QMimeData& source, QMimeData& target)
{
    // Fetches the bytes of each listed format, so the copy does not depend on how long the source
    // lives.
    const QStringList formats = source.formats();
    for (const QString& format : formats)
        target.setData(format, source.data(format));
}

void StoreData(QMimeData& target, const OVFourCharCode& type, const OVMemObject& data)
{
    if (IsText(type)) {
        // The explicit length keeps zero bytes inside the text and needs no terminator.
        const std::string text(data.GetData(), static_cast<std::size_t>(data.GetLength()));
        target.setText(OMClipboard::ExportText(text));
    } else {
        target.setData(OMClipboard::GetMimeType(type), ByteArrayFromMemObject(data));
    }
}

QClipboard* GetSystemClipboard()
{
    return QGuiApplication::clipboard();
}

} // namespace

OMClipboard::OMClipboard() : mDragData(std::make_unique<QMimeData>()), mLastGeneralData(nullptr) {}

// Defined here because deleting mDragData needs the full QMimeData type, which the header only
// declares.
OMClipboard::~OMClipboard() = default;

QString OMClipboard::GetMimeType(const OVFourCharCode& type)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString name = QStringLiteral("application/x-orvane-");
    const auto code = static_cast<std::uint32_t>(type.GetCode());
    // Works from the highest byte down: the code 0x504E4720 gives "PNG%20" after the prefix.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<unsigned char>((code >> shift) & 0xFF);
        // "%" is not plain, so it is written as "%25" and two different codes cannot end up with
        // one name.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (plain) {
            name += QLatin1Char(static_cast<char>(c));
        } else {
            name += QLatin1Char('%');
            name += QLatin1Char(kHex[c >> 4]);
            name += QLatin1Char(kHex[c & 0xF]);
        }
    }
    return name;
}

QString OMClipboard::ExportText(const std::string& roman)
{
    // Other programs here end their lines with LF.
    std::string text = roman;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return StdStringToQString(text);
}

std::string OMClipboard::ImportText(const QString& text)
{
    const std::string roman = QStringToStdString(text);
    std::string converted;
    converted.reserve(roman.size());
    for (std::size_t i = 0; i < roman.size(); ++i) {
        // Skipping the CR of a CR LF pair leaves its LF to become the single CR: "a\r\nb\nc" gives
        // "a\rb\rc". The length test comes first, so a CR at the very end is kept and nothing past
        // it is read.
        if (roman[i] == '\r' && i + 1 < roman.size() && roman[i + 1] == '\n')
            ++i;
        converted += roman[i] == '\n' ? '\r' : roman[i];
    }
    return converted;
}

// The pointer is borrowed, from mDragData or from Qt, so use it before the pasteboard is next
// written, cleared or handed over.
const QMimeData* OMClipboard::GetMimeData(int pasteboard) const
{
    if (pasteboard == kDragPasteboard)
        return mDragData.get();
    if (pasteboard == kGeneralPasteboard) {
        QClipboard* clipboard = GetSystemClipboard();
        return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    }
    return nullptr;
}

bool OMClipboard::HasData(const OVFourCharCode& type, int pasteboard)
{
    // Does the whole fetch and conversion, so asking costs as much as getting the data.
    return GetData(type, pasteboard)->GetLength() > 0;
}

void OMClipboard::PutData(const OVFourCharCode& type, const OVMemObject& data, int pasteboard)
{
    if (pasteboard == kDragPasteboard) {
        // The drag set is changed in place: an entry of the same type is replaced and the others
        // stay.
        StoreData(*mDragData, type, data);
        return;
    }
    if (pasteboard != kGeneralPasteboard)
        return;
    QClipboard* clipboard = GetSystemClipboard();
    if (!clipboard)
        return;
    // The system clipboard takes whole data sets, so the program's earlier
    // types are carried into the new one; copying another program's data
    // in would mean fetching all of it for nothing.
    auto merged = std::make_unique<QMimeData>();
    const QMimeData* current = clipboard->mimeData(QClipboard::Clipboard);
    // mLastGeneralData is only compared, never read through, because Qt may have deleted that set.
    // The copy must be made before setMimeData replaces the set that current points to.
    if (current && (current == mLastGeneralData || clipboard->ownsClipboard()))
        CopyFormats(*current, *merged);
    // Stored after the carried formats, so the new data wins over an earlier entry of the same
    // type.
    StoreData(*merged, type, data);
    // Noted before release() leaves merged null.
    mLastGeneralData = merged.get();
    clipboard->setMimeData(merged.release(), QClipboard::Clipboard);
}

std::unique_ptr<OVMemObject> OMClipboard::GetData(const OVFourCharCode& type, int pasteboard)
{
    const QMimeData* source = GetMimeData(pasteboard);
    // No data gives an empty block rather than null, which HasData relies on when it asks for the
    // length.
    if (!source)
        return MemObjectFromByteArray(QByteArray());
    if (IsText(type)) {
        if (!source->hasText())
            return MemObjectFromByteArray(QByteArray());
        const std::string text = OMClipboard::ImportText(source->text());
        return MemObjectFromByteArray(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
    return MemObjectFromByteArray(source->data(GetMimeType(type)));
}

void OMClipboard::Clear(int pasteboard)
{
    if (pasteboard == kDragPasteboard) {
        mDragData->clear();
        return;
    }
    if (pasteboard != kGeneralPasteboard)
        return;
    if (QClipboard* clipboard = GetSystemClipboard()) {
        clipboard->clear(QClipboard::Clipboard);
        // Forgotten, so that a later set at the same address is not taken for the program's own.
        mLastGeneralData = nullptr;
    }
}

std::unique_ptr<QMimeData> OMClipboard::TakeDragData()
{
    std::unique_ptr<QMimeData> data = std::move(mDragData);
    // The move left mDragData null, and the other methods use it without a test.
    mDragData = std::make_unique<QMimeData>();
    return data;
}

void OMClipboard::SetDragData(const QMimeData& data)
{
    // Replacing the set by its own copy would destroy the object the caller's reference names.
    if (&data == mDragData.get())
        return;
    auto copy = std::make_unique<QMimeData>();
    CopyFormats(data, *copy);
    mDragData = std::move(copy);
}
