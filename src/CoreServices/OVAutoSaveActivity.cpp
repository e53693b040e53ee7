/*
 * Keeps one process-wide count of begun activities; an unmatched end leaves it at zero.
 */
#include "OVAutoSaveActivity.h"

namespace {

int sActivityCount = 0;

} // namespace

void BeginAutoSaveActivity()
{
    ++sActivityCount;
}

void EndAutoSaveActivity()
{
    if (sActivityCount > 0)
        --sActivityCount;
}

int GetAutoSaveActivityCount()
{
    return sActivityCount;
}
