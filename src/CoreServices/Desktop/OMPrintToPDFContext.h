#pragma once

#include "OMPrintContext.h"
#include "OVFileSpec.h"

// A print job that writes a PDF file. Several print runs may go into one
// file: the document begins once, however often it is asked to, and ending
// it only marks a run complete. The file is finished when the context goes:
// moved over the destination when every run that began was ended, removed
// otherwise, so that the destination is never left half written.
class OMPrintToPDFContext : public OMPrintContext
{
public:
    // A session of its own on the record, writing to the file.
    OMPrintToPDFContext(LPrintSpec* printInfo, const OVFileSpec& destination);
    ~OMPrintToPDFContext() override;

    bool BeginDocument(const std::string& jobName) override;
    bool EndDocument() override;
    bool IsPreviewOrFile() override;

protected:
    std::shared_ptr<OMPrinterSession> GetJobSession() override;

private:
    std::shared_ptr<OMPrinterSession> mSession;
    bool mDocumentBegun = false;
    bool mBeginSucceeded = false;
    bool mEndRequested = false;
    // Runs begun and not yet ended.
    int mOpenJobs = 0;
};
