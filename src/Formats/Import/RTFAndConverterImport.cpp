/*
 * Brings RTF and converter files into documents. RTF enters a text document directly through
 * OVRTFImportObject, but a script in two stages: the same importer first writes plain text to
 * memory, then OVTextImportObject reads that text. Converter files go through one shared run with
 * three outcomes, which one caller reduces to yes or no and the other splits further, throwing for
 * a file that was cut short. The hand-offs get the throwing one.
 */
#include "RTFAndConverterImport.h"

#include "OVDocumentImportHandoffs.h"
#include "OVFileConverterImportObject.h"
#include "OVIStream.h"
#include "OVITextStream.h"
#include "OVMemObject.h"
#include "OVRTDocument.h"
#include "OVRTFImportObject.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVTextImportObject.h"
#include "OVUnreadableDocumentException.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace {

bool FitsForeignImportStream(const std::string& bytes)
{
    // Tested before the file's size is narrowed to 32 bits for the memory object; a larger size
    // would not survive the cast.
    return bytes.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2);
}

std::unique_ptr<OVMemObject> ForeignBytesInMemory(const std::string& bytes)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    if (!bytes.empty())
        memory->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory->SetPosition(0);
    return memory;
}

// Runs the RTF importer's text output; false when it stopped or the file
// is not RTF.
bool RunRTFTextOutput(const std::string& bytes, const std::string& displayName, std::string& plain)
{
    const std::unique_ptr<OVMemObject> memory = ForeignBytesInMemory(bytes);
    OVIStream stream(*memory);
    OVMemObject output(0, 1024);
    // With no text to fill, the importer writes to the memory object, so a file that turns out not
    // to be RTF has changed no document.
    OVRTFImportObject importer(nullptr, &stream, &output, displayName);
    importer.Import();
    if (importer.IsRejected() || importer.IsStopped())
        return false;
    // The length is passed along, so a zero byte in the output does not end the string early. On
    // the failing path above, plain keeps what the caller had in it.
    plain.assign(output.GetData(), static_cast<std::size_t>(output.GetLength()));
    return true;
}

enum class ConverterRun
{
    kFinished,
    kCancelled,
    // Also the answer when the run never began, because the document has no text or the file is
    // too large; stoppedAt is then left as the caller set it.
    kCutShort
};

// Reads a converter file into the script; where it stopped, when asked.
ConverterRun ConvertIntoScript(OVSPDocument& document, const std::string& bytes,
                               const std::string& displayName, std::int32_t* stoppedAt = nullptr)
{
    OVSPText* text = document.GetSPText();
    if (!text || !FitsForeignImportStream(bytes))
        return ConverterRun::kCutShort;
    const std::unique_ptr<OVMemObject> memory = ForeignBytesInMemory(bytes);
    OVIStream stream(*memory);
    OVFileConverterImportObject importer(text, &stream, displayName);
    importer.Import();
    if (stoppedAt)
        *stoppedAt = stream.GetPosition();
    // Asked before the position is compared, because a cancelled run can also leave the stream
    // short of its end. In the other order OpenConverterAsScript would throw at a writer who
    // merely pressed cancel.
    if (importer.IsStopped())
        return ConverterRun::kCancelled;
    return stream.GetPosition() == stream.GetSize() ? ConverterRun::kFinished
                                                    : ConverterRun::kCutShort;
}

} // namespace

std::string PlainTextOfRTF(const std::string& bytes, const std::string& displayName)
{
    std::string plain;
    // An empty result has several causes: a file too large, one that is not RTF, a stopped run, or
    // RTF that holds no text.
    if (!FitsForeignImportStream(bytes) || !RunRTFTextOutput(bytes, displayName, plain))
        return std::string();
    return plain;
}

bool ImportRTFIntoText(OVRTDocument& document, const std::string& bytes,
                       const std::string& displayName)
{
    OVRTText* text = document.GetRTText();
    if (!text || !FitsForeignImportStream(bytes))
        return false;
    const std::unique_ptr<OVMemObject> memory = ForeignBytesInMemory(bytes);
    OVIStream stream(*memory);
    OVRTFImportObject importer(text, &stream, displayName);
    importer.Import();
    return !importer.IsRejected() && !importer.IsStopped() &&
           stream.GetPosition() == stream.GetSize();
}

bool ImportRTFIntoScript(OVSPDocument& document, const std::string& bytes,
                         const std::string& displayName)
{
    OVSPText* text = document.GetSPText();
    std::string plain;
    // The conditions run from left to right, and the RTF is read completely into memory before the
    // script is touched. A rejected or stopped file therefore leaves the script as it was.
    if (!text || !FitsForeignImportStream(bytes) || !RunRTFTextOutput(bytes, displayName, plain))
        return false;
    // The plain-text importer reads LF lines; CR marks alone would read as
    // one line.
    if (plain.find('\n') == std::string::npos)
        std::replace(plain.begin(), plain.end(), '\r', '\n');
    const std::unique_ptr<OVMemObject> memory = ForeignBytesInMemory(plain);
    OVITextStream stream(*memory);
    // Without a byte kind the default kMacRoman applies: no test for UTF-8, and only LF ends a
    // line. The marks replaced above matter for that reason: "A\rB\r" has become "A\nB\n" and
    // reads as two lines.
    OVTextImportObject importer(text, &stream, displayName);
    importer.Import();
    return !importer.IsStopped() && stream.GetPosition() == stream.GetSize();
}

bool ImportConverterIntoScript(OVSPDocument& document, const std::string& bytes,
                               const std::string& displayName)
{
    // A cancelled run and a file cut short look the same to this caller; OpenConverterAsScript
    // tells them apart.
    return ConvertIntoScript(document, bytes, displayName) == ConverterRun::kFinished;
}

bool OpenConverterAsScript(OVSPDocument& document, const std::string& bytes,
                           const std::string& displayName)
{
    std::int32_t stoppedAt = 0;
    switch (ConvertIntoScript(document, bytes, displayName, &stoppedAt)) {
    case ConverterRun::kFinished:
        return true;
    case ConverterRun::kCancelled:
        return false;
    // Leaves the switch for the throw below; the other two cases have returned by then.
    case ConverterRun::kCutShort:
        break;
    }
    // The reader stops only at a record that runs past the end: a file the
    // writer did not stop that still ends early was cut short.
    throw OVUnreadableDocumentException("ends too soon: the record at byte " +
                                        std::to_string(stoppedAt) + " runs past its end at byte " +
                                        std::to_string(bytes.size()) + ".");
}

void InstallRTFAndConverterImporters()
{
    using Source = OVDocumentImportHandoffs::Source;
    OVDocumentImportHandoffs::InstallScriptImporter(Source::kRTF, ImportRTFIntoScript);
    OVDocumentImportHandoffs::InstallTextImporter(Source::kRTF, ImportRTFIntoText);
    // The version that throws is installed, so a damaged file reaches the factory as an error with
    // its byte position, not as a cancel. Converter files get no text importer, which is why the
    // removal clears only their script entry.
    OVDocumentImportHandoffs::InstallScriptImporter(Source::kConverter, OpenConverterAsScript);
}

void RemoveRTFAndConverterImporters()
{
    using Source = OVDocumentImportHandoffs::Source;
    OVDocumentImportHandoffs::InstallScriptImporter(Source::kRTF, {});
    OVDocumentImportHandoffs::InstallTextImporter(Source::kRTF, {});
    OVDocumentImportHandoffs::InstallScriptImporter(Source::kConverter, {});
}
