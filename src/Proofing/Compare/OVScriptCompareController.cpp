/*
 * Opens a file as a script and hands the new document to the caller. The file type picks the
 * binary or the XML reader, and each checks that the file holds a script before it creates a
 * document. Until the read succeeds a unique_ptr owns that document, so a failed read frees it.
 */
#include "OVScriptCompareController.h"

#include "OVFile.h"
#include "OVFileStream.h"
#include "OVFileType.h"
#include "OVIDataStream.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHeader.h"
#include "OVXMLDocumentFactory.h"

#include <memory>

OVScriptCompareController::OVScriptCompareController(OVSPDocument* document) : mDocument(document)
{}

OVScriptCompareController::~OVScriptCompareController() = default;

void OVScriptCompareController::Execute()
{
    Run();
}

OVSPDocument* OVScriptCompareController::OpenScript(OVFile& file)
{
    switch (file.GetFileType()) {
    case kFileTypeOvr: {
        OVFile copy(file);
        return OpenBinaryScript(copy);
    }
    case kFileTypeOvx:
        return OpenXMLScript(file);
    default:
        return nullptr;
    }
}

OVSPDocument* OVScriptCompareController::OpenXMLScript(OVFile& file)
{
    if (!OVXMLDocumentFactory::IsScriptXMLFile(file))
        return nullptr;
    std::unique_ptr<OVSPDocument> document(NewScriptDocument());
    // A read that fails or throws leaves no script to compare: half a
    // script would show as everything deleted.
    try {
        if (!document->OpenXMLFile(file))
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    return document.release();
}

OVSPDocument* OVScriptCompareController::OpenBinaryScript(OVFile& file)
{
    try {
        OVFileStream fileStream(file, OVFileStream::kReadMode);
        OVIDataStream stream(fileStream);
        // FindSignature is tried only when HasSignature answers false.
        if (!stream.HasSignature() && !stream.FindSignature())
            return nullptr;
        OVSPDocumentHeader header(false);
        stream.ReadObject(header);
        if (header.GetDocumentType() != kDocumentTypeScript)
            return nullptr;
        // The header was read just to learn the document type; Read starts again from position 0,
        // header included.
        stream.SetPosition(0);
        std::unique_ptr<OVSPDocument> document(NewScriptDocument());
        document->Read(stream);
        return document.release();
    } catch (...) {
        // Truncated or damaged bytes are no script.
        return nullptr;
    }
}

OVSPDocument* OVScriptCompareController::NewScriptDocument()
{
    // Both readers get their empty document here, so an override decides what they fill.
    return new OVSPDocument(nullptr);
}
