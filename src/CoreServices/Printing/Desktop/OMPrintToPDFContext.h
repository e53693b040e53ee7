#pragma once

#include "OMPrintContext.h"
#include "OVFileSpec.h"

// A print job that writes a PDF file. Several print runs may go into one
// file: the document begins once, however often it is asked to, and a run
// begun while another is open joins it. The end of the last open run
// finishes the file and answers whether that worked: the file is moved over
// the destination only when it was written whole, and removed otherwise, so
// that the destination is never left half written. A run that never ends
// leaves the destination as it was. A finished file takes no more runs.
class OMPrintToPDFContext : public OMPrintContext
{
public:
    // A session of its own on the record, writing to the file.
    OMPrintToPDFContext(LPrintSpec* printInfo, const OVFileSpec& destination);
    ~OMPrintToPDFContext() override;

    bool BeginDocument(const std::string& jobName) override;
    bool EndDocument() override;
    bool IsPreviewOrFile() override;
    int GetOutputErrorNumber() const override { return mOutputErrorNumber; }

protected:
    std::shared_ptr<OMPrinterSession> GetJobSession() override;
    // The export that asked for the file tells the user itself, with the
    // cause kept here.
    void ReportOutputFailure(const OMPrinterSession& session) override;

private:
    std::shared_ptr<OMPrinterSession> mSession;
    bool mDocumentBegun = false;
    bool mBeginSucceeded = false;
    bool mFinished = false;
    // Runs begun and not yet ended.
    int mOpenJobs = 0;
    int mOutputErrorNumber = 0;
};
