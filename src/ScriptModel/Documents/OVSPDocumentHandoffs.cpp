#include "OVSPDocumentHandoffs.h"

#include "OVNotAOrvaneFileException.h"
#include "OVPrintMgr.h"

#include <exception>
#include <utility>

namespace {

struct Handoffs
{
    OVSPDocumentHandoffs::CommandMaker mPageLayoutCommand;
    OVSPDocumentHandoffs::PrintMgrMaker mPrintMgr;
    OVSPDocumentHandoffs::PDFDialogRunner mSaveAsPDF;
    OVSPDocumentHandoffs::FormatMaker mPDFFormat;
    OVSPDocumentHandoffs::ReportRunner mReports;
    OVSPDocumentHandoffs::FourFileTest mFourFileTest;
    OVSPDocumentHandoffs::FourFileReader mFourFileReader;
};

Handoffs& Installed()
{
    static Handoffs sHandoffs;
    return sHandoffs;
}

} // namespace

void OVSPDocumentHandoffs::InstallPageLayoutCommand(CommandMaker maker)
{
    Installed().mPageLayoutCommand = std::move(maker);
}

void OVSPDocumentHandoffs::InstallPrintMgr(PrintMgrMaker maker)
{
    Installed().mPrintMgr = std::move(maker);
}

void OVSPDocumentHandoffs::InstallSaveAsPDF(PDFDialogRunner runner, FormatMaker pdfFormat)
{
    Installed().mSaveAsPDF = std::move(runner);
    Installed().mPDFFormat = std::move(pdfFormat);
}

void OVSPDocumentHandoffs::InstallReports(ReportRunner runner)
{
    Installed().mReports = std::move(runner);
}

void OVSPDocumentHandoffs::InstallFourFileReader(FourFileTest test, FourFileReader reader)
{
    Installed().mFourFileTest = std::move(test);
    Installed().mFourFileReader = std::move(reader);
}

void OVSPDocumentHandoffs::RemoveAll()
{
    Installed() = Handoffs();
}

OVCommand OVSPDocumentHandoffs::CreatePageLayoutCommand(OVSPDocument& document)
{
    const CommandMaker& maker = Installed().mPageLayoutCommand;
    if (!maker)
        return OVCommand();
    OVCommandImp* command = maker(document);
    return command ? OVCommand(command) : OVCommand();
}

std::unique_ptr<OVPrintMgr> OVSPDocumentHandoffs::CreatePrintMgr(OVSPDocument& document)
{
    const PrintMgrMaker& maker = Installed().mPrintMgr;
    return maker ? maker(document) : nullptr;
}

bool OVSPDocumentHandoffs::RunSaveAsPDF(OVSPDocument& document, const std::string& name)
{
    const PDFDialogRunner& runner = Installed().mSaveAsPDF;
    return runner && runner(document, name);
}

std::optional<OVSaveAsFormat> OVSPDocumentHandoffs::CreatePDFFormat(OVSPDocument& document)
{
    const FormatMaker& maker = Installed().mPDFFormat;
    if (!maker)
        return std::nullopt;
    return maker(document);
}

bool OVSPDocumentHandoffs::RunReport(int commandId, OVSPDocument& document)
{
    const ReportRunner& runner = Installed().mReports;
    if (!runner)
        return false;
    runner(commandId, document);
    return true;
}

bool OVSPDocumentHandoffs::CanReadFourFile(OVIStream& stream)
{
    const FourFileTest& test = Installed().mFourFileTest;
    if (!test)
        return false;
    try {
        return test(stream);
    } catch (const std::exception&) {
        // Bytes the reader cannot make sense of are no version-4 file.
        return false;
    }
}

void OVSPDocumentHandoffs::ReadFourFile(OVIStream& stream, OVSPDocument& document)
{
    const FourFileReader& reader = Installed().mFourFileReader;
    if (!reader)
        throw OVNotAOrvaneFileException();
    reader(stream, document);
}
