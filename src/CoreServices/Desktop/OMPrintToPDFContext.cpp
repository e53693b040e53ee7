/*
 * Gathers several print runs into one PDF file by counting them instead of passing each begin and
 * end on. The first BeginDocument opens the real document, later ones only add to mOpenJobs, and
 * EndDocument takes one off. The destructor settles what becomes of the file.
 */
#include "OMPrintToPDFContext.h"

#include "LPrintSpec.h"
#include "OMPrinterSession.h"

OMPrintToPDFContext::OMPrintToPDFContext(LPrintSpec* printInfo, const OVFileSpec& destination)
    : OMPrintContext(printInfo), mSession(std::make_shared<OMPrinterSession>())
{
    printInfo->InitFromSession(mSession);
    mSession->SetFileDestination(destination.GetPath());
}

OMPrintToPDFContext::~OMPrintToPDFContext()
{
    // Two begins and one end leave mOpenJobs at 1, so the document is abandoned. The base class is
    // named in the call because the override here only counts.
    if (mBeginSucceeded) {
        if (mEndRequested && mOpenJobs == 0)
            OMPrintContext::EndDocument();
        else
            AbandonDocument();
    }
    // Later jobs on the record open their own sessions, not this file's.
    LPrintSpec* printInfo = GetPrintInfo();
    // A session that was put on the record in the meantime is left alone.
    if (printInfo->GetSession() == mSession)
        printInfo->SetSession(nullptr);
}

std::shared_ptr<OMPrinterSession> OMPrintToPDFContext::GetJobSession()
{
    return mSession;
}

bool OMPrintToPDFContext::BeginDocument(const std::string& jobName)
{
    if (!mDocumentBegun) {
        mDocumentBegun = true;
        mBeginSucceeded = OMPrintContext::BeginDocument(jobName);
    }
    // A document that could not begin stays refused.
    if (mBeginSucceeded)
        ++mOpenJobs;
    return mBeginSucceeded;
}

bool OMPrintToPDFContext::EndDocument()
{
    mEndRequested = true;
    // An end without a begin must not take the count below zero.
    if (mOpenJobs > 0)
        --mOpenJobs;
    return true;
}

bool OMPrintToPDFContext::IsPreviewOrFile()
{
    return true;
}
