#pragma once

#include "OMPrintSettings.h"

#include <QPageLayout>
#include <QPrinterInfo>

#include <functional>
#include <memory>
#include <string>

class OMPdfDevice;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QBuffer;
class StFileReplacement;

// A connection to the printing system for one print record: the printer
// (the system's default one, when there is one), where the output goes, and
// the document being printed with its painter. Output to a file is PDF,
// written to a temporary file beside the target and moved over it only when
// the document ends cleanly; so is the file the print dialog's "Print to
// File" names on the printer. Painter coordinates are points, from the
// sheet's top-left corner.
class OMPrinterSession
{
public:
    static constexpr int kPrinterDestination = 1;
    static constexpr int kFileDestination = 2;
    static constexpr int kPreviewDestination = 4;

    static constexpr int kNoError = 0;
    // There is no printer to print on.
    static constexpr int kNoPrinterError = -1;
    // The output could not be opened, written or finished.
    static constexpr int kOutputError = -2;
    // A document was begun twice, or ended or drawn without being begun.
    static constexpr int kDocumentStateError = -3;
    // The page format is missing.
    static constexpr int kNoPageFormatError = -4;

    // Where the session's printer comes from; a null printer means that none
    // is configured. Empty: the system's default printer.
    using PrinterSource = std::function<QPrinterInfo()>;
    static void SetPrinterSource(PrinterSource source);
    // Whether PDF files are written by the program's own writer (true, the
    // default) or by Qt's, whose files are larger and slower to make: for
    // comparing the two.
    static void SetOwnPdfWriter(bool own);

    OMPrinterSession();
    OMPrinterSession(const OMPrinterSession&) = delete;
    OMPrinterSession& operator=(const OMPrinterSession&) = delete;
    // A document still open is abandoned.
    ~OMPrinterSession();

    // True when a printer is configured.
    bool HasPrinter() const { return mHasPrinter; }
    // The printer, for the print dialog. Without a configured printer it is
    // a PDF printer, made when first needed: making it asks the printing
    // system for its printers again.
    QPrinter& GetPrinter();

    // The printer's own page format, in points; US Letter without margins
    // when there is no printer.
    QPageLayout GetDefaultPageLayout() const { return mDefaultPageLayout; }
    // The page format as the printer can print it: its margins grow to what
    // the printer cannot mark. In points.
    QPageLayout ValidatePageLayout(const QPageLayout& layout);

    // Sends the output to a PDF file at the path (native bytes).
    void SetFileDestination(const std::string& path);
    int GetDestination() const;
    const std::string& GetFilePath() const { return mFilePath; }

    // Opens the output and the painter; false, with the reason in
    // GetLastError, when either fails.
    bool BeginDocument(const OMPrintSettings& settings, const QPageLayout& layout);
    // Finishes the output; false when that fails, and a file output then
    // leaves the target as it was.
    bool EndDocument();
    // Drops the document: a printer job is cancelled, a file output is
    // removed and the target stays as it was.
    void AbandonDocument();
    bool IsDocumentOpen() const { return mDocumentOpen; }
    // The first page begins with the document; each later one starts a new
    // sheet in the layout. Every page starts with a fresh coordinate system.
    void BeginPage(const QPageLayout& layout);
    void EndPage();
    // The document's painter; null outside a document.
    QPainter* GetPainter();

    int GetLastError() const { return mLastError; }
    // The file the last document was to be written to (native bytes); empty
    // for a printer.
    const std::string& GetOutputPath() const { return mOutputPath; }
    // Whether that file was there when the document began, and the system's
    // error number of its failed write (0 when none is known).
    bool GetOutputExisted() const { return mOutputExisted; }
    int GetOutputErrorNumber() const { return mOutputErrorNumber; }

private:
    void CloseOutput();

    // Null until needed when no printer is configured.
    std::unique_ptr<QPrinter> mPrinter;
    bool mHasPrinter = false;
    QPageLayout mDefaultPageLayout;
    std::string mFilePath;
    std::string mOutputPath;
    bool mOutputExisted = false;
    int mOutputErrorNumber = 0;
    int mLastError = kNoError;

    // The document being printed.
    bool mDocumentOpen = false;
    int mPagesBegun = 0;
    // A PDF file is made in memory and replaces its target whole at the
    // end, through the file replacement made at the start.
    std::unique_ptr<StFileReplacement> mReplacement;
    std::unique_ptr<QBuffer> mPdfBytes;
    std::unique_ptr<QPdfWriter> mPdfWriter;
    std::unique_ptr<OMPdfDevice> mPdfDevice;
    // A printer or Qt's PDF writer; null for the program's own PDF.
    QPagedPaintDevice* mDevice = nullptr;
    std::unique_ptr<QPainter> mPainter;
};
