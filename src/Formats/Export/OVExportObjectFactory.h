#pragma once

#include "OVCoreExportObjectFactory.h"

#include <string>

class OVOStream;

// The exporters of the type identifiers, matched exactly in this order:
// layout text (unpaged), script-based editing (paged layout text), HTML,
// converter format, RTF, tab-delimited text, the versions 5 to 7 document
// and template (over a data stream); script-note XML has no exporter yet and
// is refused; any other identifier, plain text among them, gives plain text.
class OVExportObjectFactory : public OVCoreExportObjectFactory
{
public:
    static const std::string kLayoutTextType;
    static const std::string kScriptBasedEditingType;
    static const std::string kHTMLType;
    static const std::string kLegacyDocumentType;
    static const std::string kLegacyTemplateType;
    static const std::string kConverterType;
    static const std::string kRTFType;
    static const std::string kTabDelimitedType;
    static const std::string kScriptNoteXMLType;
    static const std::string kPlainTextType;

    // Makes the factory the installed one.
    static void Install();

    std::unique_ptr<OVCoreExportObject> CreateExportObject(const std::string& type,
                                                           OVDocument* document,
                                                           const std::string& name,
                                                           OVFileStream& file) override;
    std::unique_ptr<OVCoreExportObject> CreateExportObject(const std::string& type,
                                                           OVDocument* document,
                                                           const std::string& name,
                                                           OVMemObject& memory) override;

    // Whether the type has an exporter.
    static bool HasExporter(const std::string& type);

private:
    enum class StreamKind
    {
        kText,
        kBinary,
        kData,
    };
    static StreamKind StreamKindOf(const std::string& type);
    // Takes the stream.
    static std::unique_ptr<OVCoreExportObject> Create(const std::string& type, OVDocument* document,
                                                      const std::string& name, OVOStream* stream);
};
