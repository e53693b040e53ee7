#pragma once

#include "OMDocumentWindowController.h"

class OMDocument;
class OMSPSplitView;
class OVSPDocument;
class QCloseEvent;
class QEvent;
class QPushButton;

// The top-level widget of a script window: the splitter that holds the
// window's panes over a status-bar button whose title is the status
// caption. The script window builds its split view over the splitter.
class OMScriptWindowController : public OMDocumentWindowController
{
public:
    // The window of the document; the document may be null.
    explicit OMScriptWindowController(OMDocument* document, QWidget* parent = nullptr);
    ~OMScriptWindowController() override;

    OMScriptWindowController(const OMScriptWindowController&) = delete;
    OMScriptWindowController& operator=(const OMScriptWindowController&) = delete;

    OMSPSplitView* GetSplitView() const { return mSplitView; }
    // Where the divider may stand: each pane keeps at least the window's
    // minimum height, whichever way the window is split.
    int ConstrainDividerPosition(int position) const;
    QPushButton* GetStatusBar() const { return mStatusBar; }
    OMDocument* GetMacDocument() const { return mDocument; }
    // The document's script document; null for another kind of document.
    OVSPDocument* GetSPDocument() const;

    // The document window over this controller; not owned.
    OMDocumentWindow* GetDocumentWindow() const { return GetMacDocumentWindow(); }

protected:
    // The completion pop-up closes, and (in the base) the window is marked
    // closing, so that it is no longer reported as the front window while
    // it goes.
    void closeEvent(QCloseEvent* event) override;
    // The base's activation notices; then, when the window stops being the
    // active one, the completion pop-up of the active script pane completes
    // (or, without a text, closes).
    void changeEvent(QEvent* event) override;

private:
    OMDocument* mDocument;
    OMSPSplitView* mSplitView;
    QPushButton* mStatusBar;
};
