#include "OMQuireTextPP.h"

#include "OMCocoaCommand.h"
#include "OMCocoaCommands.h"
#include "OMCommandUIObject.h"
#include "OMModifierKeys.h"
#include "OMNavigationKeyHandlerFactory.h"
#include "OMQuireTextView.h"
#include "OMViewFocusLocker.h"
#include "OVCommandUIObject.h"
#include "OVDrawPrepper.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandlerFactory.h"
#include "OVMouseEvent.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireMouseListener.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTickClock.h"
#include "PaneNotifications.h"
#include "QuireDocument.h"
#include "QuirePagination.h"
#include "QuireSelection.h"
#include "StDisplayTracking.h"
#include "StSetTextDisplay.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QVariant>

#include <cmath>

namespace {

constexpr int kFunctionKey1 = OVKey::kFirstFunctionKey;

void Post(const char* name, const void* sender)
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(name, sender);
}

int ScaleAndRound(int value, std::int32_t scale)
{
    return static_cast<int>(std::lround(static_cast<double>(value) * scale / 1000.0));
}

} // namespace

OMQuireTextPP::OMQuireTextPP(OMQuireTextView* view)
    : mView(view), mGuidePosition(-1), mScrollPosition(0, 0)
{
    RegisterNotifications();
}

OMQuireTextPP::OMQuireTextPP() : OMQuireTextPP(nullptr) {}

OMQuireTextPP::~OMQuireTextPP()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
    ResetAutoSpellChecker();
    const std::shared_ptr<OVQuireText> text = GetPlugged();
    if (text) {
        // The text must neither draw through this pane nor reach its mouse
        // listener or its socket once the pane is gone.
        DetachFromText();
        text->RemoveSocket(this);
    }
}

const void* OMQuireTextPP::PaneSender() const
{
    return static_cast<const OVDisplayPane*>(this);
}

void OMQuireTextPP::Plug(const std::weak_ptr<OVQuireText>& text)
{
    const std::shared_ptr<OVQuireText> previous = GetPlugged();
    const std::shared_ptr<OVQuireText> next = text.lock();
    if (previous && previous != next) {
        DetachFromText();
        previous->RemoveSocket(this);
    }
    OVSocket<OVQuireText>::Plug(text);
    if (next) {
        next->AddSocket(this);
        // A new pane starts where the text's caret stands (an opened script's
        // saved selection), not at the text's start: its placards and its
        // activation read the pane's selection.
        if (next != previous) {
            CacheSelection();
            SetFontDesc(next->GetFontDesc(OVSelectionRangeSpec()));
        }
        SetMouseListener(std::make_shared<OVQuireMouseListener>(next.get()));
    } else {
        SetMouseListener(nullptr);
    }
}

void OMQuireTextPP::Plug(const std::weak_ptr<OVTextInterface>& text)
{
    Plug(std::weak_ptr<OVQuireText>(std::dynamic_pointer_cast<OVQuireText>(text.lock())));
}

void OMQuireTextPP::RegisterNotifications()
{
    // Arrow, Home, End and page keys move by word, paragraph, line, page
    // and text as the navigation factory chooses.
    SetKeyHandlerFactory(new OVKeyHandlerFactory(new OMNavigationKeyHandlerFactory));
    mGuidePosition = -1;
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        for (const char* name : {kAppearanceChangedNotification, kPaneDeactivatedNotification,
                                 kPaneActivatedNotification})
            centre->AddObserver(this, name, PaneSender());
}

void OMQuireTextPP::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kAppearanceChangedNotification) {
        SyncSelection();
    } else if (name == kTextAboutToDrawNotification) {
        // No FinishDrawing follows this one: the text takes this pane's
        // state, but the view's drawing focus stays free.
        if (IsFocused() && mDrawDepth == 0) {
            ++mDrawDepth;
            OVTextDisplay::PrepareToDraw();
            --mDrawDepth;
        }
    } else {
        OVTextDisplay::Notify(notification);
    }
}

bool OMQuireTextPP::IsFocused()
{
    return mView && mView->IsFirstResponder();
}

void OMQuireTextPP::MouseDragged(const OVMouseEvent& event)
{
    OVTextDisplay::MouseDragged(event);
    SyncScrollPosition();
}

OVTextInterface* OMQuireTextPP::GetTextInterface()
{
    return GetQuireText();
}

OVGenericRect<int> OMQuireTextPP::GetViewBounds()
{
    if (!mView)
        return {};
    return {0, 0, mView->width(), mView->height()};
}

void OMQuireTextPP::Invalidate()
{
    if (mView)
        mView->SetNeedsDisplay();
}

OVGenericPoint<int> OMQuireTextPP::GetScrollPosition()
{
    return mScrollPosition;
}

void OMQuireTextPP::SetScrollPosition(const OVGenericPoint<int>& point)
{
    // Told the same place again (a key tells it after every key), the view
    // shows what it showed: only what the key changed is drawn. A place the
    // view moved its pixels to already asks for no more.
    const bool moved = mView && mView->TakePixelsMovedTo(point);
    if (point != mScrollPosition && !moved)
        Invalidate();
    mScrollPosition = point;
    ScrollPositionDidChange();
    Post(kScrollPositionChangedNotification, PaneSender());
}

void OMQuireTextPP::ScrollPositionDidChange()
{
    if (mView)
        mView->DidScroll();
}

OVGenericRect<int> OMQuireTextPP::GetScreenFrame() const
{
    if (!mView)
        return {};
    const QPoint topLeft = mView->mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), mView->width(), mView->height()};
}

// ---- Ruler client ----

std::int32_t OMQuireTextPP::GetScale() const
{
    const OVQuireText* text = GetQuireText();
    return text ? text->GetScale() : OVTextInterface::kActualSizeScale;
}

OVParagraphDesc OMQuireTextPP::GetParagraphSpec(const OVRangeSpec& range) const
{
    const OVQuireText* text = GetQuireText();
    return text ? text->GetParagraphSpec(range) : OVParagraphDesc();
}

void OMQuireTextPP::SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range)
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return;
    text->SetParagraphSpec(spec, range);
    Post(kTextChangedNotification, static_cast<const void*>(static_cast<OVTextInterface*>(text)));
    FlushDrawing();
}

OVGenericRect<int> OMQuireTextPP::GetPageRect() const
{
    const OVQuireText* text = GetQuireText();
    if (!text)
        return {};
    const OVGenericRect<int> wrap = text->GetWrapRect();
    const std::int32_t scale = text->GetScale();
    const int left = ScaleAndRound(wrap.mX, scale);
    const int top = ScaleAndRound(wrap.mY, scale);
    const int right = ScaleAndRound(wrap.mX + wrap.mWidth, scale);
    const int bottom = ScaleAndRound(wrap.mY + wrap.mHeight, scale);
    return {left, top, right - left, bottom - top};
}

std::vector<OVTabstop> OMQuireTextPP::GetTabstops(const OVRangeSpec& range) const
{
    const OVQuireText* text = GetQuireText();
    return text ? text->GetTabstops(range) : std::vector<OVTabstop>();
}

void OMQuireTextPP::SetTabstop(const OVTabstop& tab, const OVRangeSpec& range)
{
    if (OVQuireText* text = GetQuireText())
        text->SetTabstop(tab, range);
}

double OMQuireTextPP::GetRulerSpacing(const OVRangeSpec& range) const
{
    const OVQuireText* text = GetQuireText();
    return text ? text->GetRulerSpacing(range) : 0.0;
}

OVGenericPoint<int> OMQuireTextPP::GetDocumentScrollPosition()
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return {};
    // The bounds as laid out: edits move the later blocks' bounds with
    // them, and laying out to the end here would cost every key that.
    {
        StLockedDocument document(text->GetQuireRef());
        quire_update_doc_bounds(document.Get(), false);
    }
    return text->GetScrollPosition();
}

void OMQuireTextPP::ShowGuide(int x)
{
    mGuidePosition = x;
    if (mView)
        mView->repaint();
}

void OMQuireTextPP::HideGuide()
{
    mGuidePosition = -1;
    if (mView)
        mView->repaint();
}

void OMQuireTextPP::RulerDoubleClicked(int /*what*/) {}

bool OMQuireTextPP::IsActive() const
{
    const OVQuireText* text = GetQuireText();
    return text && text->IsActive();
}

bool OMQuireTextPP::IsReadOnly() const
{
    const OVQuireText* text = GetQuireText();
    return text && text->IsReadOnly();
}

std::vector<const void*> OMQuireTextPP::GetRulerSenders() const
{
    std::vector<const void*> senders{PaneSender()};
    if (const OVQuireText* text = GetQuireText())
        senders.push_back(static_cast<const void*>(static_cast<const OVTextInterface*>(text)));
    return senders;
}

// ---- Scrolling ----

void OMQuireTextPP::ScrollAlongAxis(int amount, bool vertical)
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return;
    if (vertical)
        text->ScrollByUnits(0, amount);
    else
        text->ScrollByUnits(amount, 0);
    SyncScrollPosition();
}

void OMQuireTextPP::ScrollToCoordinate(bool vertical, int value)
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return;
    OVGenericPoint<int> position = text->GetScrollPosition();
    if (vertical)
        position.mY = value;
    else
        position.mX = value;
    text->ScrollTo(position);
    SyncScrollPosition();
}

// ---- Drawing ----

OVPaintSurface OMQuireTextPP::GetPaintSurface()
{
    return mView ? mView->GetPaintSurface() : OVPaintSurface();
}

void OMQuireTextPP::DoPeriodicAction()
{
    OVQuireText* text = GetQuireText();
    // A view without the focus sleeps until the focus or the window's
    // activation wakes it.
    if (!text || !mView || QApplication::activeWindow() != mView->window() ||
        !mView->IsFirstResponder()) {
        RestCaret();
        return;
    }
    {
        OVTextLocker locker(text, false);
        OVDrawPrepper prepper(text->GetDisplay(), true);
        OVTextPane::DoPeriodicAction();
    }
    // Long without keys or clicks, the caret stays shown and stops blinking.
    if (IsCaretDueToRest()) {
        text->ShowCaret();
        RestCaret();
    }
}

void OMQuireTextPP::Focus()
{
    if (!mView)
        return;
    QWidget* window = mView->window();
    window->show();
    window->raise();
    window->activateWindow();
    if (!mView->IsFirstResponder())
        mView->setFocus(Qt::OtherFocusReason);
}

void OMQuireTextPP::BindPaintSurface()
{
    if (OVQuireText* text = GetQuireText())
        text->SetPaintSurface(GetPaintSurface(), 0);
}

OVGenericRect<int> OMQuireTextPP::ConvertRect(const OVGenericRect<int>& rect)
{
    return rect;
}

OVScrollable* OMQuireTextPP::GetScrollable()
{
    return GetQuireText();
}

OVUndoable* OMQuireTextPP::GetUndoable()
{
    return GetQuireText();
}

OVKeyListener* OMQuireTextPP::GetKeyListener()
{
    return GetQuireText();
}

// The text asks again while it draws for this pane (activating it draws,
// for one): only the outermost pair saves the text's surface, binds this
// pane's state and gives the surface back.
void OMQuireTextPP::PrepareToDraw()
{
    if (mView)
        mView->LockFocusIfCanDraw();
    if (mDrawDepth++ == 0)
        OVTextDisplay::PrepareToDraw();
}

void OMQuireTextPP::FinishDrawing()
{
    if (mView && OMQuireTextView::FocusView() == mView)
        mView->UnlockFocus();
    if (mDrawDepth > 0 && --mDrawDepth == 0)
        OVTextDisplay::FinishDrawing();
}

void OMQuireTextPP::BeginDrawPass()
{
    if (mView)
        mView->LockFocusIfCanDraw();
}

void OMQuireTextPP::EndDrawPass()
{
    if (mView && OMQuireTextView::FocusView() == mView)
        mView->UnlockFocus();
}

// ---- What the view calls ----

bool OMQuireTextPP::KeyDown(const OVKey& key)
{
    if (key.IsCharacterKey() && static_cast<unsigned char>(key.GetChar()) < 0x20)
        return false;
    if (!HasText())
        return false;
    // Keys that come by name carry no modifiers, unless the key is itself
    // one of the modifier keys.
    const int code = key.GetPlatformKeyCode() & 0xFF;
    OVKeyEvent event(code == kCommandKeyCode, code == kOptionKeyCode, code == kShiftKeyCode,
                     OVTickClock::GetTicks(), key);
    return RunKey(event);
}

bool OMQuireTextPP::KeyDownWithModifiers(const OVKey& key, unsigned modifierFlags)
{
    if (key.IsCharacterKey() && static_cast<unsigned char>(key.GetChar()) < 0x20)
        return false;
    if (!HasText())
        return false;
    OVKeyEvent event((modifierFlags & OMQuireTextView::kCommandFlag) != 0,
                     (modifierFlags & OMQuireTextView::kOptionFlag) != 0,
                     (modifierFlags & OMQuireTextView::kShiftFlag) != 0, OVTickClock::GetTicks(),
                     key);
    return RunKey(event);
}

bool OMQuireTextPP::RunKey(OVKeyEvent& event)
{
    WakeCaret();
    if (mView)
        mView->HideCursorUntilMouseMoves();
    BindPaintSurface();
    OMViewFocusLocker locker(mView);
    bool handled = false;
    {
        // The whole key is tracking: whoever draws on the way (the text's
        // scroller hears of the key before the pane takes the new
        // selection) only binds this pane's surface, and does not put the
        // selection from before the key back.
        StDisplayTracking tracking(*this);
        handled = HandleKeyEvent(event);
    }
    if (handled)
        event.SetHandled();
    const bool functionKeyHandled = HandleFunctionKey(event);
    // What the key changed the engine drew as it went, and the view paints
    // only that: a key does not redraw the whole view.
    return handled || functionKeyHandled;
}

bool OMQuireTextPP::HandleFunctionKey(const OVKeyEvent& event)
{
    if (event.IsHandled() || !event.GetKey().IsFunctionKey())
        return false;
    switch (event.GetKey().GetId()) {
    case kFunctionKey1:
        return RunUndoIfEnabled();
    case kFunctionKey1 + 1:
        return ExecuteCommand(kCutCommand);
    case kFunctionKey1 + 2:
        return ExecuteCommand(kCopyCommand);
    case kFunctionKey1 + 3:
        return ExecuteCommand(kPasteCommand);
    default:
        return false;
    }
}

bool OMQuireTextPP::RunUndoIfEnabled()
{
    if (!mView)
        return false;
    const std::unique_ptr<OMCocoaCommand> command =
        CreateCocoaCommand(kUndoCommand, mView->window());
    if (!command)
        return false;
    QAction item;
    item.setData(kUndoCommand);
    OVCommandUIObject ui(new OMCommandUIObject(&item));
    command->UpdateUI(ui);
    if (!item.isEnabled())
        return false;
    return command->Execute();
}

void OMQuireTextPP::SetCursorState(int mode)
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return;
    BindPaintSurface();
    OMViewFocusLocker locker(mView);
    quire_set_cursor_state(text->GetQuireRef(), static_cast<std::int16_t>(mode));
}

void OMQuireTextPP::FlushDrawing()
{
    OVQuireText* text = GetQuireText();
    if (!text || !mView)
        return;
    if (OMQuireTextView::FocusView() == mView) {
        text->Refresh();
        return;
    }
    OMViewFocusLocker locker(mView);
    if (locker.IsLocked())
        text->Refresh();
}

bool OMQuireTextPP::IsApplicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void OMQuireTextPP::MouseDown(const OVMouseEvent& event, const OVGenericPoint<int>& windowPoint)
{
    if (!HasText() || !IsApplicationActive())
        return;
    WakeCaret();
    Focus();
    if (event.IsContextClick()) {
        if (mView)
            mView->ShowContextMenu(QPoint(windowPoint.mX, windowPoint.mY));
        return;
    }
    OVTextDisplay::MouseDown(event);
    Invalidate();
}

void OMQuireTextPP::MouseUp(const OVMouseEvent& event)
{
    if (!HasText() || event.IsContextClick())
        return;
    OVTextDisplay::MouseUp(event);
}

void OMQuireTextPP::DrawText(const OVGenericRect<int>& area)
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return;
    // The text draws through this pane for the pass, whichever pane it
    // draws through otherwise.
    StSetTextDisplay display(this, text);
    text->RefreshArea(area);
}

void OMQuireTextPP::DrawGuide(QPainter& painter) const
{
    const OVQuireText* text = GetQuireText();
    if (mGuidePosition < 0 || !mView || !text)
        return;
    const int x = mGuidePosition -
                  text->GetWrapRect().mX * text->GetScale() / OVTextInterface::kActualSizeScale;
    painter.save();
    painter.setPen(QPen(QColor(Qt::gray), 1));
    painter.drawLine(x, 0, x, mView->height());
    painter.restore();
}

void OMQuireTextPP::Resync()
{
    SyncSelection();
    SyncScrollPosition();
    if (mView && mView->window()->isVisible()) {
        PrepareToDraw();
        FinishDrawing();
    }
}

void OMQuireTextPP::ScrollToSelectionLocked()
{
    if (OVQuireText* text = GetQuireText()) {
        OVTextLocker locker(text, false);
        text->ScrollToSelection();
    }
}

void OMQuireTextPP::CacheSelection()
{
    if (OVQuireText* text = GetQuireText())
        OVTextDisplay::CacheSelection(text->GetSelection());
}

OVQuireText* OMQuireTextPP::GetQuireText() const
{
    // The text stays alive for the call through its owner; a pane only
    // looks.
    return GetPlugged().get();
}

bool OMQuireTextPP::HasText() const
{
    return GetPlugged() != nullptr;
}
