#pragma once

#include "OVProgressDialog.h"

#include <chrono>
#include <memory>

class QProgressDialog;
class QTimer;

// The progress window on Qt: a QProgressDialog, made when the range is first
// set, with a Cancel button only for an owner that allows one. It comes on
// screen only once the work has lasted a third of a second, so that short
// work shows nothing, and it takes the keyboard only when modal.
class OMProgressDialog : public OVProgressDialog
{
public:
    // An indeterminate dialog's bar runs without a value whatever its range.
    explicit OMProgressDialog(bool indeterminate = false);
    // A window on screen stays up to a second longer, so that the user sees
    // the finished bar; a timer closes it while the program runs on.
    ~OMProgressDialog() override;

    // Makes the window on first use; {0, 0} makes the bar run without a
    // known amount. The work is timed from here.
    void SetRange(const OVProgressRange& range) override;
    // Changes the bar of a window already made, keeping its value within the
    // new ends; an indeterminate bar keeps running.
    void SetRange(int minimum, int length) override;
    // Moves the bar on by the amount, no further than its end.
    void Increment(int amount) override;
    // Sets the bar to the per cent of its maximum; 100 and above fill it.
    void SetValue(int percent) override;
    // Sets the caption (SetText too); the window comes to the front when the
    // work has lasted long enough, now or at a later step.
    void SetMessage(const std::string& message) override;
    // Adds a Cancel button, for an owner that asks IsCancelled between its
    // steps; the window then takes all input and the focus while it shows.
    void AllowCancel() override;
    // Lets a click waiting in the queue land first: the owner keeps the main
    // thread busy between its questions. The queue is looked at every
    // GetEventsInterval at most: an owner that asks after each of millions
    // of small steps would otherwise spend more time there than on its work.
    bool IsCancelled() const override;

    // Null until the range is set.
    QProgressDialog* GetDialog() const { return mDialog.get(); }
    bool IsIndeterminate() const { return mIndeterminate; }

    // How long a shown window stays after its dialog goes (one second).
    static std::chrono::milliseconds GetClosingDelay();
    // How long work runs before its window shows (a third of a second).
    static std::chrono::milliseconds GetShowingDelay();
    // How often IsCancelled lets waiting events in (30 ms).
    static std::chrono::milliseconds GetEventsInterval();
    // Test seams; each answers the delay it replaces.
    static std::chrono::milliseconds SetClosingDelayForTests(std::chrono::milliseconds delay);
    static std::chrono::milliseconds SetShowingDelayForTests(std::chrono::milliseconds delay);

private:
    void MoveBarTo(long long value);
    // Shows the window once a caption was given and the work has lasted the
    // showing delay.
    void ShowWhenDue();

    std::unique_ptr<QProgressDialog> mDialog;
    // Shows the window on time when the work lets the loop run; a child of
    // the window.
    QTimer* mShowTimer = nullptr;
    std::chrono::steady_clock::time_point mStarted;
    mutable std::chrono::steady_clock::time_point mEventsLetIn;
    // Where the work stands; the bar itself moves only by a thousandth of
    // its range or more, since a modal window lets events in at each move.
    long long mValue = 0;
    bool mIndeterminate;
    bool mCancellable = false;
    bool mCaptioned = false;
};
