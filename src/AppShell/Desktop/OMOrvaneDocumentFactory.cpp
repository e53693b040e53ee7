/*
 * Turns the bytes of a file into an open document, and a document into bytes of an export type.
 * CreateDocument finds the kind from the extension, and CreateFromKind picks a binary reader, the
 * XML reader or an importer. These make an OMSPDocument or OMRTDocument, fill it and then call
 * FinishSetUp on its window; the menu bar comes last, once the whole document exists. Failures
 * travel upwards as exceptions, which CreateDocument turns into one message and a null result.
 * WriteForType goes the other way and prefers an exporter that writes to memory over a save-as
 * format that writes a file.
 */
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
#include "OVUnreadableDocumentException.h"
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

// These two names are compared with the type an XML document reports, and the match in OpenXML
// decides between a script and a text document.
constexpr const char* kScriptDocumentTypeName = "Script";
constexpr const char* kTextDocumentTypeName = "Text";
constexpr const char* kTemplateExtension = "ovxt";
constexpr const char* kNoImporterReason = "is a kind of file this program cannot import.";

// The message box of the default kind with an OK button.
void ShowFactoryMessage(const OVStringResourceID& text)
{
    OVDialogFactory::ShowMessageBox(GetResourceString(text), std::string(),
                                    OVDialogFactory::kOKButtons, kNoteDialogType);
}

// The notice that the file could not be opened, with which file and what is
// wrong with it below.
void ShowCannotOpen(const std::string& displayName, const std::string& reason)
{
    // The reason is joined on after the quoted name, so it must be the rest of a sentence:
    // "Act.ovr" with "is empty." reads "Act.ovr" is empty.
    OVDialogFactory::ShowMessageBox(GetResourceString(kOrvaneCannotOpenDocumentStr),
                                    "\"" + displayName + "\" " + reason,
                                    OVDialogFactory::kOKButtons, kNoteDialogType);
}

// Whether the bytes start as XML does, after any byte-order mark and white
// space: a document of this format that does not parse is damaged, not
// foreign.
bool LooksLikeXML(const std::string& data)
{
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test. The mark is three bytes long: for the mark, a line feed and "<a>",
    // the scan starts at 3, stops at 4 and finds "<".
    std::size_t at = data.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (at < data.size() &&
           (data[at] == ' ' || data[at] == '\t' || data[at] == '\r' || data[at] == '\n'))
        ++at;
    // The bound is tested first, so input that is empty or all white space gives false and is not
    // indexed past its end.
    return at < data.size() && data[at] == '<';
}

// A memory object holding a copy of the bytes, read from the start.
std::unique_ptr<OVMemObject> DocumentBytesInMemory(const std::string& data)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    // The length is passed as a signed 32-bit number. Clamping it keeps a longer string from
    // turning into a negative count; bytes beyond the limit are not copied.
    const std::size_t largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    memory->Write(data.data(),
                  static_cast<std::int32_t>(data.size() < largest ? data.size() : largest));
    memory->SetPosition(0);
    return memory;
}

// The extension of a file name, without the dot; "" without one.
std::string ExtensionOfDisplayName(const std::string& name)
{
    // The last dot counts: "draft.v2.ovxt" gives "ovxt", and a name that ends in a dot gives an
    // empty extension.
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// A file-type lookup folds nothing; file names may come in any case.
int FileKindOfExtension(const std::string& extension)
{
    // Folds the ASCII letters alone, whatever the locale: "OVXT" becomes "ovxt", while digits and
    // the bytes of UTF-8 sequences stay as they are.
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
    // The test is for the type of the installed factory, not just for its presence: with none
    // installed, or one of another class, the cast gives null and this factory is set.
    if (dynamic_cast<OMOrvaneDocumentFactory*>(OMDocumentFactory::Instance()))
        return;
    OMDocumentFactory::SetInstance(new OMOrvaneDocumentFactory);
}

void OMOrvaneDocumentFactory::Remove()
{
    OMDocumentFactory::DeleteInstance();
}

// A null result does not by itself mean an error was shown. The user may have cancelled an import,
// or the kind may be one that nothing here reads.
std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::CreateDocument(OMNSDocument& host,
                                                                    const std::string& data,
                                                                    const std::string& extension,
                                                                    const std::string& displayName)
{
    const int kind = FileKindOfExtension(extension);
    try {
        // The readers below throw freely and rely on this try block. The handler for unreadable
        // documents stands before the catch-all so that its own reason reaches the message instead
        // of the general "is damaged."
        std::unique_ptr<OMDocument> document = CreateFromKind(host, data, kind, displayName);
        // The readers return null without throwing when there is nothing to show, so the menu bar
        // depends on a document being there.
        if (document)
            InstallMenuBarOf(*document);
        return document;
    } catch (const OVUnreadableDocumentException& unreadable) {
        ShowCannotOpen(displayName, unreadable.GetMessage());
        return nullptr;
    } catch (...) {
        // A damaged file must not end the program and every window's work
        // with it: the half-made document is already gone with the stack.
        ShowCannotOpen(displayName, "is damaged.");
        return nullptr;
    }
}

// Chooses the reader for a kind. It reports trouble by throwing, so it has to be called from
// inside the try block of CreateDocument.
std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::CreateFromKind(OMNSDocument& host,
                                                                    const std::string& data,
                                                                    int kind,
                                                                    const std::string& displayName)
{
    // A file of a kind the program reads that holds nothing has nothing to
    // open; an empty plain text opens as an empty document.
    const bool read = kind == kFileTypeOvr || kind == kFileTypeOvt || kind == kFileTypeOvs ||
                      kind == kFileTypeOvx || kind == kFileTypeOvxt || kind == kFileTypeOcf ||
                      kind == kFileTypeRtf;
    // The check comes before any reader runs, so an empty file is reported as empty and not as
    // foreign or damaged. Plain text is left out of the list above and goes on to ImportText with
    // no bytes.
    if (read && data.empty())
        throw OVUnreadableDocumentException("is empty.");
    switch (kind) {
    // Both older kinds share one reader, which tells script from text by the content and not by
    // the extension.
    case kFileTypeOvr:
    case kFileTypeOvt:
        return OpenBinary(host, data, true, displayName);
    case kFileTypeOvs:
        return OpenBinary(host, data, false, displayName);
    case kFileTypeOvx:
    case kFileTypeOvxt:
        return OpenXML(host, data, displayName);
    case kFileTypeOvict:
    case kFileTypePhn:
    case kFileTypeLex:
        // The message is shown here and null returned, not thrown, so CreateDocument does not add
        // a second message about the same file.
        ShowFactoryMessage(kOrvaneOldFileKindMessageStr);
        return nullptr;
    case kFileTypeOcf:
        return ImportConverter(host, data, displayName);
    case kFileTypeRtf:
        return ImportText(host, data, true, displayName);
    case kFileTypeTxt:
        return ImportText(host, data, false, displayName);
    default:
        // An unknown kind gives null with no message from this class; the caller has to deal with
        // it.
        return nullptr;
    }
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::OpenBinary(OMNSDocument& host,
                                                                const std::string& data,
                                                                bool legacy,
                                                                const std::string& displayName)
{
    // The stream works on this memory object, so it is declared first and destroyed last. It also
    // stands outside the try block below because the handler there still asks it for its position.
    const std::unique_ptr<OVMemObject> memory = DocumentBytesInMemory(data);
    OVIDataStream stream(*memory);
    // A script is looked for first, and text only in an older file that is no script. A secure
    // file that holds text therefore ends in the exception below. The stream is not rewound here
    // between these probes and Read, so CanRead has to leave it where Read can begin.
    const bool script = OVSPDocument::CanRead(stream);
    const bool text = !script && legacy && OVRTDocument::CanRead(stream);
    if (!script && !text)
        throw OVUnreadableDocumentException(legacy ? "is not an Orvane script or document."
                                                   : "is not a secure Orvane script.");
    // The older-format notice is for a file that is one.
    if (legacy)
        OVDocumentImportHandoffs::ShowLegacyPrompt(displayName);
    // Whatever is thrown in this block is replaced by one exception built from the position
    // reached and the full size of the data. The half-made document is destroyed before the
    // handler runs, while the memory object is still alive.
    try {
        if (script) {
            std::unique_ptr<OMSPDocument> made = MakeScript(host);
            // A script window gets its default layout before the content is read, and FinishSetUp
            // follows the reading. Keep this order; the text branch has no layout step.
            made->GetSPWindow()->ApplyDefaultLayout();
            made->GetQuireDocument()->Read(stream);
            made->GetSPWindow()->FinishSetUp();
            return made;
        }
        std::unique_ptr<OMRTDocument> made = MakeText(host);
        made->GetQuireDocument()->Read(stream);
        made->GetRTWindow()->FinishSetUp();
        return made;
    } catch (...) {
        // Where the reader stopped is where the bytes stopped making sense.
        throw OVUnreadableDocumentException(OVUnreadableDocumentException::DamagedAt(
            memory->GetPosition(), static_cast<std::int64_t>(data.size())));
    }
}

std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::OpenXML(OMNSDocument& host,
                                                             const std::string& data,
                                                             const std::string& displayName)
{
    // Without a factory or a successful parse the pointer is null and the type stays empty. An
    // empty type matches neither name, so the branches that dereference the XML document are
    // reached just when there is one.
    OVXMLDocumentFactory* factory = OVXMLDocumentFactory::Instance();
    const std::unique_ptr<OVXMLDocument> xml = factory ? factory->OpenString(data) : nullptr;
    const std::string type = xml ? xml->GetDocumentType() : std::string();
    std::unique_ptr<OMDocument> made;
    // Sorts the outcomes from best to worst known. A parsed "Script" or "Text" is read. Unparsed
    // data that starts like "<scr" counts as damaged, unparsed data that starts like "hello" as
    // foreign, and parsed data of another type as a kind that cannot be opened.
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
    } else if (!xml && LooksLikeXML(data)) {
        throw OVUnreadableDocumentException("is damaged: its XML breaks off or does not parse.");
    } else if (!xml) {
        throw OVUnreadableDocumentException("is not an Orvane script or document.");
    } else {
        throw OVUnreadableDocumentException(
            "holds a kind of Orvane document that cannot be opened here.");
    }
    // A template its reader marked changed keeps the frame stored in it.
    if (ExtensionOfDisplayName(displayName) == kTemplateExtension && !made->IsDirty())
        ApplyDefaultFrame(*made);
    return made;
}

// Imports into a new script that already holds the built-in stationery, when that can be loaded.
std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::ImportConverter(OMNSDocument& host,
                                                                     const std::string& data,
                                                                     const std::string& displayName)
{
    const OVDocumentImportHandoffs::Source source = OVDocumentImportHandoffs::Source::kConverter;
    // Asked before a script is made, so a missing importer costs no document or window.
    if (!OVDocumentImportHandoffs::HasScriptImporter(source)) {
        throw OVUnreadableDocumentException(kNoImporterReason);
    }
    std::unique_ptr<OMSPDocument> script = MakeScript(host);
    ApplyDefaultStationery(*script->GetQuireDocument());
    // A false result is passed on as null without a message from here; the script and its window
    // go when the pointer leaves scope.
    if (!OVDocumentImportHandoffs::ImportIntoScript(source, *script->GetQuireDocument(), data,
                                                    displayName))
        return nullptr;
    script->GetSPWindow()->FinishSetUp();
    return script;
}

// Lets the user choose whether the file becomes a script or a text document, then runs the
// importer for that choice.
std::unique_ptr<OMDocument> OMOrvaneDocumentFactory::ImportText(OMNSDocument& host,
                                                                const std::string& data, bool rtf,
                                                                const std::string& displayName)
{
    const OVDocumentImportHandoffs::Source source = ImportSourceOf(rtf);
    // The two importers are looked up separately and either may be missing. The question still
    // offers both choices; with a text importer alone, choosing the script ends in the exception
    // that says the file cannot be imported.
    const bool asScript = OVDocumentImportHandoffs::HasScriptImporter(source);
    const bool asText = OVDocumentImportHandoffs::HasTextImporter(source);
    // Without an importer there is nothing to choose between.
    if (!asScript && !asText) {
        throw OVUnreadableDocumentException(kNoImporterReason);
    }
    const int answer = OVDialogFactory::ShowMessageBoxEx(
        std::string(),
        GetResourceString(rtf ? kOrvaneOpenRTFQuestionStr : kOrvaneOpenPlainTextQuestionStr),
        std::string(), GetResourceString(kOrvaneScriptPrintNameStr),
        GetResourceString(kOrvaneImportButtonStr), GetResourceString(kOrvaneCancelButtonStr));
    if (answer == OVDialogFactory::kExDefaultButtonAnswer) {
        if (!asScript) {
            throw OVUnreadableDocumentException(kNoImporterReason);
        }
        std::unique_ptr<OMSPDocument> script = MakeScript(host);
        // Stationery and frame are set before the import, and FinishSetUp comes after it, when the
        // content is in. A text document gets the frame but no stationery.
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
            throw OVUnreadableDocumentException(kNoImporterReason);
        }
        std::unique_ptr<OMRTDocument> text = MakeText(host);
        ApplyDefaultFrame(*text);
        if (!OVDocumentImportHandoffs::ImportIntoText(source, *text->GetQuireDocument(), data,
                                                      displayName))
            return nullptr;
        text->GetRTWindow()->FinishSetUp();
        return text;
    }
    // Any answer other than the two above, such as cancelling, opens nothing and shows nothing
    // more.
    return nullptr;
}

// Makes an empty script: no stationery is loaded here and the flag is ignored. The menu bar is
// installed here because this path does not pass through CreateDocument, and for the same reason
// exceptions reach the caller.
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

// Constructs the document and no more. The callers in this class fill it first, where there is
// content, and then call FinishSetUp on its window.
std::unique_ptr<OMSPDocument> OMOrvaneDocumentFactory::MakeScript(OMNSDocument& host)
{
    return std::make_unique<OMSPDocument>(&host);
}

std::unique_ptr<OMRTDocument> OMOrvaneDocumentFactory::MakeText(OMNSDocument& host)
{
    return std::make_unique<OMRTDocument>(&host);
}

// The result is a plain file path, not a URL with a scheme. It is empty when there is no directory
// factory to ask for the templates folder.
std::string OMOrvaneDocumentFactory::GetStationeryURL()
{
    const OVFileSpec& chosen = OVAppPrefs::GetInstance().mDefaultTemplate;
    const std::string path = chosen.GetPath();
    std::error_code error;
    // The error code overload returns false for a folder that cannot be examined, where the other
    // would throw. A bare name such as "a.ovxt" has an empty parent path, fails this test and
    // falls back to the built-in stationery.
    if (!path.empty() && chosen.Exists() &&
        std::filesystem::is_directory(std::filesystem::path(path).parent_path(), error))
        return path;
    OVDirectoryFactory* directories = OVDirectoryFactory::Instance();
    if (!directories)
        return std::string();
    // With a templates folder "/t" this gives "/t/Scripts/Screenplay.ovxt".
    const std::filesystem::path templates = directories->GetTemplatesDirectory().GetPath();
    return (templates / kStationeryFolder / kStationeryName).string();
}

// Tries two ways in turn and returns true when the export was written to the buffer. A type
// without an extension is refused before either is tried.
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
        // Once an exporter exists it settles the result. A cancelled export returns false and does
        // not go on to the save-as formats, which would write what the user had just called off.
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
    // The list depends on the document: scripts have their own formats, and whatever is not a
    // script gets the text formats.
    if (auto* script = dynamic_cast<OVSPDocument*>(document.GetDocument()))
        formats = GetScriptExportFormats(*script);
    else
        formats = GetTextExportFormats();
    // Several types share an extension ("txt"): the description tells them
    // apart, and a type that has no format of its own is not written in
    // another's (tab-delimited text is no plain text).
    const OVSaveAsFormat* chosen = nullptr;
    // The first match wins. The pointer refers into the vector above, so the vector must not
    // change while the chosen format is in use.
    for (const OVSaveAsFormat& format : formats)
        if (!chosen && format.GetExtension() == extension &&
            format.GetDescription() == GetTypeDescription(type))
            chosen = &format;
    if (!chosen)
        return false;
    // The formats write files: one in a private folder, read back whole.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvane-export-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable array that ends in a
    // null byte. It makes a new folder for this user alone, which keeps exports running side by
    // side apart.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        return false;
    const std::filesystem::path folder = name.data();
    const std::filesystem::path file = folder / (fileName.empty() ? "export" : fileName);
    bool written = false;
    // Exceptions stop here and become a false result, so the removal of the folder below is
    // reached after success and failure alike.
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
    // Taking an error code keeps a failed removal from throwing, and it does not change the result
    // of the export.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return written;
}

std::string OMOrvaneDocumentFactory::GetXMLText(OMDocument* document)
{
    return document ? document->GetXMLText() : std::string();
}

// Takes the built-in stationery and not the default template from the preferences, which
// GetStationeryURL prefers. Each condition that is not met returns quietly, and the import that
// called this goes on with the script as it was made.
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
    // The file's type is checked as well as its presence, because the script is about to read it
    // as an XML template.
    if (file.GetFileType() != kFileTypeOvxt)
        return;
    document.OpenXMLFile(file);
}

// Called when a document is complete, by CreateDocument and by both methods that make new
// documents. A document without a window is left alone.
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
    // The cast covers both gaps: without a window, or with one of another class, the pointer is
    // null and the frame stays as it is.
    auto* controller =
        window ? dynamic_cast<OMDocumentWindowController*>(window->GetNSWindow()) : nullptr;
    if (controller)
        controller->PlaceWhenShownAsNew();
}
