/*
 * Writes a document as a versions 5 to 7 file. Save first asks the exporter factory for the whole
 * image in memory, and only when no exporter takes the type does WriteImage stream the document
 * itself. Both ways write through a StFileReplacement and commit it as the last step, so an
 * exception before that leaves the commit undone.
 */
#include "OVOVRFormat.h"

#include "OVAssert.h"
#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVDocument.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVStringResource.h"
#include "StFileReplacement.h"

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kOVRFormatDescriptionID = 233;
constexpr int kOVRNothingSavedError = -1;

// The image as the installed exporter writes it; nothing when no exporter
// takes the type. A cancelled export throws.
std::optional<std::string> ExportedImage(OVDocument& document, const std::string& name)
{
    OVCoreExportObjectFactory* factory = OVCoreExportObjectFactory::Instance();
    if (!factory)
        return std::nullopt;
    // Declared before the exporter that is given it, so it is destroyed after the exporter.
    OVMemObject memory(4096, 4096);
    const std::unique_ptr<OVCoreExportObject> exporter =
        factory->CreateExportObject(OVOVRFormat::GetTypeIdentifier(), &document, name, memory);
    if (!exporter)
        return std::nullopt;
    const char* data = nullptr;
    const int length = exporter->ExportToBuffer(data);
    // A cancelled export has to throw: returning nothing would send Save on to WriteImage, which
    // would write the file after all.
    if (exporter->IsCancelledExport())
        throw OVException("The export was cancelled; nothing was saved.", kOVRNothingSavedError);
    // The bytes are copied while the exporter and its memory object still exist, as both end with
    // this function.
    std::string bytes;
    if (data && length > 0)
        bytes.assign(data, static_cast<std::size_t>(length));
    return bytes;
}

} // namespace

OVOVRFormat::~OVOVRFormat() = default;

std::string OVOVRFormat::GetExtension() const
{
    return "ovr";
}

std::string OVOVRFormat::GetDescription() const
{
    return OVStringResource(kOVRFormatDescriptionID).GetString();
}

void OVOVRFormat::Save(OVDocument* document, const OVFileSpec& file, bool /*copyOnly*/)
{
    OV_ASSERT(document != nullptr);
    const std::optional<std::string> image = ExportedImage(*document, file.GetName());
    if (!image) {
        WriteImage(*document, file);
        return;
    }
    StFileReplacement replacement(file.GetPath());
    replacement.Write(*image);
    replacement.Commit();
}

const char* OVOVRFormat::GetTypeIdentifier()
{
    return "com.orvane.ovr";
}

void OVOVRFormat::WriteImage(OVDocument& document, const OVFileSpec& file)
{
    StFileReplacement replacement(file.GetPath());
    {
        // The nested scopes fix the order: the data stream ends before the flush, and the file
        // stream is gone before the replacement is committed.
        OVFileStream fileStream(replacement.GetFile(), OVFileStream::kWriteMode);
        {
            OVODataStream stream(fileStream);
            document.Write(stream);
        }
        // The stream's destructor cannot report a failed write; this can.
        fileStream.Flush();
    }
    replacement.Commit();
}
