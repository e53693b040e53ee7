#pragma once

class OMQuireTextView;

// Holds a view's drawing focus for a scope when the view can take it, and
// gives it back at the end if it is still the view's.
class OMViewFocusLocker
{
public:
    // A null view locks nothing.
    explicit OMViewFocusLocker(OMQuireTextView* view);
    ~OMViewFocusLocker();

    OMViewFocusLocker(const OMViewFocusLocker&) = delete;
    OMViewFocusLocker& operator=(const OMViewFocusLocker&) = delete;

    bool IsLocked() const { return mLocked; }

private:
    OMQuireTextView* mView;
    bool mLocked;
};
