#pragma once

#include "OVHighlightCharactersDlg.h"

class OMHighlightCharactersDlgController;
class OMNSDocument;

// The Qt half of the Highlight Characters dialog: made for a script, it
// reports its use and makes its sheet, which takes it over.
class OMHighlightCharactersDlg : public OVHighlightCharactersDlg
{
public:
    explicit OMHighlightCharactersDlg(OVScript* script);

    // Shows the sheet on the front document window; nothing without one.
    void Show() override;
    // The sheet that owns this dialog once shown; null before.
    OMHighlightCharactersDlgController* GetController() const { return mController; }

    // Makes the dialog and shows it; answers its sheet, null when no
    // document window was there to take it.
    static OMHighlightCharactersDlgController* Open(OVScript* script);
    // The open document that holds the script; null when none does.
    static OMNSDocument* FindScriptDocument(const OVScript* script);

private:
    OMHighlightCharactersDlgController* mController = nullptr;
};
