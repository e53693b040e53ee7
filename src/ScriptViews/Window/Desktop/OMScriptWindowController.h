#pragma once

#include "OMQuireWindowController.h"

#include <string>

class OMDocument;
class OMSPSplitView;
class OVSPDocument;
class QCloseEvent;
class QEvent;
class QPushButton;

// The top-level widget of a script window: the splitter that holds the
// window's panes over a status-bar button whose title is the status
// caption. The script window builds its split view over the splitter.
// While the window is the active one the caption follows the keyboard
// eight times a second: what Tab and Return do at the caret, the element
// shortcuts while Command is held, the macro shortcuts of the held
// modifiers while Option is held without Control.
class OMScriptWindowController : public OMQuireWindowController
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
    // The debug caption, then the shortcut captions, for the modifiers
    // held; a caption of fewer than two characters says nothing.
    std::string BuildDebugCaption(Qt::KeyboardModifiers modifiers) const;
    std::string BuildStatusAreaCaption(Qt::KeyboardModifiers modifiers) const;
    // The status-area caption, else the caret hint; set only on a change.
    void UpdateShortcutTitle(Qt::KeyboardModifiers modifiers);
    // Updates the caption once the events now being handled are done.
    void ScheduleShortcutTitle();
    // The document's script document; null for another kind of document.
    OVSPDocument* GetSPDocument() const;

    // Show/Hide Toolbar (toggleToolbarShown:): reported as "ShowHide
    // Toolbar", then the window's toolbar shows or hides.
    static constexpr const char* kToggleToolbarAction = "toggleToolbarShown:";
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;

    // The document window over this controller; not owned.
    OMDocumentWindow* GetDocumentWindow() const { return GetMacDocumentWindow(); }

protected:
    // What the widest text pane lacks to show its page's whole width at its
    // zoom: the page and the margin left of it, as much again on the right.
    int WidthMissingForPage() const override;
    // The largest zoom step below actual size at which the page's width
    // fits the text panes, else the smallest step.
    void ZoomPageToFit() override;
    // The completion pop-up closes, and (in the base) the window is marked
    // closing, so that it is no longer reported as the front window while
    // it goes.
    void closeEvent(QCloseEvent* event) override;
    // The base's activation notices; then, when the window stops being the
    // active one, the completion pop-up of the active script pane completes
    // (or, without a text, closes).
    void changeEvent(QEvent* event) override;
    // Every key and click of the program, whichever window takes it: the
    // caption may change with the modifiers held or the caret moved.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OMSPSplitView* mSplitView;
    QPushButton* mStatusBar;
    bool mShortcutTitlePending = false;
};
