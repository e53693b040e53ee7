#pragma once

#include <locale.h>

// Switches the calling thread to the classic "C" locale for its lifetime, so
// that numbers stored in files are read and written the same whatever the
// process locale (a decimal comma must never reach a file).
class StClassicLocale
{
public:
    StClassicLocale();
    ~StClassicLocale();

    StClassicLocale(const StClassicLocale&) = delete;
    StClassicLocale& operator=(const StClassicLocale&) = delete;

private:
    locale_t mPrevious;
};
