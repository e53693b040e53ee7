#include "OMProgressUpdater.h"

#include "OMProgressDialog.h"

OMProgressUpdater::OMProgressUpdater() = default;

OMProgressUpdater::~OMProgressUpdater() = default;

void OMProgressUpdater::Show(const std::string& text, bool, int total, bool)
{
    mDialog = std::make_unique<OMProgressDialog>();
    // A new window's bar starts at 0, so the increments count from there.
    mLastValueSent = 0;
    mDialog->Start(text, {0, total});
}

void OMProgressUpdater::Hide()
{
    mDialog.reset();
}

void OMProgressUpdater::SetValue(int value)
{
    if (!mDialog)
        return;
    mDialog->Increment(value - mLastValueSent);
    mLastValueSent = value;
}
