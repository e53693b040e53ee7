#pragma once

#include "OVPrintMgr.h"

class OVSPDocument;

// Prints a script: the print panel with the screenplay options, the
// question and scan of the Format Assistant, the check of the header and
// footer margins, then the job.
class OVScriptPrintMgr : public OVPrintMgr
{
public:
    OVScriptPrintMgr(const OVPrintSpec& spec, OVSPDocument* document);
    ~OVScriptPrintMgr() override;

    // The panel; then, when "Print Run Format Assistant" is on, the
    // question (while "Print Run Format Assistant Ask" is on) and the scan.
    // Without a Format Assistant nothing is asked or scanned.
    bool DoPrintDialog() override;
    // True when pages went out and the job ended.
    bool DoPrint() override;

private:
    bool RunPreScanQuestion();
    bool RunPrePrintCheck();

    OVSPDocument* mScriptDocument;
};
