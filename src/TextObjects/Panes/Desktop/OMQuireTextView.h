#pragma once

#include "OMCommandValidator.h"
#include "OMRedrawnView.h"
#include "OMResponder.h"
#include "OVGenericRange.h"
#include "OVMouseEvent.h"
#include "OVPaintSurface.h"

#include <QWidget>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class OMQuireCaretView;
class OVColor;
class OVTextPaneCommandHandler;
class QAction;
class OMQuireTextPP;
class OVCaretHider;
class QMimeData;
class QTimer;
class OMDirectViewSurface;
class OVClickCounter;
class OVTextInterface;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QPixmap;

// The editing view of one pane of a text. It owns the pane's
// OMQuireTextPP and its paint surface: the view's paint event draws the text
// straight onto the view, then the ruler guide over it. What the engine draws
// between paint events lands nowhere; the view paints its bounds again. Typed text reaches the pane
// as Mac OS Roman bytes, one character key each; the editing keys come as
// named keys, with the Mac modifier flags when a modifier is down.
//
// As the first link of its window's chain the view answers the Format menu,
// the Edit menu's clipboard items, the colour and highlighter menus and the
// toolbar's style and alignment segments, each through a text-pane command
// handler made for the one action or validation
// (OMQuireTextViewCommands.cpp).
class OMQuireTextView : public QWidget,
                        public OMRedrawnView,
                        public OMResponder,
                        public OMCommandValidator
{
public:
    // The modifier flags the pane reads from keys that come with modifiers.
    static constexpr unsigned kShiftFlag = 1u << 17;
    static constexpr unsigned kControlFlag = 1u << 18;
    static constexpr unsigned kOptionFlag = 1u << 19;
    static constexpr unsigned kCommandFlag = 1u << 20;
    // The only flag of the first four function keys taken without
    // modifiers.
    static constexpr unsigned kFunctionKeyFlag = 1u << 23;

    // What shows the view's context menu at a point of its window; the
    // views subsystem installs it. Without one a context click only focuses
    // the view.
    using ContextMenuProvider =
        std::function<void(OMQuireTextView& view, const QPoint& windowPoint)>;
    static void SetContextMenuProvider(ContextMenuProvider provider);

    // Whether Dual Dialogue (5009) may run in the view: the views subsystem
    // installs the answer, which knows scripts. Without one it is disabled.
    using DualDialogueValidator = std::function<bool(OMQuireTextView& view)>;
    static void SetDualDialogueValidator(DualDialogueValidator validator);
    // What Use Selection for Find hands the selection's view to; the find
    // window installs it. Without one the item does nothing.
    using FindSelectionHandler = std::function<void(OMQuireTextView& view)>;
    static void SetFindSelectionHandler(FindSelectionHandler handler);
    // Asks for a colour, starting from the current one; false when the
    // user cancels. The colour panel unless tests install another.
    using ColorPicker = std::function<bool(const OVColor& current, OVColor& picked)>;
    static void SetColorPicker(ColorPicker picker);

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

    // The view's surface, made afresh when the view's size changed since the
    // last one.
    OVPaintSurface GetPaintSurface();
    // Whether the view has the keyboard focus of its window.
    bool IsFirstResponder() const;

    // The drawing focus: a view takes it while the engine draws for it.
    // Taking it fails while the view is hidden. Giving it back from the
    // outermost lock asks for a repaint of what was drawn meanwhile, so that
    // it shows.
    bool LockFocusIfCanDraw();
    void UnlockFocus();
    // The view that holds the drawing focus now, or null.
    static OMQuireTextView* FocusView();

    // The text it shows scrolled from `from` to `to`: the pixels shown move
    // by dy and only the strip that uncovers is painted, when the view shows
    // the text at `from` and can move them. Answers whether it did; the
    // pane's next scroll position, if it is `to`, then repaints nothing.
    bool MoveShownPixels(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to, int dy);
    // The rows from top to bottom move down or up by dy, what lies below
    // them in their way covered; only the strip they uncover is painted.
    // Answers whether it did.
    bool MoveShownRows(int top, int bottom, int dy);
    // Whether the pixels were moved to show the text scrolled to the point,
    // since the pane last took its scroll position; forgets the move.
    bool TakePixelsMovedTo(const OVGenericPoint<int>& point);

    // The whole view is drawn again from the text at the next paint.
    void SetNeedsDisplay();
    void InvalidateArea(const QRect& rect) override;

    // Hands typed text to the pane: converted to Mac OS Roman (characters
    // without a form there become "?"), fed byte by byte between caret
    // states 3 and 6. Answers whether a key was handled.
    bool InsertText(const std::string& utf8);

    // The key roads of the Mac view. A macro key: Option, or Option and
    // Shift, with a digit (or a US shifted digit, which counts as its digit)
    // goes to the pane as that digit with those modifiers.
    bool PerformMacro(const QKeyEvent& event);
    // A key equivalent: with Command, Option or Shift, any key but a
    // navigation key goes to the pane as its character with those
    // modifiers; without them only F1 to F4 do. Answers whether the pane
    // took it.
    bool PerformKeyEquivalent(const QKeyEvent& event);
    // Arrows, Forward Delete, Home, End, Page Up, Page Down and Clear.
    static bool IsNavigationKey(int qtKey);

    // The caret's rectangle is where an input method puts its window.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // ---- Dragging the selection and dropping text ----

    // The private flavour of a dragged selection: one scrap of the text,
    // as a binary stream writes it. Beside it a drag carries the selected
    // text in UTF-8, each paragraph's case applied.
    static constexpr const char* kScrapDragType = "application/x-orvane-scrap.quire";
    // Auto-scrolling while the selection is dragged out of the view or a
    // drag left it: a step every 50 ms, within 15 points above or below.
    static constexpr int kAutoScrollMs = 50;
    static constexpr int kAutoScrollBand = 15;

    // The data of a drag of the current selection, which becomes the
    // dragged selection; the view is the drag's source until DragEnded.
    QMimeData* MakeDragData();
    // The drag this view started is over: after a move the pane takes the
    // text's selection and scroll position, else the view the focus.
    void DragEnded(Qt::DropAction action);
    bool IsDragging() const { return mIsDrag; }
    const OVGenericRange<int>& GetDragSelection() const { return mDragSelection; }
    OMQuireCaretView& GetCaretView() { return *mCaretView; }
    bool IsAutoScrolling() const;
    bool IsDragSelectScrolling() const;

    // The clicks of the last press counted together: 2 for a double click.
    int GetClickCount() const;
    // Whether the event belongs to the press last counted as a click (Qt's
    // double-click event that follows the second press).
    bool IsCountedPress(const QMouseEvent& event) const;

    // Asks the installed provider for the context menu at the window point.
    void ShowContextMenu(const QPoint& windowPoint);

    // What follows the pane's scroll position (the view's controller).
    void SetScrollHandler(std::function<void()> handler);
    // Tells the scroll handler, if there is one.
    void DidScroll();

    // The mouse cursor disappears over the view until the mouse moves.
    void HideCursorUntilMouseMoves();

    // ---- Commands (OMQuireTextViewCommands.cpp) ----

    bool RespondsToAction(const std::string& action) const override;
    // A menu item's action activates the pane first (window to the front,
    // the view the focus).
    bool PerformAction(const std::string& action, QAction* item) override;
    bool UpdateCommand(OVCommandUIObject& command) override;
    // Window to the front, the view its focus.
    void ActivatePane();
    // The colour becomes the current highlighter colour (announced before
    // the text changes), then the selection's background.
    void SetHighlightColor(const OVColor& color);
    void SetTextColor(const OVColor& color);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The drawn area widened to the view's width.
    QRect DrawnBand(const QRect& drawn) const;
    // Moves the view's pixels in the area by dy; what the engine drew and
    // the caret's picture are painted where they stood and where they land.
    void MovePixels(const QRect& area, int dy);
    // The one action of a command, by its name.
    bool RunCommandAction(const std::string& action, QAction* item);
    // After a formatting change: the engine's drawing flushed to the view.
    void ForceRedrawChanges();
    void SetStyleFromTag(int tag);
    void PickColorFor(bool background);

    // The view claims a key before the menus' shortcuts when the pane takes
    // it as a macro or a key equivalent.
    bool TakeShortcutOverride(QKeyEvent& event);
    // What the input context does with a key no equivalent took: an editing
    // action, or typed text.
    bool FeedKey(const QKeyEvent& event);
    // Pushes this pane's scroll position into the shared text, announcing a
    // switch when another pane of the text has the focus.
    void SyncToDisplay();
    void PressMouse(QMouseEvent& event);
    // A press on the selection waits: a drag from it drags the text, a
    // release places the caret as a plain click.
    bool PressStartsDrag(const QMouseEvent& event);
    void StartDrag();
    QPixmap PrepareDragImage();
    // The view whose drag the event carries, or null.
    static OMQuireTextView* DragSourceOf(const QDropEvent& event);
    // The view whose drag runs and the data it gave the drag.
    static OMQuireTextView*& DragSourceView();
    static const QMimeData*& DragSourceData();
    Qt::DropAction OperationFor(const QDropEvent& event) const;
    int DropOffsetAt(const QPoint& point);
    bool CanDropHere(int offset) const;
    QRect CaretRectAt(int offset) const;
    void UpdateCaretPositionForDrag(const QPoint& point);
    // The drop is taken: false when the drag offers nothing this view reads.
    bool ReceiveDrop(const QMimeData& data, int offset, bool sameDocument);
    void ReceivePlainText(const QMimeData& data, int offset, bool sameDocument);
    void DraggingEnded();
    void RemoveDropCaret();
    void StartAutoScroll();
    void StopAutoScroll();
    void AutoScrollStep();
    void StartDragSelectScroll(const QMouseEvent& event);
    void StopDragSelectScroll();
    void DragSelectStep();
    OMDirectViewSurface* Surface();

    std::unique_ptr<OMQuireTextPP> mPane;
    std::unique_ptr<OVClickCounter> mClickCounter;
    OVPaintSurface mSurface;
    OMDirectViewSurface* mSurfaceImp = nullptr;
    // Set while the paint event draws the text.
    bool mPainting = false;
    // Where a move of the pixels left the text shown, for the pane to take.
    std::optional<OVGenericPoint<int>> mPixelsMovedTo;
    bool mCursorHidden = false;
    std::function<void()> mScrollHandler;
    // The key the last shortcut override was asked about, and whether the
    // pane took it then; its key press that follows is not fed again.
    struct OverriddenKey
    {
        int mKey = 0;
        Qt::KeyboardModifiers mModifiers;
        bool mTaken = false;
    };
    std::optional<OverriddenKey> mOverridden;

    std::unique_ptr<OMQuireCaretView> mCaretView;
    std::unique_ptr<OVCaretHider> mCursorHider;
    // A drag of the selection this view started runs.
    bool mIsDrag = false;
    // The drag over the view comes from this view.
    bool mIsLocal = false;
    bool mMouseDownInView = false;
    OVGenericRange<int> mDragSelection{INT_MAX, 0};
    // The press on the selection that waits to become a drag or a click.
    std::unique_ptr<QMouseEvent> mPendingDragPress;
    // The last mouse position of a drag-selection, and the event the
    // drag-selection auto-scroll repeats.
    QPoint mLastMousePoint;
    // The window system's time of the last press counted as a click: the
    // double-click event that follows a press carries the same time.
    bool mHasCountedPress = false;
    quint64 mCountedPressTime = 0;
    OVMouseEvent mDragEvent;
    QTimer* mDragSelectTimer = nullptr;
    QTimer* mAutoScrollTimer = nullptr;
};
