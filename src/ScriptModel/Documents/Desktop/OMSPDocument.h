#pragma once

#include "OMQuireDocument.h"
#include "OVSPDocument.h"
#include "OVSplitViewStateHolder.h"

#include <memory>

class OMSPWindow;
class OMTitlePageWindow;

// The desktop half of a script document: it makes the script document and
// its window, keeps the title-page window once opened, answers the file
// type of a secure script and hands the window's pane layout to the script
// document.
class OMSPDocument : public OMQuireDocument, public OVSplitViewStateHolder
{
public:
    // A script of its own without a window (a script compared against).
    OMSPDocument();
    // Bound to the host: a new script with its window, set up, observing
    // its text, its scene list built.
    explicit OMSPDocument(OMDocumentHost* host);
    // Lets go of the spell manager and the title-page window first.
    ~OMSPDocument() override;

    // The active text pane of the window draws itself again.
    void RefreshActivePane() override;
    // Posts "document is being saved" before anything is written, then
    // saves and backs up as every text document does.
    int SaveSafely(const OVFileSpec& target) override;
    // 7 for a secure script, else 5.
    int GetFileTypeCode() override;
    OVSPDocument* GetQuireDocument() const override;

    // The window's layout; the all-zero one without a window.
    OVSplitViewState GetSplitViewState() override;
    // The window applies the layout; nothing without a window.
    void ApplySplitViewState(const OVSplitViewState& state) override;

    // The window as a script window, or null.
    OMSPWindow* GetSPWindow() const;

    // Shows the title-page window, made on first use.
    void OpenTitlePage();
    // Lets the title-page window go (when it closes).
    void ResetTitlePage();
    OMTitlePageWindow* GetTitlePageWindow() const { return mTitlePage.get(); }

    static constexpr int kScriptFileType = 5;
    static constexpr int kSecureScriptFileType = 7;

private:
    std::shared_ptr<OMTitlePageWindow> mTitlePage;
};
