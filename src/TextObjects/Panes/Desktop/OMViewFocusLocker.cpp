/*
 * Takes the view's focus when built and unlocks it when destroyed, if still current.
 */
#include "OMViewFocusLocker.h"

#include "OMQuireTextView.h"

OMViewFocusLocker::OMViewFocusLocker(OMQuireTextView* view)
    : mView(view), mLocked(view && view->LockFocusIfCanDraw())
{}

OMViewFocusLocker::~OMViewFocusLocker()
{
    if (mLocked && OMQuireTextView::FocusView() == mView)
        mView->UnlockFocus();
}
