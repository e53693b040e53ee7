/*
 * Saves a document by exporting it completely into memory and only then replacing the file. Save
 * passes the format's own type to SaveThroughExport, which gets an exporter from the installed
 * factory, runs it and copies out the bytes. A missing factory, a refused type and a cancelled
 * export each throw before the file replacement is even created.
 */
#include "OVExportSaveAsFormat.h"

#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVException.h"
#include "OVFileSpec.h"
#include "OVMemObject.h"
#include "OVStringResource.h"
#include "StFileReplacement.h"

#include <memory>

namespace {

constexpr int kExportNothingSavedError = -1;

} // namespace

OVExportSaveAsFormat::OVExportSaveAsFormat(const char* extension, int descriptionID, int fileType,
                                           const std::string& type)
    : mExtension(extension), mDescriptionID(descriptionID), mFileType(fileType), mType(type)
{}

std::string OVExportSaveAsFormat::GetDescription() const
{
    return OVStringResource(mDescriptionID).GetString();
}

void OVExportSaveAsFormat::Save(OVDocument* document, const OVFileSpec& file, bool /*copyOnly*/)
{
    SaveThroughExport(mType, document, file);
}

void OVExportSaveAsFormat::SaveThroughExport(const std::string& type, OVDocument* document,
                                             const OVFileSpec& file)
{
    OVCoreExportObjectFactory* factory = OVCoreExportObjectFactory::Instance();
    if (!factory)
        throw OVException("No exporter is installed.", kExportNothingSavedError);
    // Declared outside the block so that the bytes outlast the exporter and its memory, both of
    // which are gone before the file is written.
    std::string bytes;
    {
        // Must come before the exporter: locals are destroyed in reverse order, so the memory
        // outlives the exporter whose stream writes to it.
        OVMemObject memory(4096, 4096);
        // Owned here, so that the script's dual dialogues are collapsed
        // again on every path.
        std::unique_ptr<OVCoreExportObject> exporter =
            factory->CreateExportObject(type, document, file.GetName(), memory);
        if (!exporter)
            throw OVException("The document cannot be written in this format.",
                              kExportNothingSavedError);
        const char* data = nullptr;
        const int length = exporter->ExportToBuffer(data);
        // Checked before the bytes are taken, since a cancelled export may have left part of the
        // text in the buffer.
        if (exporter->IsCancelledExport())
            throw OVException("The export was cancelled; nothing was saved.",
                              kExportNothingSavedError);
        // An export without bytes is no error here: the string stays empty and the replacement
        // goes ahead with it.
        if (data && length > 0)
            bytes.assign(data, static_cast<std::size_t>(length));
    }
    StFileReplacement replacement(file.GetPath());
    replacement.Write(bytes);
    // Comes last, so an exception from Write skips it.
    replacement.Commit();
}
