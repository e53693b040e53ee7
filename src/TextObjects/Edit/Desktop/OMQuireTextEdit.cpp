/*
 * Keeps a small editor's picture in an off-screen image the size of its host widget and copies
 * that image to the widget on each paint. A request to redraw only sets the stale flag and
 * schedules a host update; the text itself is drawn again in the next Paint. The surface is made
 * on first use and replaced when the host's size has changed, which sets the flag as well. Keys
 * are sorted into navigation, messages, menu keys and typing.
 */
#include "OMQuireTextEdit.h"

#include "OMGraphicsImp.h"
#include "OMNavigationKeyHandlerFactory.h"
#include "OMTextViewSurface.h"
#include "OVCaretHider.h"
#include "OVKeyEvent.h"
#include "OVKeyHandlerFactory.h"
#include "OVMouseEvent.h"
#include "OVQuireText.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int kTabCharacter = 9;
constexpr int kEscapeCharacter = 27;

} // namespace

OMQuireTextEdit::OMQuireTextEdit(QWidget* host) : OVQuireTextEdit(0), mHost(host)
{
    SetKeyHandlerFactory(new OVKeyHandlerFactory(new OMNavigationKeyHandlerFactory));
}

OMQuireTextEdit::~OMQuireTextEdit()
{
    // A text that still holds the surface must not reach the host.
    if (mSurfaceImp)
        mSurfaceImp->Detach();
}

OMTextViewSurface* OMQuireTextEdit::GetSurface()
{
    if (!mSurfaceImp ||
        mSurfaceImp->GetBounds() != OVGenericRect<int>(0, 0, mHost->width(), mHost->height())) {
        // The text may still hold the old surface, so that one is cut off from the host before it
        // is replaced.
        if (mSurfaceImp)
            mSurfaceImp->Detach();
        mSurfaceImp = new OMTextViewSurface(mHost);
        mSurface = OVPaintSurface(mSurfaceImp);
        // Nothing has been drawn into the new buffer yet, so the next paint must fill it.
        mStale = true;
    }
    return mSurfaceImp;
}

OVPaintSurface OMQuireTextEdit::GetPaintSurface()
{
    GetSurface();
    return mSurface;
}

void OMQuireTextEdit::PrepareToDraw() {}

void OMQuireTextEdit::FinishDrawing()
{
    // What the paint itself draws is shown by that paint.
    if (!mPainting)
        mHost->update();
}

void OMQuireTextEdit::UpdateBounds(const OVGenericRect<int>& bounds)
{
    SetBounds(bounds);
    SetNeedsDisplay();
}

void OMQuireTextEdit::SetNeedsDisplay()
{
    mStale = true;
    mHost->update();
}

OVGenericRect<int> OMQuireTextEdit::GetViewBounds()
{
    return {0, 0, mHost->width(), mHost->height()};
}

OVGenericRect<int> OMQuireTextEdit::ConvertRect(const OVGenericRect<int>& rect)
{
    // With an inset of 3, a host of 100 by 40 gives a text rectangle at 3, 3 of 94 by 34.
    return {rect.mX + kTextInset, rect.mY + kTextInset, rect.mWidth - 2 * kTextInset,
            rect.mHeight - 2 * kTextInset};
}

OVGraphics OMQuireTextEdit::CreateGraphics()
{
    // Asking GetSurface, not the stored pointer, gives a painter on a buffer of the host's current
    // size.
    auto* painter = static_cast<QPainter*>(GetSurface()->GetContext());
    return OVGraphics(new OMGraphicsImp(painter, QRectF(0, 0, mHost->width(), mHost->height())));
}

bool OMQuireTextEdit::CanBlink() const
{
    const QWidget* window = mHost->window();
    return window && window->isActiveWindow() && window->focusWidget() != nullptr;
}

void OMQuireTextEdit::DoPeriodicAction()
{
    // A field that cannot blink sleeps until its host wakes the caret.
    if (!CanBlink()) {
        RestCaret();
        return;
    }
    OVQuireTextEdit::DoPeriodicAction();
    // Long without keys or clicks, the caret stays shown and stops blinking.
    if (IsCaretDueToRest()) {
        OVQuireText* text = GetQuireText();
        if (text && text->IsActive())
            text->ShowCaret();
        RestCaret();
    }
}

bool OMQuireTextEdit::HandleKeyEvent(const OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    // Tested before the Command key, so arrows and page keys move the caret even with Command
    // down.
    if (key.IsArrowKey() || key.IsPageKey()) {
        HandleNavigationKey(event);
        SetNeedsDisplay();
        return true;
    }
    if (key.GetChar() == kTabCharacter) {
        SendTabKey(event.IsShiftDown());
        return true;
    }
    if (key.GetChar() == kEscapeCharacter) {
        SendEscape();
        return true;
    }
    // Left to the menus.
    if (event.IsCommandDown())
        return true;
    TypeKey(key);
    SetNeedsDisplay();
    return true;
}

OVMouseListener* OMQuireTextEdit::MouseDown(const OVMouseEvent& event)
{
    return GetMouseListener()->MouseDown(event);
}

void OMQuireTextEdit::MouseUp(const OVMouseEvent& event)
{
    GetMouseListener()->MouseUp(event);
}

void OMQuireTextEdit::Paint()
{
    // Fetched before the flag is read, because a change of size sets it here.
    OMTextViewSurface* surface = GetSurface();
    if (mStale) {
        // Cleared before the drawing, so that a request made while the text draws is kept for the
        // next paint.
        mStale = false;
        mPainting = true;
        try {
            // The caret comes off the old picture before it is wiped, and
            // goes back onto the new one.
            OVCaretHider hider(*GetQuireText());
            surface->Clear();
            OVGraphics graphics = CreateGraphics();
            Draw(graphics, true);
        } catch (...) {
            // Left set, the flag would keep FinishDrawing from updating the host after later
            // drawing.
            mPainting = false;
            throw;
        }
        mPainting = false;
    }
    QPainter painter(mHost);
    painter.drawImage(0, 0, surface->GetImage());
}
