/*
 * Keeps one program-wide set of callables through which the rich-text document reaches page
 * set-up, printing and PDF export. Installing overwrites a slot, and each request looks its slot
 * up afresh, so a later install or removal takes effect at the next request for every document.
 * Each request tests its slot before calling it, and an empty slot gives an empty result.
 */
#include "OVRTDocumentHandoffs.h"

#include "OVPrintMgr.h"

#include <utility>

namespace {

struct RTDocumentHandoffSet
{
    OVRTDocumentHandoffs::CommandMaker mPageLayoutCommand;
    OVRTDocumentHandoffs::PrintMgrMaker mPrintMgr;
    OVRTDocumentHandoffs::PDFDialogRunner mSaveAsPDF;
    OVRTDocumentHandoffs::FormatMaker mPDFFormat;
};

RTDocumentHandoffSet& InstalledRTDocumentHandoffs()
{
    // Built on the first call, so an installer that runs during another file's static
    // initialisation still finds a constructed set.
    static RTDocumentHandoffSet sHandoffs;
    return sHandoffs;
}

} // namespace

void OVRTDocumentHandoffs::InstallPageLayoutCommand(CommandMaker maker)
{
    InstalledRTDocumentHandoffs().mPageLayoutCommand = std::move(maker);
}

void OVRTDocumentHandoffs::InstallPrintMgr(PrintMgrMaker maker)
{
    InstalledRTDocumentHandoffs().mPrintMgr = std::move(maker);
}

void OVRTDocumentHandoffs::InstallSaveAsPDF(PDFDialogRunner runner, FormatMaker pdfFormat)
{
    InstalledRTDocumentHandoffs().mSaveAsPDF = std::move(runner);
    InstalledRTDocumentHandoffs().mPDFFormat = std::move(pdfFormat);
}

void OVRTDocumentHandoffs::RemoveAll()
{
    InstalledRTDocumentHandoffs() = RTDocumentHandoffSet();
}

OVCommand OVRTDocumentHandoffs::CreatePageLayoutCommand(OVRTDocument& document)
{
    const CommandMaker& maker = InstalledRTDocumentHandoffs().mPageLayoutCommand;
    if (!maker)
        return OVCommand();
    OVCommandImp* command = maker(document);
    // A maker may answer null; the caller then gets the same empty command as with no maker
    // installed.
    return command ? OVCommand(command) : OVCommand();
}

std::unique_ptr<OVPrintMgr> OVRTDocumentHandoffs::CreatePrintMgr(OVRTDocument& document)
{
    const PrintMgrMaker& maker = InstalledRTDocumentHandoffs().mPrintMgr;
    return maker ? maker(document) : nullptr;
}

bool OVRTDocumentHandoffs::RunSaveAsPDF(OVRTDocument& document, const std::string& name)
{
    const PDFDialogRunner& runner = InstalledRTDocumentHandoffs().mSaveAsPDF;
    // The test comes first because calling an empty std::function throws std::bad_function_call.
    return runner && runner(document, name);
}

std::optional<OVSaveAsFormat> OVRTDocumentHandoffs::CreatePDFFormat()
{
    const FormatMaker& maker = InstalledRTDocumentHandoffs().mPDFFormat;
    if (!maker)
        return std::nullopt;
    return maker();
}
