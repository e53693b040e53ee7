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
