/*
 * Filters calls on their way to the platform's Show, SetValue and Hide, using a nesting depth and
 * the value shown last.
 */
#include "OVProgressUpdaterImp.h"

OVProgressUpdaterImp::~OVProgressUpdaterImp() = default;

void OVProgressUpdaterImp::Begin(const std::string& text, bool firstFlag, int total,
                                 bool secondFlag)
{
    if (mDepth++ != 0)
        return;
    mLastValue = 0;
    mTotal = total;
    Show(text, firstFlag, total, secondFlag);
}

void OVProgressUpdaterImp::Update(int value)
{
    // Without a total there is no share of it to show.
    if (mTotal <= 0)
        return;
    // Subtracting as doubles cannot overflow an int. With a total of 200 and 0 shown last, 2 gives
    // 0.01 and is skipped, while 3 gives 0.015 and is shown.
    const double share = (static_cast<double>(value) - static_cast<double>(mLastValue)) / mTotal;
    if (!(share > 0.01))
        return;
    if (value > mTotal)
        value = mTotal;
    SetValue(value);
    mLastValue = value;
}

void OVProgressUpdaterImp::End()
{
    // An unmatched end stops here, so it cannot take the depth below zero.
    if (mDepth == 0)
        return;
    Hide();
    --mDepth;
}
