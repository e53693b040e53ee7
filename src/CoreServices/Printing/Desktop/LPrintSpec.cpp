/*
 * Keeps a document's print objects in step with each other. InitFromSession does the main work: it
 * validates what is there, makes what is missing, computes the rects and keeps the session;
 * Validate and TakeCustomPaper both end in it. The setters compute no rects; those follow at the
 * next UpdateRects.
 */
#include "LPrintSpec.h"

namespace {

// The custom paper of an explicit size.
const char* const kCustomPaperID = "id!!";
const char* const kCustomPaperName = "!!name";

} // namespace

LPrintSpec::LPrintSpec() = default;

LPrintSpec::~LPrintSpec()
{
    // Left to the implicit order, the settings would go before the page format.
    mPaper.reset();
    mPageFormat.reset();
    mPrintSettings.reset();
    mPrintSession.reset();
}

QRectF LPrintSpec::GetPageRect() const
{
    return mRectsAreValid ? mPageRect : QRectF();
}

QRectF LPrintSpec::GetPaperRect() const
{
    return mRectsAreValid ? mPaperRect : QRectF();
}

int LPrintSpec::UpdateRects()
{
    // On this error the earlier rects and their flag stay as they were.
    if (!mPageFormat)
        return OMPrinterSession::kNoPageFormatError;
    const QRectF paper = mPageFormat->fullRect(QPageLayout::Point);
    const QRectF page = mPageFormat->paintRect(QPageLayout::Point);
    // A 600 by 800 sheet with margins of 20 gives a paper rect at -20, -20 and a page of 560 by
    // 760.
    mPaperRect = QRectF(-page.left(), -page.top(), paper.width(), paper.height());
    mPageRect = QRectF(0, 0, page.width(), page.height());
    mRectsAreValid = true;
    return OMPrinterSession::kNoError;
}

void LPrintSpec::SetSession(std::shared_ptr<OMPrinterSession> session)
{
    mPrintSession = std::move(session);
}

void LPrintSpec::SetPageFormat(std::shared_ptr<QPageLayout> pageFormat)
{
    mPageFormat = std::move(pageFormat);
}

void LPrintSpec::SetPaper(std::shared_ptr<OMPaper> paper)
{
    mPaper = std::move(paper);
    // A new object is made, so others sharing the old format keep theirs; the orientation goes
    // back to portrait.
    if (mPageFormat && mPaper)
        mPageFormat = std::make_shared<QPageLayout>(mPaper->MakePageLayout(QPageLayout::Portrait));
}

void LPrintSpec::SetPageRange(std::uint32_t first, std::uint32_t last, std::uint32_t copies)
{
    if (mPrintSettings)
        mPrintSettings->SetPageRange(first, last, copies);
}

void LPrintSpec::GetPageRange(std::uint32_t& first, std::uint32_t& last,
                              std::uint32_t& copies) const
{
    if (!mPrintSettings)
        return;
    first = mPrintSettings->GetFirstPage();
    last = mPrintSettings->GetLastPage();
    copies = mPrintSettings->GetCopies();
}

int LPrintSpec::GetSessionError() const
{
    return mPrintSession ? mPrintSession->GetLastError() : OMPrinterSession::kNoError;
}

void LPrintSpec::InitFromSession(std::shared_ptr<OMPrinterSession> session)
{
    if (!session)
        return;
    // Written through the pointer, so whoever shares the format sees the change.
    if (mPageFormat)
        *mPageFormat = session->ValidatePageLayout(*mPageFormat);
    if (mPrintSettings)
        mPrintSettings->Validate();
    mUsePrintRecord = false;
    if (!mPageFormat) {
        const QPageLayout layout = mPaper ? mPaper->MakePageLayout(QPageLayout::Portrait)
                                          : session->GetDefaultPageLayout();
        mPageFormat = std::make_shared<QPageLayout>(session->ValidatePageLayout(layout));
    }
    if (!mPrintSettings)
        mPrintSettings = std::make_shared<OMPrintSettings>();
    UpdateRects();
    mPrintSession = std::move(session);
}

void LPrintSpec::Validate()
{
    if (mPrintSession) {
        InitFromSession(mPrintSession);
        return;
    }
    // The session opened for this is dropped again, so the record stays without one.
    InitFromSession(std::make_shared<OMPrinterSession>());
    mPrintSession.reset();
}

void LPrintSpec::TakeCustomPaper(const QSizeF& size)
{
    const OMPaper paper(kCustomPaperID, kCustomPaperName, size, QMarginsF());
    const QPageLayout::Orientation orientation =
        mPageFormat ? mPageFormat->orientation() : QPageLayout::Portrait;
    mPageFormat = std::make_shared<QPageLayout>(paper.MakePageLayout(orientation));
    Validate();
}
