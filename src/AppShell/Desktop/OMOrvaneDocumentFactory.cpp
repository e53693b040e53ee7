#include "OMOrvaneDocumentFactory.h"

#include "OMDocumentFiles.h"
#include "OMDocumentTypes.h"
#include "OMDocumentWindowController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMRTDocument.h"
#include "OMRTWindow.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMScriptToolbar.h"
#include "OMWindow.h"
#include "OVAppPrefs.h"
#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentImportHandoffs.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileType.h"
#include "OVFileTypeRegistry.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVOrvaneStrings.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSaveAsFormat.h"
#include "OVStringResourceMgr.h"
#include "OVWindow.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"
#include "SaveAsFormatLists.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kScriptDocumentTypeName = "Script";
constexpr const char* kTextDocumentTypeName = "Text";
constexpr const char* kTemplateExtension = "ovxt";

// The message box of the default kind with an OK button.
void ShowFactoryMessage(const OVStringResourceID& text)
{
    OVDialogFactory::ShowMessageBox(GetResourceString(text), std::string(),
                                    OVDialogFactory::kOKButtons, kNoteDialogType);
}

// A memory object holding a copy of the bytes, read from the start.
std::unique_ptr<OVMemObject> DocumentBytesInMemory(const std::string& data)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    const std::size_t largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    memory->Write(data.data(),
                  static_cast<std::int32_t>(data.size() < largest ? data.size() : largest));
    memory->SetPosition(0);
    return memory;
}

// The extension of a file name, without the dot; "" without one.
std::string ExtensionOfDisplayName(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// A file-type lookup folds nothing; file names may come in any case.
int FileKindOfExtension(const std::string& extension)
{
    std::string lower = extension;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return OVFileTypeRegistry::GetFileType(lower);
}

// Which importer a text or RTF file goes to.
OVDocumentImportHandoffs::Source ImportSourceOf(bool rtf)
{
    return rtf ? OVDocumentImportHandoffs::Source::kRTF
               : OVDocumentImportHandoffs::Source::kPlainText;
}

} // namespace

void OMOrvaneDocumentFactory::Install()
{
    if (dynamic_cast<OMOrvaneDocumentFactory*>(OMDocumentFactory::Instance()))
        return;
    OMDocumentFactory::SetInstance(new OMOrvaneDocumentFactory);
}

void OMOrvaneDocumentFactory::Remove()
{
    OMDocumentFactory::DeleteInstance();
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::CreateDocument(OMNSDocument& host,
                                                                    const std::string& data,
                                                                    const std::string& extension,
                                                                    const std::string& displayName)
{
    const int kind = FileKindOfExtension(extension);
    try {
        std::unique_ptr<OMDocument> document = CreateFromKind(host, data, kind, displayName);
        if (document)
            InstallMenuBarOf(*document);
        return document;
    } catch (...) {
        // A damaged file must not end the program and every window's work
        // with it: the half-made document is already gone with the stack.
        ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
        return nullptr;
    }
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::CreateFromKind(OMNSDocument& host,
                                                                    const std::string& data,
                                                                    int kind,
                                                                    const std::string& displayName)
{
    switch (kind) {
    case kFileTypeOvr:
    case kFileTypeOvt:
        OVDocumentImportHandoffs::ShowLegacyPrompt(displayName);
        return OpenBinary(host, data, true);
    case kFileTypeOvs:
        return OpenBinary(host, data, false);
    case kFileTypeOvx:
    case kFileTypeOvxt:
        return OpenXML(host, data, displayName);
    case kFileTypeOvict:
    case kFileTypePhn:
    case kFileTypeLex:
        ShowFactoryMessage(kOrvaneOldFileKindMessageStr);
        return nullptr;
    case kFileTypeOcf:
        return ImportConverter(host, data, displayName);
    case kFileTypeRtf:
        return ImportText(host, data, true, displayName);
    case kFileTypeTxt:
        return ImportText(host, data, false, displayName);
    default:
        return nullptr;
    }
}

std::unique_ptr<OMDocument>
OMOrvaneDocumentFactory::OpenBinary(OMNSDocument& host, const std::string& data, bool allowText)
{
    const std::unique_ptr<OVMemObject> memory = DocumentBytesInMemory(data);
    OVIDataStream stream(*memory);
    if (OVSPDocument::CanRead(stream)) {
        std::unique_ptr<OMSPDocument> script = MakeScript(host);
        script->GetSPWindow()->ApplyDefaultLayout();
        OVSPDocument* document = script->GetQuireDocument();
        document->Read(stream);
        script->GetSPWindow()->FinishSetUp();
        return script;
    }
    if (allowText && OVRTDocument::CanRead(stream)) {
        std::unique_ptr<OMRTDocument> text = MakeText(host);
        OVRTDocument* document = text->GetQuireDocument();
        document->Read(stream);
        text->GetRTWindow()->FinishSetUp();
        return text;
    }
    ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
    return nullptr;
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::OpenXML(OMNSDocument& host,
                                                             const std::string& data,
                                                             const std::string& displayName)
{
    OVXMLDocumentFactory* factory = OVXMLDocumentFactory::Instance();
    const std::unique_ptr<OVXMLDocument> xml = factory ? factory->OpenString(data) : nullptr;
    const std::string type = xml ? xml->GetDocumentType() : std::string();
    std::unique_ptr<OMDocument> made;
    if (type == kScriptDocumentTypeName) {
        std::unique_ptr<OMSPDocument> script = MakeScript(host);
        script->GetQuireDocument()->ReadXML(*xml, displayName);
        script->GetSPWindow()->FinishSetUp();
        made = std::move(script);
    } else if (type == kTextDocumentTypeName) {
        std::unique_ptr<OMRTDocument> text = MakeText(host);
        text->GetQuireDocument()->ReadXML(*xml, displayName);
        text->GetRTWindow()->FinishSetUp();
        made = std::move(text);
    } else {
        ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
        return nullptr;
    }
    // A template its reader marked changed keeps the frame stored in it.
    if (ExtensionOfDisplayName(displayName) == kTemplateExtension && !made->IsDirty())
        ApplyDefaultFrame(*made);
    return made;
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::ImportConverter(OMNSDocument& host,
                                                                     const std::string& data,
                                                                     const std::string& displayName)
{
    const OVDocumentImportHandoffs::Source source = OVDocumentImportHandoffs::Source::kConverter;
    if (!OVDocumentImportHandoffs::HasScriptImporter(source)) {
        ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
        return nullptr;
    }
    std::unique_ptr<OMSPDocument> script = MakeScript(host);
    ApplyDefaultStationery(*script->GetQuireDocument());
    if (!OVDocumentImportHandoffs::ImportIntoScript(source, *script->GetQuireDocument(), data,
                                                    displayName))
        return nullptr;
    script->GetSPWindow()->FinishSetUp();
    return script;
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::ImportText(OMNSDocument& host,
                                                                const std::string& data, bool rtf,
                                                                const std::string& displayName)
{
    const OVDocumentImportHandoffs::Source source = ImportSourceOf(rtf);
    const bool asScript = OVDocumentImportHandoffs::HasScriptImporter(source);
    const bool asText = OVDocumentImportHandoffs::HasTextImporter(source);
    // Without an importer there is nothing to choose between.
    if (!asScript && !asText) {
        ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
        return nullptr;
    }
    const int answer = OVDialogFactory::ShowMessageBoxEx(
        std::string(),
        GetResourceString(rtf ? kOrvaneOpenRTFQuestionStr : kOrvaneOpenPlainTextQuestionStr),
        std::string(), GetResourceString(kOrvaneScriptPrintNameStr),
        GetResourceString(kOrvaneImportButtonStr), GetResourceString(kOrvaneCancelButtonStr));
    if (answer == OVDialogFactory::kExDefaultButtonAnswer) {
        if (!asScript) {
            ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
            return nullptr;
        }
        std::unique_ptr<OMSPDocument> script = MakeScript(host);
        ApplyDefaultStationery(*script->GetQuireDocument());
        ApplyDefaultFrame(*script);
        if (!OVDocumentImportHandoffs::ImportIntoScript(source, *script->GetQuireDocument(), data,
                                                        displayName))
            return nullptr;
        script->GetSPWindow()->FinishSetUp();
        return script;
    }
    if (answer == OVDialogFactory::kExAlternateButtonAnswer) {
        if (!asText) {
            ShowFactoryMessage(kOrvaneCannotOpenDocumentStr);
            return nullptr;
        }
        std::unique_ptr<OMRTDocument> text = MakeText(host);
        ApplyDefaultFrame(*text);
        if (!OVDocumentImportHandoffs::ImportIntoText(source, *text->GetQuireDocument(), data,
                                                      displayName))
            return nullptr;
        text->GetRTWindow()->FinishSetUp();
        return text;
    }
    return nullptr;
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::NewSPDocument(OMNSDocument& host, bool)
{
    std::unique_ptr<OMSPDocument> script = MakeScript(host);
    script->GetSPWindow()->FinishSetUp();
    InstallMenuBarOf(*script);
    return script;
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::NewRTDocument(OMNSDocument& host, bool)
{
    std::unique_ptr<OMRTDocument> text = MakeText(host);
    text->GetRTWindow()->FinishSetUp();
    InstallMenuBarOf(*text);
    return text;
}

std::unique_ptr<OMSPDocument> OMOrvaneDocumentFactory::MakeScript(OMNSDocument& host)
{
    return std::make_unique<OMSPDocument>(&host);
}

std::unique_ptr<OMRTDocument> OMOrvaneDocumentFactory::MakeText(OMNSDocument& host)
{
    return std::make_unique<OMRTDocument>(&host);
}

std::string OMOrvaneDocumentFactory::GetStationeryURL()
{
    const OVFileSpec& chosen = OVAppPrefs::GetInstance().mDefaultTemplate;
    const std::string path = chosen.GetPath();
    std::error_code error;
    if (!path.empty() && chosen.Exists() &&
        std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error))
        return path;
    OVDirectoryFactory* directories = OVDirectoryFactory::Instance();
    if (!directories)
        return std::string();
    const std::filesystem::path templates = directories->GetTemplatesDirectory().GetPath();
    return (templates / kStationeryFolder / kStationeryName).string();
}

bool OMOrvaneDocumentFactory::WriteForType(OMDocument& document, const std::string& type,
                                           const std::string& fileName, OVMemObject& buffer)
{
    const std::string extension = GetExtensionForType(type);
    if (extension.empty())
        return false;
    // The memory road: the exporter of the type writes into the buffer.
    if (OVCoreExportObjectFactory* exporters = OVCoreExportObjectFactory::Instance()) {
        std::unique_ptr<OVCoreExportObject> exporter =
            exporters->CreateExportObject(type, document.GetDocument(), fileName, buffer);
        if (exporter) {
            const char* data = nullptr;
            exporter->ExportToBuffer(data);
            // A cancelled export writes nothing.
            return !exporter->IsCancelledExport();
        }
    }
    // Types without an exporter go through their save-as format, when
    // there is one.
    std::vector<OVSaveAsFormat> formats;
    if (auto* script = dynamic_cast<OVSPDocument*>(document.GetDocument()))
        formats = GetScriptExportFormats(*script);
    else
        formats = GetTextExportFormats();
    // Several types share an extension ("txt"): the description tells them
    // apart, and a type that has no format of its own is not written in
    // another's (tab-delimited text is no plain text).
    const OVSaveAsFormat* chosen = nullptr;
    for (const OVSaveAsFormat& format : formats)
        if (!chosen && format.GetExtension() == extension &&
            format.GetDescription() == GetTypeDescription(type))
            chosen = &format;
    if (!chosen)
        return false;
    // The formats write files: one in a private folder, read back whole.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvane-export-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return false;
    const std::filesystem::path folder = name.data();
    const std::filesystem::path file = folder / (fileName.empty() ? "export" : fileName);
    bool written = false;
    try {
        chosen->Save(document.GetDocument(), OVFileSpec(file.string()), true);
        // A file read half-way is no export: the buffer gets all or nothing.
        const std::optional<std::string> bytes = ReadDocumentFile(file.string());
        written = bytes.has_value();
        if (written)
            buffer.Write(bytes->data(), static_cast<std::int32_t>(bytes->size()));
    } catch (...) {
        written = false;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return written;
}

std::string OMOrvaneDocumentFactory::GetXMLText(OMDocument* document)
{
    return document ? document->GetXMLText() : std::string();
}

void OMOrvaneDocumentFactory::ApplyDefaultStationery(OVSPDocument& document)
{
    OVDirectoryFactory* directories = OVDirectoryFactory::Instance();
    if (!directories)
        return;
    const std::filesystem::path stationery =
        std::filesystem::path(directories->GetTemplatesDirectory().GetPath()) / kStationeryFolder /
        kStationeryName;
    const OVFileSpec spec(stationery.string());
    if (!spec.Exists())
        return;
    const OVFile file(spec);
    if (file.GetFileType() != kFileTypeOvxt)
        return;
    document.OpenXMLFile(file);
}

void OMOrvaneDocumentFactory::InstallMenuBarOf(OMDocument& document)
{
    OMWindow* window = document.GetMacWindow();
    if (!window)
        return;
    OMMainMenuBar::InstallFor(window->GetNSWindow());
    // A script window's toolbar stands under its menu bar.
    if (dynamic_cast<OMSPDocument*>(&document))
        OMScriptToolbar::InstallFor(window->GetNSWindow());
}

void OMOrvaneDocumentFactory::ApplyDefaultFrame(OMDocument& document)
{
    OMWindow* window = document.GetMacWindow();
    auto* controller =
        window ? dynamic_cast<OMDocumentWindowController*>(window->GetNSWindow()) : nullptr;
    if (controller)
        controller->PlaceWhenShownAsNew();
}
