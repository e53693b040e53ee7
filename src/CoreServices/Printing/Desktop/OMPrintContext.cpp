/*
 * Runs one print job at a time over a print record. BeginDocument takes the session from
 * GetJobSession and keeps it in mDocumentSession once the session has accepted the document; pages
 * and the painter come from there until EndDocument or AbandonDocument clears it. Page calls
 * outside a document do nothing. A derived class can supply another session or another way to
 * report a failed file through the virtual methods.
 */
#include "OMPrintContext.h"

#include "LPrintSpec.h"
#include "OMGraphicsImp.h"
#include "OMPrinterSession.h"
#include "OVGraphics.h"
#include "OVPrintAreaInfo.h"

#include "OVSaveFailure.h"

#include <QPainter>

OMPrintContext::OMPrintContext(LPrintSpec* printInfo) : mPrintInfo(printInfo) {}

OMPrintContext::~OMPrintContext()
{
    // Does nothing after a proper EndDocument. It calls no virtual method of this class, whose
    // overrides would no longer be reached from a destructor.
    AbandonDocument();
}

std::shared_ptr<OMPrinterSession> OMPrintContext::GetJobSession()
{
    return mPrintInfo->GetSession();
}

bool OMPrintContext::BeginDocument(const std::string& jobName)
{
    if (mDocumentSession)
        return false;
    std::shared_ptr<OMPrinterSession> session = GetJobSession();
    if (!session)
        return false;
    // Both are dereferenced below, so they have to be filled in before that.
    if (!mPrintInfo->GetPageFormat() || !mPrintInfo->GetPrintSettings())
        mPrintInfo->InitFromSession(session);
    const auto& pageFormat = mPrintInfo->GetPageFormat();
    const auto& settings = mPrintInfo->GetPrintSettings();
    // Only the last extension goes: "report.v2.pdf" becomes "report.v2".
    const std::string::size_type dot = jobName.rfind('.');
    settings->SetJobName(dot == std::string::npos ? jobName : jobName.substr(0, dot));
    if (!session->BeginDocument(*settings, *pageFormat)) {
        ReportOutputFailure(*session);
        return false;
    }
    // Kept only after success, so a failed start leaves no open document and BeginDocument can be
    // called again.
    mDocumentSession = std::move(session);
    return true;
}

bool OMPrintContext::EndDocument()
{
    if (!mDocumentSession)
        return false;
    // Moved out first, so that the document counts as closed whether or not the end succeeds; the
    // local pointer keeps the session for the error report.
    const std::shared_ptr<OMPrinterSession> session = std::move(mDocumentSession);
    mDocumentSession.reset();
    const bool ended = session->EndDocument();
    if (!ended)
        ReportOutputFailure(*session);
    return ended;
}

void OMPrintContext::ReportOutputFailure(const OMPrinterSession& session)
{
    // For other failures nothing is shown here, and the caller learns of them only from the false
    // result.
    if (session.GetLastError() != OMPrinterSession::kOutputError || session.GetOutputPath().empty())
        return;
    ReportFileNotSaved(session.GetOutputPath(), session.GetOutputExisted(),
                       session.GetOutputErrorNumber(), nullptr);
}

void OMPrintContext::AbandonDocument()
{
    if (!mDocumentSession)
        return;
    mDocumentSession->AbandonDocument();
    mDocumentSession.reset();
}

void OMPrintContext::BeginPage()
{
    if (mDocumentSession && mPrintInfo->GetPageFormat())
        mDocumentSession->BeginPage(*mPrintInfo->GetPageFormat());
}

void OMPrintContext::EndPage()
{
    if (mDocumentSession)
        mDocumentSession->EndPage();
}

OVGraphics OMPrintContext::GetGraphics()
{
    // Outside a document the painter is null, and without a page format the bounds are empty; a
    // graphics object is returned all the same.
    QPainter* painter = mDocumentSession ? mDocumentSession->GetPainter() : nullptr;
    QSizeF paper;
    if (const auto& pageFormat = mPrintInfo->GetPageFormat())
        paper = pageFormat->fullRect(QPageLayout::Point).size();
    return OVGraphics(new OMGraphicsImp(painter, QRectF(QPointF(0, 0), paper)));
}

OVGenericRect<int> OMPrintContext::GetPaperRectangle()
{
    return OVPrintAreaInfo().GetPaperRect();
}

OVGenericRect<int> OMPrintContext::GetPaperSize()
{
    return GetPaperRectangle();
}

OVGenericPoint<int> OMPrintContext::GetPageOrigin()
{
    const QRectF paper = mPrintInfo->GetPaperRect();
    // The paper's corner lies left of and above the page's, hence the sign: a paper at (-18, -36)
    // gives (18, 36).
    return OVGenericPoint<int>(static_cast<int>(-paper.x()), static_cast<int>(-paper.y()));
}

void OMPrintContext::SetPaperRect(const OVGenericRect<int>& rect)
{
    OVPrintAreaInfo().SetPaperRect(rect);
    mPrintInfo->TakeCustomPaper(QSizeF(rect.mWidth, rect.mHeight));
}

bool OMPrintContext::IsPreviewOrFile()
{
    // The open document's session comes first, as the record may hold a different one by now.
    const std::shared_ptr<OMPrinterSession> session =
        mDocumentSession ? mDocumentSession : GetJobSession();
    if (!session)
        return false;
    const int destination = session->GetDestination();
    return destination == OMPrinterSession::kFileDestination ||
           destination == OMPrinterSession::kPreviewDestination;
}
