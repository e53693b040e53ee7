#include "OVRTDocumentHandoffs.h"

#include "OVPrintMgr.h"

#include <utility>

namespace {

struct Handoffs
{
    OVRTDocumentHandoffs::CommandMaker mPageLayoutCommand;
    OVRTDocumentHandoffs::PrintMgrMaker mPrintMgr;
    OVRTDocumentHandoffs::PDFDialogRunner mSaveAsPDF;
    OVRTDocumentHandoffs::FormatMaker mPDFFormat;
};

Handoffs& Installed()
{
    static Handoffs sHandoffs;
    return sHandoffs;
}

} // namespace

void OVRTDocumentHandoffs::InstallPageLayoutCommand(CommandMaker maker)
{
    Installed().mPageLayoutCommand = std::move(maker);
}

void OVRTDocumentHandoffs::InstallPrintMgr(PrintMgrMaker maker)
{
    Installed().mPrintMgr = std::move(maker);
}

void OVRTDocumentHandoffs::InstallSaveAsPDF(PDFDialogRunner runner, FormatMaker pdfFormat)
{
    Installed().mSaveAsPDF = std::move(runner);
    Installed().mPDFFormat = std::move(pdfFormat);
}

void OVRTDocumentHandoffs::RemoveAll()
{
    Installed() = Handoffs();
}

OVCommand OVRTDocumentHandoffs::CreatePageLayoutCommand(OVRTDocument& document)
{
    const CommandMaker& maker = Installed().mPageLayoutCommand;
    if (!maker)
        return OVCommand();
    OVCommandImp* command = maker(document);
    return command ? OVCommand(command) : OVCommand();
}

std::unique_ptr<OVPrintMgr> OVRTDocumentHandoffs::CreatePrintMgr(OVRTDocument& document)
{
    const PrintMgrMaker& maker = Installed().mPrintMgr;
    return maker ? maker(document) : nullptr;
}

bool OVRTDocumentHandoffs::RunSaveAsPDF(OVRTDocument& document, const std::string& name)
{
    const PDFDialogRunner& runner = Installed().mSaveAsPDF;
    return runner && runner(document, name);
}

std::optional<OVSaveAsFormat> OVRTDocumentHandoffs::CreatePDFFormat()
{
    const FormatMaker& maker = Installed().mPDFFormat;
    if (!maker)
        return std::nullopt;
    return maker();
}
