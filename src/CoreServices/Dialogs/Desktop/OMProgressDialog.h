#pragma once

#include "OVProgressDialog.h"

#include <chrono>
#include <memory>

class QProgressDialog;

// The progress window on Qt: a QProgressDialog, made when the range is first
// set and shown when the caption is set; it has a Cancel button only for an
// owner that allows one.
class OMProgressDialog : public OVProgressDialog
{
public:
    // An indeterminate dialog's bar runs without a value whatever its range.
    explicit OMProgressDialog(bool indeterminate = false);
    // A window on screen stays one second longer, so that the user sees the
    // finished bar, then closes.
    ~OMProgressDialog() override;

    // Makes the window on first use; {0, 0} makes the bar run without a
    // known amount.
    void SetRange(const OVProgressRange& range) override;
    // Changes the bar of a window already made, keeping its value within the
    // new ends; an indeterminate bar keeps running.
    void SetRange(int minimum, int length) override;
    // Moves the bar on by the amount, no further than its end.
    void Increment(int amount) override;
    // Sets the bar to the per cent of its maximum; 100 and above fill it.
    void SetValue(int percent) override;
    // Sets the caption (SetText too) and brings the window to the front.
    void SetMessage(const std::string& message) override;
    // Adds a Cancel button, for an owner that asks IsCancelled between its
    // steps; the window then takes all input while it shows.
    void AllowCancel();
    // Lets a click waiting in the queue land first: the owner keeps the main
    // thread busy between its questions.
    bool IsCancelled() const override;

    // Null until the range is set.
    QProgressDialog* GetDialog() const { return mDialog.get(); }
    bool IsIndeterminate() const { return mIndeterminate; }

    // How long a shown window stays after its dialog goes (one second).
    static std::chrono::milliseconds GetClosingDelay();
    // Test seam; answers the delay it replaces.
    static std::chrono::milliseconds SetClosingDelayForTests(std::chrono::milliseconds delay);
    // How long finished windows have held the program in view so far (the
    // start-up measurement reports it apart).
    static std::chrono::milliseconds GetTimeHeldInView();

private:
    void MoveBarTo(long long value);

    std::unique_ptr<QProgressDialog> mDialog;
    bool mIndeterminate;
    bool mCancellable = false;
};
