#include "OMPrinterSession.h"

#include "OMPdfDevice.h"
#include "OMStringConversion.h"
#include "OVException.h"
#include "OVSaveFailure.h"
#include "StFileReplacement.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// One device unit is one point, whatever the output.
constexpr int kPointsPerInch = 72;

OMPrinterSession::PrinterSource& Source()
{
    static OMPrinterSession::PrinterSource source;
    return source;
}

bool gOwnPdfWriter = true;

// Qt's PDF writer compresses every page through two fresh buffers of
// 10 MiB. Past glibc's default thresholds each page's free gives that memory
// back to the system and the next page maps it again, which costs more than
// drawing the page; the heap keeps it instead. Untouched, it is never
// resident.
void KeepPageBuffersInHeap()
{
#ifdef __GLIBC__
    static const bool kept = [] {
        constexpr int kMiB = 1024 * 1024;
        mallopt(M_MMAP_THRESHOLD, 32 * kMiB);
        mallopt(M_TRIM_THRESHOLD, 64 * kMiB);
        return true;
    }();
    static_cast<void>(kept);
#endif
}

QPageLayout InPoints(QPageLayout layout)
{
    layout.setUnits(QPageLayout::Point);
    return layout;
}

// The whole sheet, in points.
QSizeF PointSize(const QPageLayout& layout)
{
    return layout.fullRect(QPageLayout::Point).size();
}

// The painter starts at the sheet's corner: the margins only tell the
// layout code where the printer cannot mark.
QPageLayout FullSheet(const QPageLayout& layout)
{
    return QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(), QPageLayout::Point);
}

} // namespace

void OMPrinterSession::SetPrinterSource(PrinterSource source)
{
    Source() = std::move(source);
}

void OMPrinterSession::SetOwnPdfWriter(bool own)
{
    gOwnPdfWriter = own;
}

OMPrinterSession::OMPrinterSession()
{
    const QPrinterInfo info = Source() ? Source()() : QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        mPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    mHasPrinter =
        mPrinter && mPrinter->outputFormat() == QPrinter::NativeFormat && mPrinter->isValid();
    if (mHasPrinter)
        mDefaultPageLayout = InPoints(mPrinter->pageLayout());
    else
        mDefaultPageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Point);
}

OMPrinterSession::~OMPrinterSession()
{
    AbandonDocument();
}

QPrinter& OMPrinterSession::GetPrinter()
{
    if (!mPrinter) {
        // Qt's printer looks for a default printer once more and takes the
        // native output if one has come; the session prints to PDF all the
        // same, as it found none.
        mPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        mPrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    return *mPrinter;
}

QPageLayout OMPrinterSession::ValidatePageLayout(const QPageLayout& layout)
{
    if (!mHasPrinter || mDocumentOpen)
        return InPoints(layout);
    if (!mPrinter->setPageLayout(layout))
        return InPoints(layout);
    return InPoints(mPrinter->pageLayout());
}

void OMPrinterSession::SetFileDestination(const std::string& path)
{
    mFilePath = path;
}

int OMPrinterSession::GetDestination() const
{
    if (!mFilePath.empty())
        return kFileDestination;
    // A PDF printer not made yet has no file to print to.
    if (mPrinter && mPrinter->outputFormat() == QPrinter::PdfFormat &&
        !mPrinter->outputFileName().isEmpty())
        return kFileDestination;
    return kPrinterDestination;
}

bool OMPrinterSession::BeginDocument(const OMPrintSettings& settings, const QPageLayout& layout)
{
    if (mDocumentOpen) {
        mLastError = kDocumentStateError;
        return false;
    }
    const QString jobName = StdStringToQString(settings.GetJobName());
    // The print dialog's "Print to File" names a PDF file on the printer;
    // Qt would write it in place, so it goes the file road too.
    std::string filePath = mFilePath;
    if (filePath.empty() && mPrinter && mPrinter->outputFormat() == QPrinter::PdfFormat &&
        !mPrinter->outputFileName().isEmpty())
        filePath = QStringToNativePath(mPrinter->outputFileName());
    mOutputPath = filePath;
    mOutputExisted = IsFileAtPath(filePath);
    mOutputErrorNumber = 0;
    if (!filePath.empty()) {
        // A folder or a file that refuses the output refuses it now.
        try {
            mReplacement = std::make_unique<StFileReplacement>(filePath);
        } catch (const OVException&) {
            mOutputErrorNumber = SaveErrorOf(std::current_exception());
            mLastError = kOutputError;
            return false;
        }
        if (gOwnPdfWriter) {
            mPdfDevice = std::make_unique<OMPdfDevice>(PointSize(layout));
            mPdfDevice->SetTitle(jobName);
            mPdfDevice->SetCreator(QStringLiteral("Orvane"));
        } else {
            KeepPageBuffersInHeap();
            mPdfBytes = std::make_unique<QBuffer>();
            mPdfBytes->open(QIODevice::WriteOnly);
            mPdfWriter = std::make_unique<QPdfWriter>(mPdfBytes.get());
            mPdfWriter->setResolution(kPointsPerInch);
            mPdfWriter->setTitle(jobName);
            mPdfWriter->setCreator(QStringLiteral("Orvane"));
            mPdfWriter->setPageLayout(FullSheet(layout));
            mDevice = mPdfWriter.get();
        }
    } else {
        // Without a printer, or a file the print dialog chose, there is
        // nowhere for the output to go.
        if (!mPrinter || mPrinter->outputFormat() != QPrinter::NativeFormat) {
            mLastError = kNoPrinterError;
            return false;
        }
        mPrinter->setDocName(jobName);
        mPrinter->setCopyCount(
            static_cast<int>(std::min<std::uint32_t>(settings.GetCopies(), 999)));
        mPrinter->setFullPage(true);
        mPrinter->setResolution(kPointsPerInch);
        mPrinter->setPageLayout(layout);
        mDevice = mPrinter.get();
    }
    mPainter = std::make_unique<QPainter>();
    QPaintDevice* device = mPdfDevice ? static_cast<QPaintDevice*>(mPdfDevice.get()) : mDevice;
    if (!mPainter->begin(device)) {
        CloseOutput();
        mLastError = kOutputError;
        return false;
    }
    mDocumentOpen = true;
    mPagesBegun = 0;
    mLastError = kNoError;
    return true;
}

void OMPrinterSession::BeginPage(const QPageLayout& layout)
{
    if (!mDocumentOpen) {
        mLastError = kDocumentStateError;
        return;
    }
    if (mPagesBegun > 0 && mPdfDevice) {
        mPdfDevice->NewPage(PointSize(layout));
    } else if (mPagesBegun > 0) {
        if (mPdfWriter)
            mDevice->setPageLayout(FullSheet(layout));
        else
            mDevice->setPageLayout(layout);
        mDevice->newPage();
    }
    ++mPagesBegun;
    mPainter->resetTransform();
}

void OMPrinterSession::EndPage() {}

QPainter* OMPrinterSession::GetPainter()
{
    return mDocumentOpen ? mPainter.get() : nullptr;
}

bool OMPrinterSession::EndDocument()
{
    if (!mDocumentOpen) {
        mLastError = kDocumentStateError;
        return false;
    }
    mDocumentOpen = false;
    bool ended = mPainter->end();
    if (mReplacement) {
        // Qt's writer finishes the file as the painter ends.
        mPdfWriter.reset();
        if (ended) {
            try {
                mReplacement->Write(mPdfDevice ? mPdfDevice->Finish()
                                               : mPdfBytes->data().toStdString());
                mReplacement->Commit();
            } catch (const OVException&) {
                mOutputErrorNumber = SaveErrorOf(std::current_exception());
                ended = false;
            }
        }
    }
    CloseOutput();
    mLastError = ended ? kNoError : kOutputError;
    return ended;
}

void OMPrinterSession::AbandonDocument()
{
    if (!mDocumentOpen)
        return;
    mDocumentOpen = false;
    if (!mReplacement && mPrinter)
        mPrinter->abort();
    if (mPainter->isActive())
        mPainter->end();
    CloseOutput();
}

void OMPrinterSession::CloseOutput()
{
    mPainter.reset();
    mPdfWriter.reset();
    mPdfDevice.reset();
    // Without a commit the temporary file goes, and the target stays.
    mReplacement.reset();
    mPdfBytes.reset();
    mDevice = nullptr;
    mPagesBegun = 0;
}
