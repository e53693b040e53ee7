#pragma once

#include "OVPrintSession.h"
#include "OVPrintSpec.h"

class OVDocument;

// Runs a print dialog and then prints. Subclasses say what the dialog is and
// what printing means for their document; this class only keeps the order.
class OVPrintMgr
{
public:
    // Copies the print record, opens a print session for it and keeps the
    // document, which it does not own.
    OVPrintMgr(const OVPrintSpec& spec, OVDocument* document);
    OVPrintMgr(const OVPrintMgr&) = delete;
    OVPrintMgr& operator=(const OVPrintMgr&) = delete;
    // Ends the session, then lets the print record go.
    virtual ~OVPrintMgr();

    // The dialog, and printing only when the dialog answered true; the last
    // answer.
    bool Print();

    OVPrintSpec GetPrintSpec() const { return mPrintSpec; }
    void SetPrintSpec(const OVPrintSpec& spec) { mPrintSpec = spec; }
    OVDocument* GetDocument() const { return mDocument; }

    // True when printing is to go ahead.
    virtual bool DoPrintDialog() = 0;
    // True when the document printed.
    virtual bool DoPrint() = 0;

protected:
    OVPrintSession& GetPrintSession() { return mPrintSession; }

private:
    OVPrintSpec mPrintSpec;
    OVPrintSession mPrintSession;
    OVDocument* mDocument;
};
