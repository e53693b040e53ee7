/*
 * Keeps one process-wide set of callbacks that subsystems install and that the script document
 * calls through. The Install functions overwrite their slots, RemoveAll empties the whole set, and
 * the remaining functions look up their slot at the moment of the call. An unset slot gives an
 * empty answer, except in ReadFourFile, which throws because a quiet return would look like a file
 * that had been read.
 */
#include "OVSPDocumentHandoffs.h"

#include "OVNotAOrvaneFileException.h"
#include "OVPrintMgr.h"

#include <exception>
#include <utility>

namespace {

struct SPDocumentHandoffSet
{
    OVSPDocumentHandoffs::CommandMaker mPageLayoutCommand;
    OVSPDocumentHandoffs::PrintMgrMaker mPrintMgr;
    OVSPDocumentHandoffs::PDFDialogRunner mSaveAsPDF;
    OVSPDocumentHandoffs::FormatMaker mPDFFormat;
    OVSPDocumentHandoffs::ReportRunner mReports;
    OVSPDocumentHandoffs::ReportFilter mBuiltReports;
    OVSPDocumentHandoffs::FourFileTest mFourFileTest;
    OVSPDocumentHandoffs::FourFileReader mFourFileReader;
};

// The set is built on first use, so an installer that runs during the static initialisation of
// another source file still finds it constructed.
SPDocumentHandoffSet& InstalledSPDocumentHandoffs()
{
    static SPDocumentHandoffSet sHandoffs;
    return sHandoffs;
}

} // namespace

void OVSPDocumentHandoffs::InstallPageLayoutCommand(CommandMaker maker)
{
    InstalledSPDocumentHandoffs().mPageLayoutCommand = std::move(maker);
}

void OVSPDocumentHandoffs::InstallPrintMgr(PrintMgrMaker maker)
{
    InstalledSPDocumentHandoffs().mPrintMgr = std::move(maker);
}

void OVSPDocumentHandoffs::InstallSaveAsPDF(PDFDialogRunner runner, FormatMaker pdfFormat)
{
    InstalledSPDocumentHandoffs().mSaveAsPDF = std::move(runner);
    InstalledSPDocumentHandoffs().mPDFFormat = std::move(pdfFormat);
}

void OVSPDocumentHandoffs::InstallReports(ReportRunner runner, ReportFilter built)
{
    InstalledSPDocumentHandoffs().mReports = std::move(runner);
    // Both slots are replaced together: installing a runner without a filter also drops the filter
    // of an earlier install.
    InstalledSPDocumentHandoffs().mBuiltReports = std::move(built);
}

void OVSPDocumentHandoffs::InstallFourFileReader(FourFileTest test, FourFileReader reader)
{
    InstalledSPDocumentHandoffs().mFourFileTest = std::move(test);
    InstalledSPDocumentHandoffs().mFourFileReader = std::move(reader);
}

void OVSPDocumentHandoffs::RemoveAll()
{
    // Assigning a fresh set also destroys whatever the installed callbacks had captured.
    InstalledSPDocumentHandoffs() = SPDocumentHandoffSet();
}

OVCommand OVSPDocumentHandoffs::CreatePageLayoutCommand(OVSPDocument& document)
{
    const CommandMaker& maker = InstalledSPDocumentHandoffs().mPageLayoutCommand;
    if (!maker)
        return OVCommand();
    OVCommandImp* command = maker(document);
    // A maker may answer null; the caller then gets the same empty command as with no maker.
    return command ? OVCommand(command) : OVCommand();
}

std::unique_ptr<OVPrintMgr> OVSPDocumentHandoffs::CreatePrintMgr(OVSPDocument& document)
{
    const PrintMgrMaker& maker = InstalledSPDocumentHandoffs().mPrintMgr;
    return maker ? maker(document) : nullptr;
}

bool OVSPDocumentHandoffs::RunSaveAsPDF(OVSPDocument& document, const std::string& name)
{
    const PDFDialogRunner& runner = InstalledSPDocumentHandoffs().mSaveAsPDF;
    // The slot is tested first because calling an empty std::function throws
    // std::bad_function_call.
    return runner && runner(document, name);
}

std::optional<OVSaveAsFormat> OVSPDocumentHandoffs::CreatePDFFormat(OVSPDocument& document)
{
    const FormatMaker& maker = InstalledSPDocumentHandoffs().mPDFFormat;
    if (!maker)
        return std::nullopt;
    return maker(document);
}

bool OVSPDocumentHandoffs::HasReports()
{
    return static_cast<bool>(InstalledSPDocumentHandoffs().mReports);
}

bool OVSPDocumentHandoffs::HasReport(int commandId)
{
    const SPDocumentHandoffSet& handoffs = InstalledSPDocumentHandoffs();
    // With a runner and no filter every id answers true; with a filter that accepts only 5, id 5
    // answers true and 6 false. Without a runner the filter is not asked.
    return handoffs.mReports && (!handoffs.mBuiltReports || handoffs.mBuiltReports(commandId));
}

bool OVSPDocumentHandoffs::RunReport(int commandId, OVSPDocument& document)
{
    if (!HasReport(commandId))
        return false;
    const ReportRunner& runner = InstalledSPDocumentHandoffs().mReports;
    runner(commandId, document);
    // True means the report was started; the runner returns nothing, so its outcome is not known
    // here.
    return true;
}

bool OVSPDocumentHandoffs::CanReadFourFile(OVIStream& stream)
{
    const FourFileTest& test = InstalledSPDocumentHandoffs().mFourFileTest;
    if (!test)
        return false;
    try {
        // Only exceptions derived from std::exception become false; anything else thrown reaches
        // the caller.
        return test(stream);
    } catch (const std::exception&) {
        // Bytes the reader cannot make sense of are no version-4 file.
        return false;
    }
}

void OVSPDocumentHandoffs::ReadFourFile(OVIStream& stream, OVSPDocument& document)
{
    const FourFileReader& reader = InstalledSPDocumentHandoffs().mFourFileReader;
    if (!reader)
        throw OVNotAOrvaneFileException();
    reader(stream, document);
}
