#pragma once

#include "OVDisplayMgr.h"
#include "OVObserver.h"

class OMDocument;
class OMDocumentWindow;
class OMSplitView;

// The display manager on Qt. It follows "document window activated",
// "document window deactivated" and "document closed" and posts "Active
// Document Changed" each time the front window changes. A window whose
// controller is closing is never reported.
class OMDisplayMgr : public OVDisplayMgr, public OVObserver
{
public:
    OMDisplayMgr() = default;
    // Takes back its registrations.
    ~OMDisplayMgr() override;

    // Installs the manager once, also as the source the text drawing asks
    // for the active pane's draw-prep manager; a second call does nothing.
    static void Install();
    // Removes both.
    static void Remove();

    OVDisplayPane* GetFrontDisplayPane() override;
    OVTextDisplay* GetFrontTextPane() override;
    OVQuireDocument* GetFrontDocument() override;
    OVSplitView* GetFrontSplitView() override;
    bool IsFrontScriptWindow() override;
    void StartObserving(OVNotificationCenter& centre) override;
    void Notify(const OVNotification& notification) override;

    // The split view of the front script window, or null.
    OMSplitView* GetFrontMacSplitView();

    // The installed manager, or null.
    static OMDisplayMgr* GetInstance();
    // The front document window: null without one, or while it is closing.
    static OMDocumentWindow* GetFrontDocumentWindow();
    // Its document, under the same conditions.
    static OMDocument* GetFrontMacDocument();

private:
    // The front window, whatever its state; null once it is gone.
    OMDocumentWindow* GetWindow() const;
    void SetFrontWindow(OMDocumentWindow* window);

    OMDocumentWindow* mFrontWindow = nullptr;
    // The front window's document as a sender, taken when the window came
    // to the front: while the document is destroyed its window no longer
    // reaches it.
    const void* mFrontDocument = nullptr;
};
