#pragma once

#include <QWidget>

class OMDocumentWindow;
class QCloseEvent;
class QEvent;

// Base of the top-level widgets of document windows. It tells the display
// manager when its window becomes or stops being the active window, remembers
// whether the window is closing or in full screen, and can put the window in
// the default frame of a new document window.
class OMDocumentWindowController : public QWidget
{
public:
    static constexpr int kDefaultFrameLeft = 2;
    static constexpr int kDefaultFrameWidth = 636;
    // Kept free at the top of the screen, as for a menu bar.
    static constexpr int kMenuBarHeight = 22;

    explicit OMDocumentWindowController(QWidget* parent = nullptr);
    ~OMDocumentWindowController() override;

    OMDocumentWindowController(const OMDocumentWindowController&) = delete;
    OMDocumentWindowController& operator=(const OMDocumentWindowController&) = delete;

    // The document window shown by this controller; null until the window
    // sets itself (and after it goes). Not owned.
    OMDocumentWindow* GetMacDocumentWindow() const { return mDocumentWindow; }
    void SetDocumentWindow(OMDocumentWindow* window) { mDocumentWindow = window; }

    // False until the window starts closing; true from then on.
    bool IsClosing() const { return mClosing; }
    // Marks the window closing, then closes it.
    void Close();

    bool IsFullScreen() const { return mPresentingFullScreen; }
    void SetPresentingFullScreen(bool fullScreen) { mPresentingFullScreen = fullScreen; }

    // The primary screen less the menu bar's strip at its top, at the left
    // edge, 636 wide.
    void SetToDefaultFrame();

protected:
    // Becoming the active window posts "document window activated" with the
    // document window as sender; losing it posts "document window
    // deactivated". Entering and leaving full screen set the flag.
    void changeEvent(QEvent* event) override;
    // A close that goes ahead marks the controller and its document window
    // closing, for good.
    void closeEvent(QCloseEvent* event) override;

private:
    void MarkClosing();

    OMDocumentWindow* mDocumentWindow = nullptr;
    bool mClosing = false;
    bool mPresentingFullScreen = false;
};
