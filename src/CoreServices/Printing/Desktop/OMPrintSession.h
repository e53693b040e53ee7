#pragma once

#include "OVPrintSessionImp.h"
#include "StPrintSession.h"

#include <functional>

class QPrintDialog;

// The print session of a print record: opened when made, let go (and
// cleared from the record) when destroyed. Its print dialog shows the
// record's paper and pages and takes back what the user chose.
class OMPrintSession : public OVPrintSessionImp, public StPrintSession
{
public:
    explicit OMPrintSession(LPrintSpec* printInfo);
    ~OMPrintSession() override;

    bool RunPrintDialog() override;
    // The same dialog on the session the record holds, given to the
    // accessories (extra option tabs) before it runs; false when the record
    // has no session. finished learns the answer after the record took the
    // user's choices, while the dialog and its tabs still stand.
    static bool RunPrintDialogOn(LPrintSpec* printInfo,
                                 const std::function<void(QPrintDialog& dialog)>& addAccessories,
                                 const std::function<void(bool confirmed)>& finished);

    // Runs a prepared print dialog and answers whether the user confirmed.
    // Empty: the dialog runs modally. Tests answer without a window.
    using DialogRunner = std::function<bool(QPrintDialog& dialog)>;
    static void SetDialogRunner(DialogRunner runner);
};
