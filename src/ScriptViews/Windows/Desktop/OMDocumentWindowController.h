#pragma once

#include <QWidget>

class OMDocumentWindow;
class QCloseEvent;
class QEvent;
class QShowEvent;

// Base of the top-level widgets of document windows. It tells the display
// manager when its window becomes or stops being the active window, remembers
// whether the window is closing or in full screen, and places a new
// document window when it first shows.
class OMDocumentWindowController : public QWidget
{
public:
    static constexpr int kDefaultFrameLeft = 2;
    static constexpr int kDefaultFrameWidth = 636;
    // Kept free at the top of the screen, as for a menu bar.
    static constexpr int kMenuBarHeight = 22;
    // How far down and right of the front document window a new one opens.
    static constexpr int kCascadeStep = 24;
    // The room left for the window manager's frame around a window while
    // no shown window tells its real size.
    static constexpr int kFrameAllowanceTop = 32;
    static constexpr int kFrameAllowanceSide = 4;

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

    // Marks a new window, to be placed when it first shows: as tall as the
    // screen's free area with room for the frame the window manager adds,
    // wide enough for its page at its zoom where the area allows (else the
    // page is zoomed down to the width it gets), and where the window
    // manager puts it, or a cascade step down and right of the front
    // document window when one shows. Any position set before is dropped.
    void PlaceWhenShownAsNew();
    bool IsToBePlacedAsNew() const { return mPlaceAsNew; }

protected:
    // The width the window lacks to show the whole width of its page; 0
    // when it shows it or shows no page.
    virtual int WidthMissingForPage() const { return 0; }
    // Zooms the page down until its width fits the window as it stands.
    virtual void ZoomPageToFit() {}
    // Places a window marked new, before it reaches the screen. Any window
    // is fitted as it first shows, and again once the window manager has
    // framed it: into the screen's free area with the window manager's
    // frame round it, and wide enough for the page where the area allows.
    void showEvent(QShowEvent* event) override;
    // Becoming the active window posts "document window activated" with the
    // document window as sender; losing it posts "document window
    // deactivated". Entering and leaving full screen set the flag.
    void changeEvent(QEvent* event) override;
    // A close that goes ahead marks the controller and its document window
    // closing, for good.
    void closeEvent(QCloseEvent* event) override;
    // The first exposure after the first show: the window manager's frame
    // round the window is known from then on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkClosing();
    void PlaceAsNew();
    void FitToScreen();
    void FitWhenFramed();

    bool mPlaceAsNew = false;
    bool mShownOnce = false;
    bool mFitWhenFramed = false;
    OMDocumentWindow* mDocumentWindow = nullptr;
    bool mClosing = false;
    bool mPresentingFullScreen = false;
};
