#pragma once

#include "OVPrintContextImp.h"

#include <memory>

class LPrintSpec;
class OMPrinterSession;

// A print job on a print record's session, without dialogs. The pages are
// drawn in points from the sheet's corner; the page origin tells where the
// printable page begins. A document begun here and never ended is abandoned
// when the context goes.
class OMPrintContext : public OVPrintContextImp
{
public:
    // Over the record, which the caller keeps alive.
    explicit OMPrintContext(LPrintSpec* printInfo);
    ~OMPrintContext() override;

    // The job takes the name without its extension.
    bool BeginDocument(const std::string& jobName) override;
    bool EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    // Over the page being printed: bounds of the paper in its orientation.
    OVGraphics GetGraphics() override;
    // The default paper rect.
    OVGenericRect<int> GetPaperSize() override;
    OVGenericRect<int> GetPaperRectangle() override;
    // The left and top margins of the record's page format.
    OVGenericPoint<int> GetPageOrigin() override;
    // Makes the rect the default paper, and gives the record a paper of its
    // size without margins, in the current orientation.
    void SetPaperRect(const OVGenericRect<int>& rect) override;
    bool IsPreviewOrFile() override;

    LPrintSpec* GetPrintInfo() const { return mPrintInfo; }

protected:
    // The session a new document is begun on.
    virtual std::shared_ptr<OMPrinterSession> GetJobSession();
    // Drops a document begun here and not yet ended.
    void AbandonDocument();
    // Tells the user that the session's file could not be written, when
    // that is why the document failed: the writer must not take the file
    // for printed.
    virtual void ReportOutputFailure(const OMPrinterSession& session);

private:
    LPrintSpec* mPrintInfo;
    // The session of the document being printed, null when none.
    std::shared_ptr<OMPrinterSession> mDocumentSession;
};
