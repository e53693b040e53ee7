/*
 * Pairs HoldViewNotices with ReleaseViewNotices over a scope; with a null text both ends do
 * nothing.
 */
#include "StViewNoticesHeld.h"

#include "OVQuireText.h"

#include <exception>

StViewNoticesHeld::StViewNoticesHeld(OVQuireText* text)
    : mText(text), mExceptions(std::uncaught_exceptions())
{
    if (mText)
        mText->HoldViewNotices();
}

StViewNoticesHeld::~StViewNoticesHeld()
{
    // A count above the stored one means this scope is unwinding; comparing counts also works when
    // the guard was built during another unwinding.
    if (mText)
        mText->ReleaseViewNotices(std::uncaught_exceptions() == mExceptions);
}
