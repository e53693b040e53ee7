/*
 * Default behaviour for progress windows: convenience calls forward to the virtual methods a
 * concrete window supplies, and the optional ones do nothing.
 */
#include "OVBaseProgressDialog.h"

#include <algorithm>
#include <climits>

OVBaseProgressDialog::~OVBaseProgressDialog() = default;

void OVBaseProgressDialog::SetText(const std::string& text)
{
    SetMessage(text);
}

void OVBaseProgressDialog::SetRange(int minimum, int length)
{
    SetRange(OVProgressRange{minimum, RangeEnd(minimum, length)});
}

void OVBaseProgressDialog::IncrementProgress(int amount)
{
    Increment(amount);
}

void OVBaseProgressDialog::AllowCancel() {}

void OVBaseProgressDialog::Refresh() {}

int OVBaseProgressDialog::RangeEnd(int minimum, int length)
{
    // Summed as long long, since 2147483647 plus 1 would overflow an int; the clamp then gives
    // 2147483647.
    const long long end = static_cast<long long>(minimum) + length;
    return static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
}
