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
    // A run that never ended failed part-way: the base abandons its file.
    // Later jobs on the record open their own sessions, not this file's.
    LPrintSpec* printInfo = GetPrintInfo();
    if (printInfo->GetSession() == mSession)
        printInfo->SetSession(nullptr);
}

std::shared_ptr<OMPrinterSession> OMPrintToPDFContext::GetJobSession()
{
    return mSession;
}

bool OMPrintToPDFContext::BeginDocument(const std::string& jobName)
{
    if (mFinished)
        return false;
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
    if (mOpenJobs == 0)
        return false;
    if (--mOpenJobs > 0)
        return true;
    mFinished = true;
    return OMPrintContext::EndDocument();
}

void OMPrintToPDFContext::ReportOutputFailure(const OMPrinterSession& session)
{
    mOutputErrorNumber = session.GetOutputErrorNumber();
}

bool OMPrintToPDFContext::IsPreviewOrFile()
{
    return true;
}
