#pragma once

#include <memory>

class OMRevisionDialogController;
class OMSPDocument;
class OVRevisionsDialog;

// One showing of the revisions window on a script's window: it owns the
// dialog's logic (a working copy of the script's revision sets) and its
// window, window-modal on the script's window. It goes when the window
// closes; OK has by then handed the working copy to the script.
class OMRevisionsSheet
{
public:
    // Opens the window on the document's window; null, and nothing shown,
    // when that window is not visible.
    static OMRevisionsSheet* Open(OMSPDocument& document);

    virtual ~OMRevisionsSheet();

    OMRevisionsSheet(const OMRevisionsSheet&) = delete;
    OMRevisionsSheet& operator=(const OMRevisionsSheet&) = delete;

    OVRevisionsDialog& GetDialog() const { return *mDialog; }
    OMSPDocument& GetDocument() const { return mDocument; }
    OMRevisionDialogController* GetController() const { return mController; }

    // The window is going; it no longer belongs to the sheet.
    void DetachController() { mController = nullptr; }
    // The window closed: after OK the script is marked changed and redrawn.
    void Closed(bool accepted);

private:
    explicit OMRevisionsSheet(OMSPDocument& document);

    std::shared_ptr<OVRevisionsDialog> mDialog;
    OMSPDocument& mDocument;
    OMRevisionDialogController* mController = nullptr;
};
