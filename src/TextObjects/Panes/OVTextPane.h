#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVMouseListener.h"
#include "OVPeriodicAction.h"

#include <chrono>
#include <cstdint>
#include <memory>

class OVKeyEvent;
class OVKeyHandlerFactory;
class OVPeriodicActionInvoker;
class OVRangeSpec;
class OVScrollable;
class OVTextInterface;

// What every editable pane of a text shares: the caret blink as a periodic
// action ten times a second while the user works (asleep otherwise), the factory that turns keys
// into key handlers and the listener the pane's mouse gestures go to.
class OVTextPane : public OVPeriodicAction, public OVMouseListener
{
public:
    // Caret blinks per second.
    static constexpr double kBlinkRate = 10.0;
    // After this long without a key, a click or the focus, the caret stops
    // blinking (left shown) and the pane's timer sleeps.
    static constexpr int kCaretRestsAfterMs = 10000;

    // Registers the blink with the periodic-action factory.
    OVTextPane();
    ~OVTextPane() override;

    OVTextPane(const OVTextPane&) = delete;
    OVTextPane& operator=(const OVTextPane&) = delete;

    // The idle step of the text (caret blink) when there is one.
    void DoPeriodicAction() override;
    // A key, a click, the focus or the window's activation: the caret
    // blinks again, for kCaretRestsAfterMs from now.
    void WakeCaret();
    // Whether the caret has stopped blinking and the timer sleeps.
    bool IsCaretResting() const { return mCaretResting; }
    bool RunsWhileTyping() const override;
    bool HasPendingWork() const override;

    // The text shown, or null (never plugged, or gone).
    virtual OVTextInterface* GetTextInterface() = 0;
    virtual OVGenericRect<int> GetViewBounds() = 0;
    // The text's engine selection, without a notification.
    virtual void SetSelection(const OVRangeSpec& range, bool show);
    // Hands the point to the text's scrolling.
    virtual void SetScrollPosition(const OVGenericPoint<int>& point);
    // To the mouse listener.
    void MouseDragged(const OVMouseEvent& event) override;
    virtual void ScrollByUnits(std::int32_t h, std::int32_t v);
    // The text's scrolling, or null.
    virtual OVScrollable* GetScrollable() = 0;
    // The base takes no key.
    virtual bool KeyDown(const OVKeyEvent& event);
    virtual void ScrollToSelection() = 0;
    virtual OVGenericRect<int> ConvertRect(const OVGenericRect<int>& rect) = 0;

    // Null until the concrete pane installs one, which it must do before the
    // first key arrives.
    OVKeyHandlerFactory* GetKeyHandlerFactory() const { return mKeyHandlerFactory.get(); }
    // Takes the factory; the previous one is deleted.
    void SetKeyHandlerFactory(OVKeyHandlerFactory* factory);

    // Never null: without a listener of its own, a process-wide one that
    // does nothing answers.
    OVMouseListener* GetMouseListener() const;
    std::shared_ptr<OVMouseListener> GetSharedMouseListener() const { return mMouseListener; }
    // Empty goes back to the listener that does nothing.
    void SetMouseListener(std::shared_ptr<OVMouseListener> listener);

protected:
    // Whether kCaretRestsAfterMs have passed since the caret last woke.
    bool IsCaretDueToRest() const;
    // The timer sleeps until WakeCaret.
    void RestCaret();

private:
    std::unique_ptr<OVKeyHandlerFactory> mKeyHandlerFactory;
    std::unique_ptr<OVPeriodicActionInvoker> mInvoker;
    std::shared_ptr<OVMouseListener> mMouseListener;
    std::chrono::steady_clock::time_point mCaretWoken = std::chrono::steady_clock::now();
    bool mCaretResting = false;
};
