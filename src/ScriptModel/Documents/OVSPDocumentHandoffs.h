#pragma once

#include "OVCommand.h"
#include "OVSaveAsFormat.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class OVCommandImp;
class OVIStream;
class OVPrintMgr;
class OVSPDocument;

// What the script document takes from the subsystems above the model: its
// Page Layout command and print manager (page set-up and printing), Save As
// PDF with the PDF export format and the reader of the older version-4
// files (import and export), and the reports. Each subsystem installs its
// part at start-up; a part not installed offers nothing: an empty command,
// no print manager, no PDF, no report, and no stream is a version-4 file.
class OVSPDocumentHandoffs
{
public:
    // A new command for the document, owned by the caller.
    using CommandMaker = std::function<OVCommandImp*(OVSPDocument& document)>;
    using PrintMgrMaker = std::function<std::unique_ptr<OVPrintMgr>(OVSPDocument& document)>;
    // Runs the Save As PDF dialog with the proposed name; answers whether
    // the user saved.
    using PDFDialogRunner = std::function<bool(OVSPDocument& document, const std::string& name)>;
    // The script's PDF export format, set up from the printing preferences.
    using FormatMaker = std::function<OVSaveAsFormat(OVSPDocument& document)>;
    // Runs the report of the command id for the document.
    using ReportRunner = std::function<void(int commandId, OVSPDocument& document)>;
    // Whether the report of the command id is built.
    using ReportFilter = std::function<bool(int commandId)>;
    // Whether the stream holds a version-4 script; reading it into the
    // document throws what the reader finds wrong.
    using FourFileTest = std::function<bool(OVIStream& stream)>;
    using FourFileReader = std::function<void(OVIStream& stream, OVSPDocument& document)>;

    // An empty maker removes the one installed.
    static void InstallPageLayoutCommand(CommandMaker maker);
    static void InstallPrintMgr(PrintMgrMaker maker);
    static void InstallSaveAsPDF(PDFDialogRunner runner, FormatMaker pdfFormat);
    // Without a filter every report the runner is given is taken as built.
    static void InstallReports(ReportRunner runner, ReportFilter built = {});
    static void InstallFourFileReader(FourFileTest test, FourFileReader reader);
    static void RemoveAll();

    static OVCommand CreatePageLayoutCommand(OVSPDocument& document);
    static std::unique_ptr<OVPrintMgr> CreatePrintMgr(OVSPDocument& document);
    static bool RunSaveAsPDF(OVSPDocument& document, const std::string& name);
    static std::optional<OVSaveAsFormat> CreatePDFFormat(OVSPDocument& document);
    // False without a report maker.
    static bool RunReport(int commandId, OVSPDocument& document);
    static bool HasReports();
    // A runner is installed and the report of the command id is built.
    static bool HasReport(int commandId);
    // False without a reader; a test that throws answers false.
    static bool CanReadFourFile(OVIStream& stream);
    // Throws OVNotAOrvaneFileException without a reader.
    static void ReadFourFile(OVIStream& stream, OVSPDocument& document);
};
