/*
 * Runs the caret timer of a text pane and passes selection, scrolling and mouse drags on to the
 * text, scrolling object or listener the pane has at that moment. Ticks call the text's Idle until
 * RestCaret pauses the timer, and WakeCaret resumes it. Text and scrolling are looked up on every
 * call, so a pane without them does nothing.
 */
#include "OVTextPane.h"

#include "OVKeyHandlerFactory.h"
#include "OVPeriodicActionFactory.h"
#include "OVPeriodicActionInvoker.h"
#include "OVQuireText.h"
#include "OVScrollable.h"
#include "OVTextInterface.h"

#include <utility>

namespace {

// Answers for a pane without a listener of its own: takes nothing.
OVMouseListener& NullMouseListener()
{
    static OVMouseListener sListener;
    return sListener;
}

} // namespace

OVTextPane::OVTextPane()
{
    // Without the platform's timers (a tool that never shows a pane) the
    // caret simply does not blink.
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mInvoker = factory->CreateWithRate(this, kBlinkRate);
}

// The timer stops before anything it might reach goes.
OVTextPane::~OVTextPane()
{
    // Left to member destruction, the mouse listener would go before the timer, as it is declared
    // after it.
    mInvoker.reset();
    mKeyHandlerFactory.reset();
}

void OVTextPane::DoPeriodicAction()
{
    if (OVTextInterface* text = GetTextInterface())
        text->Idle();
}

void OVTextPane::WakeCaret()
{
    // The time is renewed even while the caret still blinks, so each call restarts the full wait;
    // only the resume depends on the resting flag.
    mCaretWoken = std::chrono::steady_clock::now();
    if (!mCaretResting)
        return;
    mCaretResting = false;
    if (mInvoker)
        mInvoker->Resume();
}

bool OVTextPane::IsCaretDueToRest() const
{
    // With the limit at 10000 ms, 9999 ms since the last wake gives false and 10000 gives true.
    return std::chrono::steady_clock::now() - mCaretWoken >=
           std::chrono::milliseconds(kCaretRestsAfterMs);
}

void OVTextPane::RestCaret()
{
    if (mCaretResting)
        return;
    mCaretResting = true;
    if (mInvoker)
        mInvoker->Pause();
}

bool OVTextPane::RunsWhileTyping() const
{
    return true;
}

bool OVTextPane::HasPendingWork() const
{
    return true;
}

void OVTextPane::SetSelection(const OVRangeSpec& range, bool show)
{
    OVTextInterface* text = GetTextInterface();
    if (!text)
        return;
    if (auto* quire = dynamic_cast<OVQuireText*>(text))
        quire->SetSelectionRange(range, show);
    else
        text->SetSelection(range, show);
}

void OVTextPane::SetScrollPosition(const OVGenericPoint<int>& point)
{
    if (OVScrollable* scrollable = GetScrollable())
        scrollable->ScrollTo(point);
}

void OVTextPane::MouseDragged(const OVMouseEvent& event)
{
    GetMouseListener()->MouseDragged(event);
}

void OVTextPane::ScrollByUnits(std::int32_t h, std::int32_t v)
{
    if (OVScrollable* scrollable = GetScrollable())
        scrollable->ScrollByUnits(h, v);
}

bool OVTextPane::KeyDown(const OVKeyEvent&)
{
    return false;
}

void OVTextPane::SetKeyHandlerFactory(OVKeyHandlerFactory* factory)
{
    // Resetting to the pointer already held would delete the factory and leave it dangling.
    if (factory != mKeyHandlerFactory.get())
        mKeyHandlerFactory.reset(factory);
}

OVMouseListener* OVTextPane::GetMouseListener() const
{
    return mMouseListener ? mMouseListener.get() : &NullMouseListener();
}

void OVTextPane::SetMouseListener(std::shared_ptr<OVMouseListener> listener)
{
    mMouseListener = std::move(listener);
}
