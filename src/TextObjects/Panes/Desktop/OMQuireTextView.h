#pragma once

#include "OMBufferedView.h"
#include "OVPaintSurface.h"

#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class OMQuireTextPP;
class OMTextViewSurface;
class OVClickCounter;
class OVTextInterface;

// The editing view of one pane of a text. It owns the pane's
// OMQuireTextPP and a back buffer as its paint surface: the engine draws into
// the buffer, the view asks for a repaint, and its paint event copies the
// buffer before drawing the ruler guide over it. Typed text reaches the pane
// as Mac OS Roman bytes, one character key each; the editing keys come as
// named keys, with the Mac modifier flags when a modifier is down.
class OMQuireTextView : public QWidget, public OMBufferedView
{
public:
    // The modifier flags the pane reads from keys that come with modifiers.
    static constexpr unsigned kShiftFlag = 1u << 17;
    static constexpr unsigned kControlFlag = 1u << 18;
    static constexpr unsigned kOptionFlag = 1u << 19;
    static constexpr unsigned kCommandFlag = 1u << 20;

    // What shows the view's context menu at a point of its window; the
    // views subsystem installs it. Without one a context click only focuses
    // the view.
    using ContextMenuProvider =
        std::function<void(OMQuireTextView& view, const QPoint& windowPoint)>;
    static void SetContextMenuProvider(ContextMenuProvider provider);

    // Makes the pane of a view; a kind of text with a pane of its own (the
    // script's, which keeps its display mode) gives its maker.
    using PaneMaker = std::function<std::unique_ptr<OMQuireTextPP>(OMQuireTextView& view)>;

    explicit OMQuireTextView(QWidget* parent = nullptr);
    // The view owns the pane the maker makes for it; an empty maker or an
    // empty answer gives the plain pane.
    explicit OMQuireTextView(const PaneMaker& makePane, QWidget* parent = nullptr);
    ~OMQuireTextView() override;

    OMQuireTextView(const OMQuireTextView&) = delete;
    OMQuireTextView& operator=(const OMQuireTextView&) = delete;

    OMQuireTextPP& GetDisplayPane() { return *mPane; }

    // Shows the text in this view's pane and lets the pane follow it; an
    // empty pointer unplugs the pane.
    void SetText(const std::weak_ptr<OVTextInterface>& text);

    // The view's surface: its back buffer, made afresh when the view's size
    // changed since the last one.
    OVPaintSurface GetPaintSurface();
    // Whether the view has the keyboard focus of its window.
    bool IsFirstResponder() const;

    // The drawing focus: a view takes it while the engine draws into its
    // buffer. Taking it fails while the view is hidden. Giving it back from
    // the outermost lock asks for a repaint, so that what was drawn shows.
    bool LockFocusIfCanDraw();
    void UnlockFocus();
    // The view that holds the drawing focus now, or null.
    static OMQuireTextView* FocusView();

    // The whole view is drawn again from the text at the next paint.
    void SetNeedsDisplay();
    void InvalidateBuffer(const QRect& rect) override;

    // Hands typed text to the pane: converted to Mac OS Roman (characters
    // without a form there become "?"), fed byte by byte between caret
    // states 3 and 6. Answers whether a key was handled.
    bool InsertText(const std::string& utf8);

    // Asks the installed provider for the context menu at the window point.
    void ShowContextMenu(const QPoint& windowPoint);

    // What follows the pane's scroll position (the view's controller).
    void SetScrollHandler(std::function<void()> handler);
    // Tells the scroll handler, if there is one.
    void DidScroll();

    // The mouse cursor disappears over the view until the mouse moves.
    void HideCursorUntilMouseMoves();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FeedKey(const QKeyEvent& event);
    void PressMouse(QMouseEvent& event);
    OMTextViewSurface* Surface();

    std::unique_ptr<OMQuireTextPP> mPane;
    std::unique_ptr<OVClickCounter> mClickCounter;
    OVPaintSurface mSurface;
    OMTextViewSurface* mSurfaceImp = nullptr;
    // Areas of the buffer that must be drawn from the text again.
    QRegion mStale;
    // Set while the paint event draws the text into the buffer.
    bool mPainting = false;
    bool mCursorHidden = false;
    std::function<void()> mScrollHandler;
};
