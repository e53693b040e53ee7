#include "OMQuireTextView.h"

#include "OMKeyTranslator.h"
#include "OMModifierKeys.h"
#include "OMMouseTranslator.h"
#include "OMQuireTextPP.h"
#include "OMTextViewSurface.h"
#include "OVClickCounter.h"
#include "OVKeyMap.h"
#include "OVMacRoman.h"
#include "OVQuireText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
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

// The keys that reach the pane by name: arrows, Return, Delete, Forward
// Delete, Tab, Escape, Home, End, Page Up, Page Down and the function keys.
bool IsNamedEditingKey(const OVKey& key)
{
    const int id = key.GetId();
    return (id >= OVKey::kFirstArrowKey && id <= OVKey::kFirstPageKey + 3) || key.IsFunctionKey();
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

constexpr Qt::KeyboardModifiers kEditingModifiers =
    kShiftModifier | kOptionModifier | kCommandModifier | kControlModifier;

} // namespace

void OMQuireTextView::SetContextMenuProvider(ContextMenuProvider provider)
{
    Provider() = std::move(provider);
}

OMQuireTextView::OMQuireTextView(QWidget* parent) : OMQuireTextView(PaneMaker(), parent) {}

OMQuireTextView::OMQuireTextView(const PaneMaker& makePane, QWidget* parent)
    : QWidget(parent), mClickCounter(std::make_unique<OVClickCounter>())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (makePane)
        mPane = makePane(*this);
    if (!mPane)
        mPane = std::make_unique<OMQuireTextPP>(this);
}

OMQuireTextView::~OMQuireTextView()
{
    // The pane goes first: it leaves the text while the view still answers.
    mPane.reset();
    std::vector<OMQuireTextView*>& stack = FocusStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
    if (mSurfaceImp)
        mSurfaceImp->Detach();
}

void OMQuireTextView::SetText(const std::weak_ptr<OVTextInterface>& text)
{
    mPane->Plug(text);
    if (!text.expired())
        mPane->StartObserving();
    SetNeedsDisplay();
}

OMTextViewSurface* OMQuireTextView::Surface()
{
    if (!mSurfaceImp || mSurfaceImp->GetBounds() != OVGenericRect<int>(0, 0, width(), height())) {
        mSurfaceImp = new OMTextViewSurface(this);
        mSurface = OVPaintSurface(mSurfaceImp);
        mStale = QRegion(rect());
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
    if (!mPainting && std::find(stack.begin(), stack.end(), this) == stack.end())
        update();
}

OMQuireTextView* OMQuireTextView::FocusView()
{
    const std::vector<OMQuireTextView*>& stack = FocusStack();
    return stack.empty() ? nullptr : stack.back();
}

void OMQuireTextView::SetNeedsDisplay()
{
    InvalidateBuffer(rect());
}

void OMQuireTextView::InvalidateBuffer(const QRect& area)
{
    // While the paint event draws the whole buffer, what the drawing
    // invalidates is drawn already.
    if (mPainting)
        return;
    mStale += area;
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

void OMQuireTextView::keyPressEvent(QKeyEvent* event)
{
    if (!FeedKey(*event))
        QWidget::keyPressEvent(event);
}

bool OMQuireTextView::FeedKey(const QKeyEvent& event)
{
    const OVKey key = OMKeyTranslator::MakeKey(event);
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kEditingModifiers;
    if (IsNamedEditingKey(key)) {
        if (modifiers == Qt::NoModifier)
            return mPane->KeyDown(key);
        return mPane->KeyDownWithModifiers(key, ModifierFlags(modifiers));
    }
    // Key equivalents: Command or Control with a character.
    if (modifiers & (kCommandModifier | kControlModifier)) {
        if (key.GetChar() == 0)
            return false;
        return mPane->KeyDownWithModifiers(key, ModifierFlags(modifiers));
    }
    const QString text = event.text();
    if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7F)
        return false;
    return InsertText(text.toStdString());
}

void OMQuireTextView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        InsertText(event->commitString().toStdString());
    event->accept();
}

void OMQuireTextView::PressMouse(QMouseEvent& event)
{
    const QPoint where = event.position().toPoint();
    mClickCounter->RegisterClick({where.x(), where.y()});
    const OVMouseEvent mouse = OMMouseTranslator::MakeMouseEvent(event, mClickCounter->GetCount());
    const QPoint inWindow = mapTo(window(), where);
    mPane->MouseDown(mouse, {inWindow.x(), inWindow.y()});
    event.accept();
}

void OMQuireTextView::mousePressEvent(QMouseEvent* event)
{
    PressMouse(*event);
}

void OMQuireTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The click counter counts the second press itself.
    PressMouse(*event);
}

void OMQuireTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (mCursorHidden) {
        mCursorHidden = false;
        unsetCursor();
        setMouseTracking(false);
    }
    if (event->buttons() == Qt::NoButton)
        return;
    mPane->MouseDragged(OMMouseTranslator::MakeMouseEvent(*event, mClickCounter->GetCount()));
    event->accept();
}

void OMQuireTextView::mouseReleaseEvent(QMouseEvent* event)
{
    mPane->MouseUp(OMMouseTranslator::MakeMouseEvent(*event, mClickCounter->GetCount()));
    event->accept();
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
    mPane->CacheSelection();
    QWidget::focusOutEvent(event);
}

void OMQuireTextView::paintEvent(QPaintEvent*)
{
    OMTextViewSurface* surface = Surface();
    if (!mStale.isEmpty()) {
        mStale = QRegion();
        mPainting = true;
        try {
            surface->Clear();
            mPane->DrawText();
        } catch (...) {
            mPainting = false;
            throw;
        }
        mPainting = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, surface->GetImage());
    mPane->DrawGuide(painter);
}

void OMQuireTextView::resizeEvent(QResizeEvent* event)
{
    const OVPaintSurface previous = mSurface;
    Surface();
    // A text that drew here last follows the view to its new size.
    if (OVQuireText* text = mPane->GetQuireText())
        if (mSurfaceImp && previous.GetView() == this && text->GetPaintSurface() == previous)
            mPane->BindPaintSurface();
    QWidget::resizeEvent(event);
}
