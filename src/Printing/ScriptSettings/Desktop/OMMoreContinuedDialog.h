#pragma once

#include "OVMoreContinuedDialog.h"

// The MORE and CONT'D dialog on this platform: Run shows the options window
// over the window of the document that shows the script, modal; without
// such a document nothing is shown.
class OMMoreContinuedDialog : public OVMoreContinuedDialog
{
public:
    explicit OMMoreContinuedDialog(OVScript& script);
    ~OMMoreContinuedDialog() override;

    void Run() override;
};
