#pragma once

#include "OVCommand.h"
#include "OVSaveAsFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class OVCommandImp;
class OVPrintMgr;
class OVRTDocument;

// What the rich-text document takes from the subsystems above the model:
// its Page Layout command and its print manager (page set-up and printing),
// and Save As PDF with the PDF export format (import and export). Each
// subsystem installs its part at start-up; a part not installed offers
// nothing: an empty command, no print manager, no PDF.
class OVRTDocumentHandoffs
{
public:
    // A new command for the document, owned by the caller.
    using CommandMaker = std::function<OVCommandImp*(OVRTDocument& document)>;
    using PrintMgrMaker = std::function<std::unique_ptr<OVPrintMgr>(OVRTDocument& document)>;
    // Runs the Save As PDF dialog with the proposed name; answers whether
    // the user saved.
    using PDFDialogRunner = std::function<bool(OVRTDocument& document, const std::string& name)>;
    using FormatMaker = std::function<OVSaveAsFormat()>;

    // An empty maker removes the one installed.
    static void InstallPageLayoutCommand(CommandMaker maker);
    static void InstallPrintMgr(PrintMgrMaker maker);
    static void InstallSaveAsPDF(PDFDialogRunner runner, FormatMaker pdfFormat);
    static void RemoveAll();

    static OVCommand CreatePageLayoutCommand(OVRTDocument& document);
    static std::unique_ptr<OVPrintMgr> CreatePrintMgr(OVRTDocument& document);
    static bool RunSaveAsPDF(OVRTDocument& document, const std::string& name);
    static std::optional<OVSaveAsFormat> CreatePDFFormat();
};
