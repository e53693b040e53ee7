/*
 * Takes a plain-text file's bytes into a document by two roads and installs both as import
 * hand-offs. The script road leaves the bytes as they are and has OVTextImportObject convert them
 * while reading; the text road converts the whole file to Mac OS Roman first and runs
 * OVTextCleaner over it in memory. Both refuse a document without a text, or a file too large,
 * before an importer starts. Both report success only when the importer was not stopped and its
 * stream stands at its end.
 */
#include "PlainTextImport.h"

#include "OVDocumentImportHandoffs.h"
#include "OVITextStream.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVStringStreamIMP.h"
#include "OVTextCleaner.h"
#include "OVTextImportObject.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

bool HasHighBytes(const std::string& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::unique_ptr<OVMemObject> ImportBytesInMemory(const std::string& bytes)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    if (!bytes.empty())
        memory->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // Back to the first byte, so that a stream laid over this object reads what was just written.
    memory->SetPosition(0);
    return memory;
}

bool FitsImportStream(const std::string& bytes)
{
    // Half the 32-bit range: 1,073,741,823 bytes pass, one more is refused. Positions fit 32 bits,
    // and a work count of twice the input size, here 2,147,483,646, still fits an int.
    return bytes.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2);
}

} // namespace

bool IsValidUtf8Text(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        std::size_t follow = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            code = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            code = c & 0x0F;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            code = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        // A lead byte that asks for two more with only two bytes left, itself included, gives 2 <=
        // 2 and fails. This also keeps p[i + k] below inside the buffer.
        if (size - i <= follow)
            return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // E2 82 AC builds 0x02, 0x82, then 0x20AC, which is at least 0x800 and passes. C0 AF
        // builds 0x2F, below 0x80, and fails as a longer form than needed.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += follow + 1;
    }
    return true;
}

std::string PlainTextAsMacRoman(const std::string& bytes)
{
    // Bytes below 0x80 mean the same in both encodings, so a file of these alone skips the
    // validation.
    if (!HasHighBytes(bytes) || !IsValidUtf8Text(bytes))
        return bytes;
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    const bool marked = bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    return OVMacRoman::FromUtf8(marked ? bytes.substr(kByteOrderMark.size()) : bytes);
}

bool ImportPlainTextIntoScript(OVSPDocument& document, const std::string& bytes,
                               const std::string& displayName)
{
    OVSPText* text = document.GetSPText();
    if (!text || !FitsImportStream(bytes))
        return false;
    // Read where they are: a copy of a file of hundreds of megabytes, or of
    // its conversion, would double what the import holds before its first
    // line is written.
    OVStringStreamIMP store(bytes);
    OVITextStream stream(&store);
    OVTextImportObject importer(text, &stream, displayName, OVTextImportObject::Bytes::kTextFile);
    importer.Import();
    // A cancel between two passes can leave the stream at its end.
    return !importer.IsStopped() && stream.GetPosition() == stream.GetSize();
}

bool ImportPlainTextIntoText(OVRTDocument& document, const std::string& bytes,
                             const std::string& displayName)
{
    OVRTText* text = document.GetRTText();
    if (!text || !FitsImportStream(bytes))
        return false;
    const std::unique_ptr<OVMemObject> memory = ImportBytesInMemory(PlainTextAsMacRoman(bytes));
    OVIStream stream(*memory);
    OVTextCleaner cleaner(text, &stream, displayName);
    cleaner.Import();
    // The size is that of the converted text, not of the file: an accented e that took two bytes
    // in UTF-8 counts as one here.
    return !cleaner.IsStopped() && stream.GetPosition() == stream.GetSize();
}

void InstallPlainTextImporters()
{
    using Source = OVDocumentImportHandoffs::Source;
    OVDocumentImportHandoffs::InstallScriptImporter(Source::kPlainText, ImportPlainTextIntoScript);
    OVDocumentImportHandoffs::InstallTextImporter(Source::kPlainText, ImportPlainTextIntoText);
}

void RemovePlainTextImporters()
{
    using Source = OVDocumentImportHandoffs::Source;
    OVDocumentImportHandoffs::InstallScriptImporter(Source::kPlainText, {});
    OVDocumentImportHandoffs::InstallTextImporter(Source::kPlainText, {});
}
