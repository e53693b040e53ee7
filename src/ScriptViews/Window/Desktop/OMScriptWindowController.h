#pragma once

#include <QWidget>

class OMDocument;
class OMDocumentWindow;
class OMSPSplitView;
class OVSPDocument;
class QCloseEvent;
class QPushButton;

// The top-level widget of a script window: the splitter that holds the
// window's panes over a status-bar button whose title is the status
// caption. The script window builds its split view over the splitter.
class OMScriptWindowController : public QWidget
{
public:
    // The window of the document; the document may be null.
    explicit OMScriptWindowController(OMDocument* document, QWidget* parent = nullptr);
    ~OMScriptWindowController() override;

    OMScriptWindowController(const OMScriptWindowController&) = delete;
    OMScriptWindowController& operator=(const OMScriptWindowController&) = delete;

    OMSPSplitView* GetSplitView() const { return mSplitView; }
    QPushButton* GetStatusBar() const { return mStatusBar; }
    OMDocument* GetMacDocument() const { return mDocument; }
    // The document's script document; null for another kind of document.
    OVSPDocument* GetSPDocument() const;

    // The document window over this controller, told when the window
    // closes; not owned.
    void SetDocumentWindow(OMDocumentWindow* window) { mDocumentWindow = window; }
    OMDocumentWindow* GetDocumentWindow() const { return mDocumentWindow; }

protected:
    // The document window is marked closing, so that it is no longer
    // reported as the front window while it goes.
    void closeEvent(QCloseEvent* event) override;

private:
    OMDocument* mDocument;
    OMDocumentWindow* mDocumentWindow = nullptr;
    OMSPSplitView* mSplitView;
    QPushButton* mStatusBar;
};
