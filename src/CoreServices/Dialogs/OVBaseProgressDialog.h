#pragma once

#include "OVProgressInterface.h"

#include <string>

// What every progress window offers on top of a progress display: a message,
// a cancel state, a range given by its start and length, and a refresh.
class OVBaseProgressDialog : public OVProgressInterface
{
public:
    OVBaseProgressDialog() = default;
    ~OVBaseProgressDialog() override;

    using OVProgressInterface::SetRange;

    // A window's caption is its message.
    void SetText(const std::string& text) override;

    // Shows the text as the window's caption.
    virtual void SetMessage(const std::string& message) = 0;
    // Whether the user asked the operation to stop.
    virtual bool IsCancelled() const = 0;
    // Offers the user a way to stop, for an operation that asks IsCancelled
    // between its steps and leaves nothing half-done when stopped; nothing
    // by default.
    virtual void AllowCancel();
    // The bar runs from the minimum to the minimum plus the length; an end
    // beyond what an int holds stops at the largest (or smallest) int.
    virtual void SetRange(int minimum, int length);
    // The same as Increment.
    virtual void IncrementProgress(int amount);
    // Nothing to do: every change shows at once.
    virtual void Refresh();

protected:
    // The last value of a bar with that minimum and length.
    static int RangeEnd(int minimum, int length);
};
