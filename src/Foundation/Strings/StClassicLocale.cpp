/*
 * Swaps the calling thread's locale and puts the previous one back at scope end, so instances
 * nest.
 */
#include "StClassicLocale.h"

namespace {

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

} // namespace

StClassicLocale::StClassicLocale() : mPrevious(uselocale(ClassicLocale())) {}

StClassicLocale::~StClassicLocale()
{
    uselocale(mPrevious);
}
