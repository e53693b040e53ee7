#pragma once

#include "OMPaper.h"
#include "OMPrintSettings.h"
#include "OMPrinterSession.h"

#include <QPageLayout>
#include <QRectF>

#include <cstdint>
#include <memory>

// The print information of a document, or the process-wide default: the
// session with the printing system, the page format, the print settings and
// the paper, each shared with whoever else holds it (a null one is not
// there), and the paper and page rects of the page format once computed.
//
// The rects are those of the page format in its orientation, in points, with
// the origin at the corner of the page (the area the printer can mark): the
// paper rect starts at minus the left and top margins, the page rect at 0, 0.
class LPrintSpec
{
public:
    LPrintSpec();
    LPrintSpec(const LPrintSpec&) = delete;
    LPrintSpec& operator=(const LPrintSpec&) = delete;
    // Lets go of the paper, the page format, the settings and the session, in
    // that order.
    ~LPrintSpec();

    bool HasSession() const { return mPrintSession != nullptr; }
    const std::shared_ptr<OMPrinterSession>& GetSession() const { return mPrintSession; }
    const std::shared_ptr<QPageLayout>& GetPageFormat() const { return mPageFormat; }
    const std::shared_ptr<OMPrintSettings>& GetPrintSettings() const { return mPrintSettings; }
    const std::shared_ptr<OMPaper>& GetPaper() const { return mPaper; }
    bool UsesPrintRecord() const { return mUsePrintRecord; }

    // The stored rect once computed, else the zero rect.
    QRectF GetPageRect() const;
    QRectF GetPaperRect() const;
    bool AreRectsValid() const { return mRectsAreValid; }
    // Computes both rects from the page format; an error code, 0 when the
    // rects were computed.
    int UpdateRects();

    void SetSession(std::shared_ptr<OMPrinterSession> session);
    void SetPageFormat(std::shared_ptr<QPageLayout> pageFormat);
    // Keeps the paper; a page format already there is replaced by one of that
    // paper.
    void SetPaper(std::shared_ptr<OMPaper> paper);
    // Only when there are print settings.
    void SetPageRange(std::uint32_t first, std::uint32_t last, std::uint32_t copies);
    void GetPageRange(std::uint32_t& first, std::uint32_t& last, std::uint32_t& copies) const;
    // The session's last error; 0 without a session.
    int GetSessionError() const;

    // Connects the record to the session: the session validates the page
    // format and the settings, those missing are made (the page format from
    // the paper when there is one, else the printer's), the rects are
    // computed and the session is kept.
    void InitFromSession(std::shared_ptr<OMPrinterSession> session);
    // Lets the session validate the page format again and computes the rects;
    // a session is opened for the purpose when there is none.
    void Validate();
    // Gives the record a page format of a paper of the size (points) without
    // margins, in the orientation of its current page format, and validates
    // it. The paper itself is not kept.
    void TakeCustomPaper(const QSizeF& size);

private:
    std::shared_ptr<OMPrinterSession> mPrintSession;
    std::shared_ptr<QPageLayout> mPageFormat;
    std::shared_ptr<OMPrintSettings> mPrintSettings;
    std::shared_ptr<OMPaper> mPaper;
    bool mUsePrintRecord = false;
    QRectF mPageRect;
    QRectF mPaperRect;
    bool mRectsAreValid = false;
};
