#include "OMQuireTextView.h"

#include "OMCaretWakingEvent.h"
#include "OMClipboard.h"
#include "OMDirectViewSurface.h"
#include "OMKeyTranslator.h"
#include "OMModifierKeys.h"
#include "OMMouseTranslator.h"
#include "OMQuireCaretView.h"
#include "OMQuireTextPP.h"
#include "OMTextViewKeyBindings.h"
#include "OMViewFocusLocker.h"
#include "OVCaretHider.h"
#include "OVClickCounter.h"
#include "OVDisplayPane.h"
#include "OVDocumentRangeSpec.h"
#include "OVEvent.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVIStream.h"
#include "OVKeyMap.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVQuireScrapBase.h"
#include "OVQuireScrapText.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVRectObject.h"
#include "OVRegion.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "OVTickClock.h"
#include "PaneNotifications.h"
#include "QuireFailureFrame.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Views holding the drawing focus, the current one last.
std::vector<OMQuireTextView*>& FocusStack()
{
    static std::vector<OMQuireTextView*> sStack;
    return sStack;
}

OMQuireTextView::ContextMenuProvider& Provider()
{
    static OMQuireTextView::ContextMenuProvider sProvider;
    return sProvider;
}

unsigned ModifierFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (modifiers.testFlag(kShiftModifier))
        flags |= OMQuireTextView::kShiftFlag;
    if (modifiers.testFlag(kControlModifier))
        flags |= OMQuireTextView::kControlFlag;
    if (modifiers.testFlag(kOptionModifier))
        flags |= OMQuireTextView::kOptionFlag;
    if (modifiers.testFlag(kCommandModifier))
        flags |= OMQuireTextView::kCommandFlag;
    return flags;
}

// The modifiers the Mac's key equivalents and macros read.
constexpr Qt::KeyboardModifiers kEquivalentModifiers =
    kShiftModifier | kOptionModifier | kCommandModifier;

// The engine's scroll verb of one line; its sign gives the direction.
constexpr int kOneUnitTowardEnd = -1;

constexpr const char* kSwitchDocumentPaneNotification = "Switch Document Pane";

} // namespace

void OMQuireTextView::SetContextMenuProvider(ContextMenuProvider provider)
{
    Provider() = std::move(provider);
}

OMQuireTextView::OMQuireTextView(QWidget* parent) : OMQuireTextView(PaneMaker(), parent) {}

OMQuireTextView::OMQuireTextView(const PaneMaker& makePane, QWidget* parent)
    : QWidget(parent), mClickCounter(std::make_unique<OVClickCounter>()),
      mCaretView(std::make_unique<OMQuireCaretView>())
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button reach the marks beside paragraphs.
    setMouseTracking(true);
    if (makePane)
        mPane = makePane(*this);
    if (!mPane)
        mPane = std::make_unique<OMQuireTextPP>(this);
}

OMQuireTextView::~OMQuireTextView()
{
    StopAutoScroll();
    StopDragSelectScroll();
    if (DragSourceView() == this)
        DragSourceView() = nullptr;
    mCursorHider.reset();
    mCaretView.reset();
    // The pane goes first: it leaves the text while the view still answers.
    mPane.reset();
    std::vector<OMQuireTextView*>& stack = FocusStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    if (mSurfaceImp)
        mSurfaceImp->Detach();
}

void OMQuireTextView::SetText(const std::weak_ptr<OVTextInterface>& text)
{
    // A view without a live text takes no drops.
    setAcceptDrops(!text.expired());
    mPane->Plug(text);
    if (!text.expired())
        mPane->StartObserving();
    SetNeedsDisplay();
}

OMDirectViewSurface* OMQuireTextView::Surface()
{
    if (!mSurfaceImp || mSurfaceImp->GetBounds() != OVGenericRect<int>(0, 0, width(), height())) {
        // The new size keeps the place shown: a surface at the text's top
        // would scroll the text there once bound (a pane halved by a split).
        const OVGenericPoint<int> origin =
            mSurfaceImp ? mSurfaceImp->GetOrigin() : OVGenericPoint<int>();
        mSurfaceImp = new OMDirectViewSurface(this);
        mSurfaceImp->SetOrigin(origin);
        mSurface = OVPaintSurface(mSurfaceImp);
    }
    return mSurfaceImp;
}

OVPaintSurface OMQuireTextView::GetPaintSurface()
{
    Surface();
    return mSurface;
}

bool OMQuireTextView::IsFirstResponder() const
{
    return window()->focusWidget() == this;
}

bool OMQuireTextView::LockFocusIfCanDraw()
{
    if (!isVisible())
        return false;
    FocusStack().push_back(this);
    return true;
}

void OMQuireTextView::UnlockFocus()
{
    std::vector<OMQuireTextView*>& stack = FocusStack();
    if (stack.empty() || stack.back() != this)
        return;
    stack.pop_back();
    if (!mPainting && mSurfaceImp && std::find(stack.begin(), stack.end(), this) == stack.end()) {
        const QRect drawn = DrawnBand(mSurfaceImp->TakeDrawnArea());
        if (!drawn.isEmpty())
            update(drawn);
    }
}

OMQuireTextView* OMQuireTextView::FocusView()
{
    const std::vector<OMQuireTextView*>& stack = FocusStack();
    return stack.empty() ? nullptr : stack.back();
}

// What the engine drew across the view's width: a line drawn shorter than
// it stood leaves the end of its old text to paint over.
QRect OMQuireTextView::DrawnBand(const QRect& drawn) const
{
    return drawn.isEmpty() ? drawn : QRect(0, drawn.y(), width(), drawn.height());
}

bool OMQuireTextView::MoveShownPixels(const OVGenericPoint<int>& from,
                                      const OVGenericPoint<int>& to, int dy)
{
    mPixelsMovedTo.reset();
    if (mPainting || !isVisible() || !mSurfaceImp || dy == 0 || std::abs(dy) >= height() ||
        mPane->GetScrollPosition() != from)
        return false;
    MovePixels(rect(), dy);
    mPixelsMovedTo = to;
    return true;
}

bool OMQuireTextView::MoveShownRows(int top, int bottom, int dy)
{
    const QRect band = QRect(0, top, width(), bottom - top) & rect();
    if (mPainting || !isVisible() || !mSurfaceImp || dy == 0 || band.isEmpty() ||
        band != QRect(0, top, width(), bottom - top) || !rect().contains(band.translated(0, dy)))
        return false;
    MovePixels(band | band.translated(0, dy), dy);
    return true;
}

void OMQuireTextView::MovePixels(const QRect& area, int dy)
{
    // What the engine drew before the move stands where the text stood:
    // asked for now, it moves with the pixels (and is asked for where it
    // lands as well, whatever the window system does with a pending
    // repaint). The caret is a child drawn over the view: where it stood
    // and where its picture lands are painted again.
    QRegion stale(DrawnBand(mSurfaceImp->TakeDrawnArea()));
    if (mCaretView->parentWidget() == this && mCaretView->isVisible())
        stale += mCaretView->geometry();
    if (!stale.isEmpty())
        update(stale);
    scroll(0, dy, area);
    if (!stale.isEmpty())
        update(stale.translated(0, dy));
}

bool OMQuireTextView::TakePixelsMovedTo(const OVGenericPoint<int>& point)
{
    return std::exchange(mPixelsMovedTo, std::nullopt) == point;
}

void OMQuireTextView::SetNeedsDisplay()
{
    InvalidateArea(rect());
}

void OMQuireTextView::InvalidateArea(const QRect& area)
{
    // While the paint event draws the text, what the drawing invalidates is
    // drawn already.
    if (mPainting)
        return;
    update(area);
}

bool OMQuireTextView::InsertText(const std::string& utf8)
{
    const std::string roman = OVMacRoman::FromUtf8(utf8);
    if (roman.empty())
        return false;
    bool handled = false;
    mPane->SetCursorState(3);
    for (const char byte : roman)
        handled |=
            mPane->KeyDown(OVKey(static_cast<unsigned char>(byte), OVKeyMap::kCharacterKeyId));
    mPane->SetCursorState(6);
    return handled;
}

void OMQuireTextView::ShowContextMenu(const QPoint& windowPoint)
{
    if (Provider())
        Provider()(*this, windowPoint);
}

void OMQuireTextView::SetScrollHandler(std::function<void()> handler)
{
    mScrollHandler = std::move(handler);
}

void OMQuireTextView::DidScroll()
{
    if (mScrollHandler)
        mScrollHandler();
}

void OMQuireTextView::HideCursorUntilMouseMoves()
{
    if (mCursorHidden)
        return;
    mCursorHidden = true;
    setCursor(Qt::BlankCursor);
    setMouseTracking(true);
}

bool OMQuireTextView::event(QEvent* event)
{
    if (mPane && WakesTheCaret(*event))
        mPane->WakeCaret();
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TakeShortcutOverride(*key)) {
            key->accept();
            return true;
        }
        return QWidget::event(event);
    }
    // Tab and Shift-Tab edit the text instead of moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

bool OMQuireTextView::TakeShortcutOverride(QKeyEvent& event)
{
    OVEvent::SetKeyUp(false);
    const bool taken = PerformMacro(event) || PerformKeyEquivalent(event);
    mOverridden = OverriddenKey{event.key(), event.modifiers(), taken};
    return taken;
}

bool OMQuireTextView::IsNavigationKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Clear:
        return true;
    default:
        return false;
    }
}

bool OMQuireTextView::PerformMacro(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & kEquivalentModifiers;
    if (held != kOptionModifier && held != (kOptionModifier | kShiftModifier))
        return false;
    // AltGr types its text; it is no Option key.
    if (event.modifiers().testFlag(Qt::GroupSwitchModifier))
        return false;
    const int qtKey = event.key();
    int digit = -1;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        digit = qtKey - Qt::Key_0;
    } else {
        // The shifted digits of a US keyboard stand for their digits.
        static constexpr struct
        {
            int mQtKey;
            int mDigit;
        } kShiftedDigits[] = {
            {Qt::Key_Exclam, 1},     {Qt::Key_At, 2},       {Qt::Key_NumberSign, 3},
            {Qt::Key_Dollar, 4},     {Qt::Key_Percent, 5},  {Qt::Key_AsciiCircum, 6},
            {Qt::Key_Ampersand, 7},  {Qt::Key_Asterisk, 8}, {Qt::Key_ParenLeft, 9},
            {Qt::Key_ParenRight, 0},
        };
        for (const auto& shifted : kShiftedDigits)
            if (shifted.mQtKey == qtKey)
                digit = shifted.mDigit;
    }
    if (digit < 0)
        return false;
    OVKey key(std::string(1, static_cast<char>('0' + digit)));
    key.SetPlatformKeyCode(OVKey::kCommandKeyCode);
    return mPane->KeyDownWithModifiers(key, ModifierFlags(held));
}

bool OMQuireTextView::PerformKeyEquivalent(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & kEquivalentModifiers;
    // Key equivalents come with Command, as the Mac's menus take them; the
    // macros send Option keys here themselves.
    if (held.testFlag(kCommandModifier)) {
        if (IsNavigationKey(event.key()))
            return false;
        const int character = OMKeyTranslator::Translate(event).mCharacter;
        OVKey key(std::string(1, static_cast<char>(character)));
        key.SetPlatformKeyCode(OVKey::kCommandKeyCode);
        return mPane->KeyDownWithModifiers(key, ModifierFlags(held));
    }
    if (held != Qt::NoModifier)
        return false;
    static constexpr int kFirstFourFunctionKeys[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3,
                                                     Qt::Key_F4};
    for (int i = 0; i < 4; ++i)
        if (event.key() == kFirstFourFunctionKeys[i])
            return mPane->KeyDownWithModifiers(OVKey(OVKey::kFirstFunctionKey + i),
                                               kFunctionKeyFlag);
    return false;
}

void OMQuireTextView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<OverriddenKey> overridden = std::exchange(mOverridden, std::nullopt);
    const bool asked = overridden && overridden->mKey == event->key() &&
                       overridden->mModifiers == event->modifiers();
    if (asked && overridden->mTaken) {
        event->accept();
        return;
    }
    OVEvent::SetKeyUp(false);
    if (!asked && (PerformMacro(*event) || PerformKeyEquivalent(*event))) {
        event->accept();
        return;
    }
    if (FeedKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void OMQuireTextView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        OVEvent::SetKeyUp(true);
    QWidget::keyReleaseEvent(event);
}

bool OMQuireTextView::FeedKey(const QKeyEvent& event)
{
    if (const std::optional<OMTextViewKeyAction> action =
            FindTextViewKeyAction(event.key(), event.modifiers())) {
        OVKey key(action->mKeyId);
        if (action->mPlatformKeyCode >= 0)
            key.SetPlatformKeyCode(action->mPlatformKeyCode);
        if (action->mFlags == 0)
            mPane->KeyDown(key);
        else
            mPane->KeyDownWithModifiers(key, action->mFlags);
        if (action->mRedraw)
            SetNeedsDisplay();
        // An editing action is over once it ran, key held or not.
        OVEvent::SetKeyUp(true);
        return true;
    }
    // Command, Control and Option keys type nothing; AltGr does.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (kCommandModifier | kControlModifier))
        return false;
    if (modifiers.testFlag(kOptionModifier) && !modifiers.testFlag(Qt::GroupSwitchModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7F)
        return false;
    InsertText(text.toStdString());
    return true;
}

void OMQuireTextView::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text types; what the input method composes stays in
    // its own window.
    if (!event->commitString().isEmpty())
        InsertText(event->commitString().toStdString());
    event->accept();
}

QVariant OMQuireTextView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) {
        const OVQuireText* text = mPane->GetQuireText();
        if (!text)
            return QRect();
        const OVGenericRect<int> caret =
            text->GetCharRect(OVTextPosition(text->GetSelection().mStart));
        return QRect(caret.mX, caret.mY, std::max(caret.mWidth, 1), caret.mHeight);
    }
    if (query == Qt::ImEnabled)
        return true;
    return QWidget::inputMethodQuery(query);
}

void OMQuireTextView::SyncToDisplay()
{
    OVQuireText* text = mPane->GetQuireText();
    if (!text)
        return;
    const OVGenericPoint<int> mine = mPane->GetScrollPosition();
    if (mine == text->GetScrollPosition())
        return;
    if (!IsFirstResponder())
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->Post(kSwitchDocumentPaneNotification,
                         static_cast<const void*>(static_cast<OVDisplayPane*>(mPane.get())));
    text->SetScrollPosition(mine);
}

void OMQuireTextView::wheelEvent(QWheelEvent* event)
{
    if (!mPane->HasText()) {
        event->ignore();
        return;
    }
    SyncToDisplay();
    mPane->SyncScrollPosition();
    const QPoint pixels = event->pixelDelta();
    if (!pixels.isNull()) {
        // A trackpad's precise deltas scroll by themselves.
        mPane->ScrollBy(pixels.x(), pixels.y());
        mPane->SyncScrollPosition();
    } else {
        // A wheel notch scrolls one line, whatever its size.
        const QPoint notches = event->angleDelta();
        OMViewFocusLocker locker(this);
        if (notches.x() != 0)
            mPane->ScrollAlongAxis(notches.x() < 0 ? kOneUnitTowardEnd : -kOneUnitTowardEnd, false);
        if (notches.y() != 0)
            mPane->ScrollAlongAxis(notches.y() < 0 ? kOneUnitTowardEnd : -kOneUnitTowardEnd, true);
    }
    event->accept();
}

void OMQuireTextView::PressMouse(QMouseEvent& event)
{
    const QPoint where = event.position().toPoint();
    // Counted by the press's own time (milliseconds from the window system):
    // a program slow to take events must not split a double click.
    const OVTicks pressed =
        static_cast<OVTicks>(event.timestamp()) * (OVTickClock::kTicksPerSecond / 1000);
    mClickCounter->RegisterClick({where.x(), where.y()}, pressed);
    mHasCountedPress = true;
    mCountedPressTime = event.timestamp();
    const OVMouseEvent mouse = OMMouseTranslator::MakeMouseEvent(event, mClickCounter->GetCount());
    const QPoint inWindow = mapTo(window(), where);
    mPane->MouseDown(mouse, {inWindow.x(), inWindow.y()});
    event.accept();
}

void OMQuireTextView::mousePressEvent(QMouseEvent* event)
{
    mMouseDownInView = true;
    mLastMousePoint = event->position().toPoint();
    mPane->SyncSelection();
    if (PressStartsDrag(*event)) {
        event->accept();
        return;
    }
    PressMouse(*event);
}

bool OMQuireTextView::PressStartsDrag(const QMouseEvent& event)
{
    OVQuireText* text = mPane->GetQuireText();
    if (!text || event.button() != Qt::LeftButton || OMMouseTranslator::IsContextClick(event))
        return false;
    const OVGenericRange<int> selection = text->GetSelection();
    if (selection.mStart >= selection.mEnd)
        return false;
    const std::unique_ptr<OVRegion> region = text->GetSelectionRegion();
    if (!region || !region->GetRegionArray())
        return false;
    const QPointF at = event.position();
    bool inside = false;
    for (const OVRectObject& object : region->GetRegionArray()->GetObjects()) {
        const OVRegionRect& r = object.GetRect();
        if (at.x() >= r.mX && at.x() < r.mX + r.mWidth && at.y() >= r.mY &&
            at.y() < r.mY + r.mHeight)
            inside = true;
    }
    if (!inside)
        return false;
    mPendingDragPress.reset(event.clone());
    return true;
}

void OMQuireTextView::leaveEvent(QEvent* event)
{
    if (OVQuireText* text = mPane->GetQuireText())
        text->EndParagraphMarkTracking();
    QWidget::leaveEvent(event);
}

bool OMQuireTextView::IsCountedPress(const QMouseEvent& event) const
{
    return mHasCountedPress && event.timestamp() == mCountedPressTime;
}

int OMQuireTextView::GetClickCount() const
{
    return mClickCounter->GetCount();
}

void OMQuireTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press, then this event for that same press: it is
    // not a click of its own (counted, it made every double click a triple).
    // Alone, as from a press held back for a drag, it is the second press.
    if (IsCountedPress(*event)) {
        event->accept();
        return;
    }
    PressMouse(*event);
}

void OMQuireTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (mCursorHidden) {
        mCursorHidden = false;
        setCursor(mIsDrag ? Qt::ArrowCursor : Qt::IBeamCursor);
    }
    if (event->buttons() == Qt::NoButton) {
        // The marks beside paragraphs light up under the mouse.
        if (OVQuireText* text = mPane->GetQuireText()) {
            const QPoint at = event->position().toPoint();
            text->TrackParagraphMarks({at.x(), at.y()});
        }
        return;
    }
    const QPoint point = event->position().toPoint();
    mLastMousePoint = point;
    if (mPendingDragPress) {
        const QPoint pressed = mPendingDragPress->position().toPoint();
        if ((point - pressed).manhattanLength() >= QApplication::startDragDistance()) {
            mPendingDragPress.reset();
            StartDrag();
        }
        event->accept();
        return;
    }
    if (!mMouseDownInView)
        return;
    // Held above or below the view, the selection keeps growing and the
    // text scrolling.
    if (point.y() >= height() || point.y() <= 0) {
        OVQuireText* text = mPane->GetQuireText();
        if (text && !IsDragSelectScrolling()) {
            const std::unique_ptr<OVRegion> visible = text->GetVisibleSelectionRegion();
            const OVGenericRange<int> selection = text->GetSelection();
            const OVGenericRect<int> bounds = visible ? visible->GetBounds() : OVGenericRect<int>();
            if (bounds.mWidth > 0 && bounds.mHeight > 0 && selection.mStart < selection.mEnd)
                StartDragSelectScroll(*event);
        }
        if (!mPane->HasText())
            StopDragSelectScroll();
    }
    mPane->MouseDragged(OMMouseTranslator::MakeMouseEvent(*event, mClickCounter->GetCount()));
    event->accept();
}

void OMQuireTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mPendingDragPress) {
        // No drag came: the press was a plain click on the selection.
        const std::unique_ptr<QMouseEvent> press = std::move(mPendingDragPress);
        PressMouse(*press);
    }
    if (IsDragSelectScrolling()) {
        StopDragSelectScroll();
        mPane->OVTextDisplay::MouseUp(mDragEvent);
    }
    mMouseDownInView = false;
    mPane->MouseUp(OMMouseTranslator::MakeMouseEvent(*event, mClickCounter->GetCount()));
    event->accept();
}

void OMQuireTextView::StartDragSelectScroll(const QMouseEvent& event)
{
    mDragEvent = OMMouseTranslator::MakeMouseEvent(event, mClickCounter->GetCount());
    if (mDragSelectTimer)
        return;
    mDragSelectTimer = new QTimer(this);
    QObject::connect(mDragSelectTimer, &QTimer::timeout, this, [this] { DragSelectStep(); });
    mDragSelectTimer->start(kAutoScrollMs);
}

void OMQuireTextView::StopDragSelectScroll()
{
    delete mDragSelectTimer;
    mDragSelectTimer = nullptr;
}

bool OMQuireTextView::IsDragSelectScrolling() const
{
    return mDragSelectTimer != nullptr;
}

void OMQuireTextView::DragSelectStep()
{
    QPoint point = mLastMousePoint;
    if (point.y() <= 0)
        point.setY(-1);
    mDragEvent.SetLocation({point.x(), point.y()});
    mPane->OVTextDisplay::MouseDragged(mDragEvent);
    mPane->SyncScrollPosition();
}

// ---- Drag source ----

OMQuireTextView*& OMQuireTextView::DragSourceView()
{
    static OMQuireTextView* sSource = nullptr;
    return sSource;
}

const QMimeData*& OMQuireTextView::DragSourceData()
{
    static const QMimeData* sData = nullptr;
    return sData;
}

QMimeData* OMQuireTextView::MakeDragData()
{
    auto* data = new QMimeData;
    OVQuireText* text = mPane->GetQuireText();
    if (!text)
        return data;
    mDragSelection = text->GetSelection();
    const OVRangeSpec range(mDragSelection);
    {
        const std::unique_ptr<OVQuireScrapText> scrap = text->CopyToNewScrap(range);
        OVMemObject bytes(256, 256);
        {
            OVOStream stream(bytes);
            stream.WriteObject(*scrap);
        }
        data->setData(QString::fromLatin1(kScrapDragType),
                      QByteArray(bytes.GetData(), bytes.GetLength()));
    }
    const std::string plain = text->GetText(range, true, true);
    data->setText(OMClipboard::ExportText(plain));
    mIsDrag = true;
    DragSourceView() = this;
    DragSourceData() = data;
    return data;
}

void OMQuireTextView::StartDrag()
{
    OVQuireText* text = mPane->GetQuireText();
    if (!text)
        return;
    mIsLocal = true;
    setCursor(Qt::ArrowCursor);
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeDragData());
    drag->setPixmap(PrepareDragImage());
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    DragEnded(action);
}

QPixmap OMQuireTextView::PrepareDragImage()
{
    OVQuireText* text = mPane->GetQuireText();
    QPixmap image(size());
    image.fill(Qt::transparent);
    if (!text)
        return image;
    QImage view;
    if (GetPaintSurface().GetView()) {
        // The view's picture, drawn afresh from the text.
        view = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        view.fill(Qt::white);
        render(&view);
    }
    const std::unique_ptr<OVRegion> region = text->GetSelectionRegion();
    QPainter painter(&image);
    painter.setOpacity(0.4);
    if (region && region->GetRegionArray())
        for (const OVRectObject& object : region->GetRegionArray()->GetObjects()) {
            const OVRegionRect& r = object.GetRect();
            const QRect area(static_cast<int>(r.mX), static_cast<int>(r.mY),
                             static_cast<int>(r.mWidth), static_cast<int>(r.mHeight));
            painter.drawImage(area.topLeft(), view.copy(area));
        }
    return image;
}

void OMQuireTextView::DragEnded(Qt::DropAction action)
{
    mIsDrag = false;
    if (DragSourceView() == this) {
        DragSourceView() = nullptr;
        DragSourceData() = nullptr;
    }
    setCursor(Qt::IBeamCursor);
    OVQuireText* text = mPane->GetQuireText();
    if (action == Qt::MoveAction && text) {
        mPane->OVTextDisplay::SetSelection(OVRangeSpec(text->GetSelection()), false);
        mPane->SetScrollPosition(text->GetScrollPosition());
        SetNeedsDisplay();
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

// ---- Drop target ----

OMQuireTextView* OMQuireTextView::DragSourceOf(const QDropEvent& event)
{
    if (DragSourceData() != nullptr && event.mimeData() == DragSourceData())
        return DragSourceView();
    return qobject_cast<QDrag*>(event.source()) ? nullptr
                                                : dynamic_cast<OMQuireTextView*>(event.source());
}

Qt::DropAction OMQuireTextView::OperationFor(const QDropEvent& event) const
{
    const QMimeData* data = event.mimeData();
    if (!data || (!data->hasFormat(QString::fromLatin1(kScrapDragType)) && !data->hasText()))
        return Qt::IgnoreAction;
    // The two panes of one window count as one document.
    const OMQuireTextView* source = DragSourceOf(event);
    return source && source->window() == window() ? Qt::MoveAction : Qt::CopyAction;
}

int OMQuireTextView::DropOffsetAt(const QPoint& point)
{
    OVQuireText* text = mPane->GetQuireText();
    return text ? text->GetOffsetAtViewPoint({point.x(), point.y()}) : 0;
}

bool OMQuireTextView::CanDropHere(int offset) const
{
    const OVQuireText* text = mPane->GetQuireText();
    if (!text || !mIsLocal)
        return true;
    const OVGenericRange<int> selection = text->GetSelection();
    return offset < selection.mStart || offset > selection.mEnd;
}

QRect OMQuireTextView::CaretRectAt(int offset) const
{
    const OVQuireText* text = mPane->GetQuireText();
    if (!text)
        return {};
    const OVGenericRect<int> character = text->GetCharRect(OVTextPosition(offset));
    const std::int32_t scale = text->GetScale();
    const int fontSize = text->GetFontDesc(OVRangeSpec(offset, offset)).GetSize();
    const int width = 2 * scale / 1000;
    const int height = fontSize * scale / 1000;
    const int bottom = character.mY + character.mHeight;
    return QRect(character.mX, bottom - height, width, height);
}

void OMQuireTextView::UpdateCaretPositionForDrag(const QPoint& point)
{
    if (mCaretView->parentWidget() != this)
        mCaretView->setParent(this);
    const int offset = DropOffsetAt(point);
    if (CanDropHere(offset)) {
        mCaretView->setGeometry(CaretRectAt(offset));
        mCaretView->raise();
        mCaretView->SetDisplayMode(OMQuireCaretView::kShown);
    } else {
        mCaretView->SetDisplayMode(OMQuireCaretView::kHidden);
    }
}

void OMQuireTextView::dragEnterEvent(QDragEnterEvent* event)
{
    OVQuireText* text = mPane->GetQuireText();
    if (!text) {
        event->ignore();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    SyncToDisplay();
    StopAutoScroll();
    mCursorHider = std::make_unique<OVCaretHider>(*text);
    const Qt::DropAction action = OperationFor(*event);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void OMQuireTextView::dragMoveEvent(QDragMoveEvent* event)
{
    mIsLocal = DragSourceOf(*event) == this;
    const QPoint point = event->position().toPoint();
    UpdateCaretPositionForDrag(point);
    const Qt::DropAction action = OperationFor(*event);
    if (action == Qt::IgnoreAction || !CanDropHere(DropOffsetAt(point))) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void OMQuireTextView::dragLeaveEvent(QDragLeaveEvent* event)
{
    clearFocus();
    mCursorHider.reset();
    StartAutoScroll();
    RemoveDropCaret();
    event->accept();
}

void OMQuireTextView::dropEvent(QDropEvent* event)
{
    const QPoint point = event->position().toPoint();
    OMQuireTextView* source = DragSourceOf(*event);
    mIsLocal = source == this;
    const Qt::DropAction action = OperationFor(*event);
    const int offset = DropOffsetAt(point);
    bool taken = false;
    if (action != Qt::IgnoreAction && CanDropHere(offset) && event->mimeData()) {
        const bool sameDocument = action == Qt::MoveAction;
        // A drag from the other pane of the window moves that pane's
        // selection.
        if (sameDocument && source && source != this)
            mDragSelection = source->mDragSelection;
        taken = ReceiveDrop(*event->mimeData(), offset, sameDocument);
    }
    if (taken) {
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
    DraggingEnded();
    SetNeedsDisplay();
}

bool OMQuireTextView::ReceiveDrop(const QMimeData& data, int offset, bool sameDocument)
{
    OVQuireText* text = mPane->GetQuireText();
    if (!text)
        return false;
    setCursor(Qt::IBeamCursor);
    const QString scrapType = QString::fromLatin1(kScrapDragType);
    if (data.hasFormat(scrapType)) {
        const QByteArray bytes = data.data(scrapType);
        OVMemObject memory(static_cast<std::int32_t>(bytes.size()), 256);
        memory.Write(bytes.constData(), static_cast<std::int32_t>(bytes.size()));
        // The bytes are read whole, as this text's paste will read them,
        // before anything changes: unreadable ones must not leave a move
        // half done.
        std::string plain;
        bool readable = false;
        try {
            memory.SetPosition(0);
            OVQuireScrapBase base;
            {
                OVIStream stream(memory);
                stream.ReadObject(base);
            }
            memory.SetPosition(0);
            const std::unique_ptr<OVQuireScrapText> scrap = text->CreateScrap(&base);
            {
                OVIStream stream(memory);
                stream.ReadObject(*scrap);
            }
            if (const auto* scrapText = dynamic_cast<const OVQuireText*>(scrap->GetText())) {
                plain = scrapText->GetText(OVDocumentRangeSpec(), false, false);
                readable = true;
            }
        } catch (const OVException&) {
        } catch (const quire_failure&) {
        }
        if (readable) {
            memory.SetPosition(0);
            if (sameDocument)
                text->SetSelectionRange(OVRangeSpec(mDragSelection), false);
            mPane->ReceiveDrop(offset, sameDocument, false, &memory, &plain);
            return true;
        }
    }
    if (!data.hasText())
        return false;
    ReceivePlainText(data, offset, sameDocument);
    return true;
}

void OMQuireTextView::ReceivePlainText(const QMimeData& data, int offset, bool sameDocument)
{
    OVQuireText* text = mPane->GetQuireText();
    const std::string roman = OMClipboard::ImportText(data.text());
    if (sameDocument)
        text->SetSelectionRange(OVRangeSpec(mDragSelection), false);
    mPane->ReceiveDrop(offset, sameDocument, false, nullptr, &roman);
}

void OMQuireTextView::DraggingEnded()
{
    mCursorHider.reset();
    mMouseDownInView = false;
    StopAutoScroll();
    RemoveDropCaret();
}

void OMQuireTextView::RemoveDropCaret()
{
    mCaretView->StopCaretTimer();
    if (mCaretView->parentWidget())
        mCaretView->setParent(nullptr);
}

void OMQuireTextView::StartAutoScroll()
{
    if (mAutoScrollTimer)
        return;
    mAutoScrollTimer = new QTimer(this);
    QObject::connect(mAutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollStep(); });
    mAutoScrollTimer->start(kAutoScrollMs);
}

void OMQuireTextView::StopAutoScroll()
{
    delete mAutoScrollTimer;
    mAutoScrollTimer = nullptr;
}

bool OMQuireTextView::IsAutoScrolling() const
{
    return mAutoScrollTimer != nullptr;
}

void OMQuireTextView::AutoScrollStep()
{
    const QPoint point = mapFromGlobal(QCursor::pos());
    if (point.x() < 0 || point.x() > width() || point.y() < -kAutoScrollBand ||
        point.y() > height() + kAutoScrollBand) {
        StopAutoScroll();
        return;
    }
    mPane->ScrollAlongAxis(point.y() >= height() ? kOneUnitTowardEnd : -kOneUnitTowardEnd, true);
}

void OMQuireTextView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse press asked for the menu already.
    event->accept();
}

// The view that has the keyboard focus is the one the text types and draws
// in.
void OMQuireTextView::focusInEvent(QFocusEvent* event)
{
    mPane->Activate();
    QWidget::focusInEvent(event);
}

void OMQuireTextView::focusOutEvent(QFocusEvent* event)
{
    // The release of a key pressed here goes where the focus went (the
    // dialog the key opened): no key typed here is held any more, and the
    // work that waits for the keys to be let go runs again.
    OVEvent::SetKeyUp(true);
    OVQuireText* text = mPane->GetQuireText();
    if (!text) {
        QWidget::focusOutEvent(event);
        return;
    }
    {
        // Nothing draws here: the focus also leaves while the window takes
        // its widgets down. The view draws the dimmed selection at its next
        // paint.
        OVTextLocker locker(text, false);
        // The window going to the back, or a pop-up over it, keeps the text
        // in this pane; only its highlight goes.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            text->SetActive(false);
            SetNeedsDisplay();
            QWidget::focusOutEvent(event);
            return;
        }
        mPane->CacheSelection();
        text->SetActive(false);
    }
    // Told once the focus has settled: those who hear it redraw the panes,
    // which must not happen while the focus and the layout are changing.
    QTimer::singleShot(0, this, [this] {
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->Post(kPaneDeactivatedNotification,
                         static_cast<const void*>(static_cast<OVDisplayPane*>(mPane.get())));
    });
    // The text keeps the surface it has: an empty one would give it an
    // empty wrap rect to lay out against.
    if (text->GetDisplay() == static_cast<OVDrawPrepMgr*>(mPane.get()))
        text->SetDisplay(nullptr);
    SetNeedsDisplay();
    QWidget::focusOutEvent(event);
}

void OMQuireTextView::paintEvent(QPaintEvent* event)
{
    OMDirectViewSurface* surface = Surface();
    // What the engine drew since it last gave the drawing focus back shows
    // once painted from the text.
    const QRegion drawn = QRegion(DrawnBand(surface->TakeDrawnArea())).subtracted(event->region());
    if (!drawn.isEmpty())
        update(drawn);
    if (surface->BeginViewPaint()) {
        mPainting = true;
        try {
            // Only what the paint asks for: a key's paint is its lines. A
            // few bands apart (a Return's lines and what lies below the
            // lines it moved) are drawn each alone, not with the rows
            // between them.
            constexpr int kBandsDrawnApart = 4;
            const QRegion& region = event->region();
            const auto drawArea = [&](const QRect& area) {
                surface->GetPainter().fillRect(area, Qt::white);
                mPane->DrawText(
                    OVGenericRect<int>(area.x(), area.y(), area.width(), area.height()));
            };
            if (region.rectCount() > 1 && region.rectCount() <= kBandsDrawnApart) {
                for (const QRect& area : region)
                    drawArea(area);
            } else {
                drawArea(region.boundingRect());
            }
        } catch (...) {
            mPainting = false;
            surface->EndViewPaint();
            throw;
        }
        mPainting = false;
        surface->EndViewPaint();
    }
    // On a painter of its own: the text's drawing may leave its painter
    // clipped.
    QPainter painter(this);
    mPane->DrawGuide(painter);
}

void OMQuireTextView::resizeEvent(QResizeEvent* event)
{
    // A text that drew here last follows the view to its new size. Else the
    // buffer is made when first needed, at the size then: the sizes a window
    // passes through as it opens cost no buffer each.
    const OVPaintSurface previous = mSurface;
    OVQuireText* text = mPane->GetQuireText();
    if (text && previous.GetView() == this && text->GetPaintSurface() == previous) {
        Surface();
        mPane->BindPaintSurface();
    }
    QWidget::resizeEvent(event);
}
