#pragma once

#include "OMProgressDialog.h"

#include <chrono>

// Sets how long a shown progress window stays after its dialog goes, for the
// scope; tests that do not measure the wait run without it.
class StProgressClosingDelay
{
public:
    explicit StProgressClosingDelay(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : mPrevious(OMProgressDialog::SetClosingDelayForTests(delay))
    {}
    ~StProgressClosingDelay() { OMProgressDialog::SetClosingDelayForTests(mPrevious); }

    StProgressClosingDelay(const StProgressClosingDelay&) = delete;
    StProgressClosingDelay& operator=(const StProgressClosingDelay&) = delete;

private:
    std::chrono::milliseconds mPrevious;
};

// Sets how long work runs before its progress window shows, for the scope;
// tests of the window itself show it at once.
class StProgressShowingDelay
{
public:
    explicit StProgressShowingDelay(std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : mPrevious(OMProgressDialog::SetShowingDelayForTests(delay))
    {}
    ~StProgressShowingDelay() { OMProgressDialog::SetShowingDelayForTests(mPrevious); }

    StProgressShowingDelay(const StProgressShowingDelay&) = delete;
    StProgressShowingDelay& operator=(const StProgressShowingDelay&) = delete;

private:
    std::chrono::milliseconds mPrevious;
};
