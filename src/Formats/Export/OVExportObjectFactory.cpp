/*
 * Turns a type identifier into an exporter joined to the stream it writes to. Both
 * CreateExportObject overloads take the same path: HasExporter may refuse the type, StreamKindOf
 * chooses the stream class, the stream is built over the file or the memory, and Create chooses
 * the exporter and passes the stream on. StreamKindOf and Create test the type independently, so a
 * new type must be considered in both, or its exporter gets a text stream.
 */
#include "OVExportObjectFactory.h"

#include "OVDocument.h"
#include "OVFileConverterExportObject.h"
#include "OVHTMLTextExportObject.h"
#include "OVLayoutTextExportObject.h"
#include "OVODataStream.h"
#include "OVOTextStream.h"
#include "OVOVRExportObject.h"
#include "OVOrvane5_7TemplateExportObject.h"
#include "OVRTFExportObject.h"
#include "OVTabDelimitedExportObject.h"
#include "OVTextExportObject.h"

namespace {

// The prefix ends in a dot, so suffixes are given without one: "ovr", not ".ovr".
std::string ExportMakerType(const char* suffix)
{
    return std::string("com.orvane.") + suffix;
}

} // namespace

// These strings are built during static initialisation, so the initialisers of statics in other
// source files must not depend on them.
const std::string OVExportObjectFactory::kLayoutTextType = ExportMakerType("layout.text");
const std::string OVExportObjectFactory::kScriptBasedEditingType = ExportMakerType("sbe.txt");
const std::string OVExportObjectFactory::kHTMLType = "public.html";
const std::string OVExportObjectFactory::kLegacyDocumentType = ExportMakerType("ovr");
const std::string OVExportObjectFactory::kLegacyTemplateType = ExportMakerType("ovt");
const std::string OVExportObjectFactory::kConverterType = ExportMakerType("ocf");
const std::string OVExportObjectFactory::kRTFType = "public.rtf";
const std::string OVExportObjectFactory::kTabDelimitedType = ExportMakerType("tabdelimited.txt");
const std::string OVExportObjectFactory::kScriptNoteXMLType = ExportMakerType("scriptnote.xml");
const std::string OVExportObjectFactory::kPlainTextType = "public.plain-text";

void OVExportObjectFactory::Install()
{
    // A second call keeps the factory already there, while a factory of another class is replaced.
    if (!dynamic_cast<OVExportObjectFactory*>(Instance()))
        SetInstance(new OVExportObjectFactory);
}

// Refuses a single type. An identifier the factory has never heard of also answers true, because
// Create falls back to plain text for it.
bool OVExportObjectFactory::HasExporter(const std::string& type)
{
    // Its exporter comes later: until then nothing is written, rather than
    // plain text under its name.
    return type != kScriptNoteXMLType;
}

OVExportObjectFactory::StreamKind OVExportObjectFactory::StreamKindOf(const std::string& type)
{
    if (type == kLegacyDocumentType || type == kLegacyTemplateType)
        return StreamKind::kData;
    // Everything not named here gets a text stream, unknown identifiers included, which fits the
    // plain text exporter they end up with.
    return type == kConverterType ? StreamKind::kBinary : StreamKind::kText;
}

std::unique_ptr<OVCoreExportObject>
OVExportObjectFactory::CreateExportObject(const std::string& type, OVDocument* document,
                                          const std::string& name, OVFileStream& file)
{
    // Tested before any stream is made, so a refused type leaves nothing to free and the file
    // unused.
    if (!HasExporter(type))
        return nullptr;
    // Each StreamKind has its case below. A kind added without one, here or in the memory
    // overload, would leave the pointer null and pass that to the exporter.
    OVOStream* stream = nullptr;
    switch (StreamKindOf(type)) {
    case StreamKind::kData:
        stream = new OVODataStream(file);
        break;
    case StreamKind::kBinary:
        stream = new OVOStream(file);
        break;
    case StreamKind::kText:
        stream = new OVOTextStream(file);
        break;
    }
    return Create(type, document, name, stream);
}

std::unique_ptr<OVCoreExportObject>
OVExportObjectFactory::CreateExportObject(const std::string& type, OVDocument* document,
                                          const std::string& name, OVMemObject& memory)
{
    // The same steps as for a file, over memory instead; OVExportSaveAsFormat comes this way.
    // Changes to the choice of stream belong in both overloads.
    if (!HasExporter(type))
        return nullptr;
    OVOStream* stream = nullptr;
    switch (StreamKindOf(type)) {
    case StreamKind::kData:
        stream = new OVODataStream(memory);
        break;
    case StreamKind::kBinary:
        stream = new OVOStream(memory);
        break;
    case StreamKind::kText:
        stream = new OVOTextStream(memory);
        break;
    }
    return Create(type, document, name, stream);
}

std::unique_ptr<OVCoreExportObject> OVExportObjectFactory::Create(const std::string& type,
                                                                  OVDocument* document,
                                                                  const std::string& name,
                                                                  OVOStream* stream)
{
    // Without a document the text is null too, and the exporters are still created. The two legacy
    // exporters are given the document itself, the tab-delimited one both, the others only the
    // text.
    OVTextInterface* text = document ? document->GetTextInterface() : nullptr;
    // Layout text and script-based editing share one exporter class; the last argument alone tells
    // them apart.
    if (type == kLayoutTextType)
        return std::make_unique<OVLayoutTextExportObject>(text, stream, name, false);
    if (type == kScriptBasedEditingType)
        return std::make_unique<OVLayoutTextExportObject>(text, stream, name, true);
    if (type == kHTMLType)
        return std::make_unique<OVHTMLTextExportObject>(text, stream, name);
    if (type == kLegacyDocumentType)
        return std::make_unique<OVOVRExportObject>(document, stream, name);
    if (type == kLegacyTemplateType)
        return std::make_unique<OVOrvane5_7TemplateExportObject>(document, stream, name);
    if (type == kConverterType)
        return std::make_unique<OVFileConverterExportObject>(text, stream, name);
    if (type == kRTFType)
        return std::make_unique<OVRTFExportObject>(text, stream, name);
    if (type == kTabDelimitedType)
        return std::make_unique<OVTabDelimitedExportObject>(document, text, stream, name);
    // kPlainTextType is not tested by name and arrives here like any unmatched identifier.
    // Script-note XML would too, if the callers did not ask HasExporter first.
    return std::make_unique<OVTextExportObject>(text, stream, name);
}
