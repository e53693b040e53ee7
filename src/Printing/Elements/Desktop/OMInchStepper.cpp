/*
 * Keeps a length between its limits and reports a step only when it changes the value.
 */
#include "OMInchStepper.h"

#include <QLineEdit>

#include <algorithm>

OMInchStepper::OMInchStepper(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setReadOnly(true);
    setFixedWidth(22);
    setFocusPolicy(Qt::NoFocus);
}

OMInchStepper::~OMInchStepper() = default;

void OMInchStepper::SetValue(double inches)
{
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    // With the default limits, 7.95 stepped up by 0.125 gives 8.075 and is stored as 8.0.
    mValue = std::clamp(inches, mMinimum, std::max(mMinimum, mMaximum));
    update();
}

void OMInchStepper::SetMinimum(double inches)
{
    mMinimum = inches;
    mValue = std::max(mValue, mMinimum);
    update();
}

void OMInchStepper::SetMaximum(double inches)
{
    mMaximum = inches;
    mValue = std::min(mValue, std::max(mMinimum, mMaximum));
    update();
}

void OMInchStepper::stepBy(int steps)
{
    const double before = mValue;
    SetValue(mValue + steps * mIncrement);
    // Steps stopped at a limit, and direct SetValue calls, do not run the action.
    if (mValue != before && mStepAction)
        mStepAction();
}

QAbstractSpinBox::StepEnabled OMInchStepper::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (mValue < mMaximum)
        enabled |= StepUpEnabled;
    if (mValue > mMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}
