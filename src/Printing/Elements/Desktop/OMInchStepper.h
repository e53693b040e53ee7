#pragma once

#include <QAbstractSpinBox>

#include <functional>
#include <utility>

// A stepper over a length in inches, shown beside a label that holds the
// value as text: only its arrows show. The value keeps full precision, so a
// stored length taken back untouched gives the same points.
class OMInchStepper : public QAbstractSpinBox
{
public:
    explicit OMInchStepper(QWidget* parent = nullptr);
    ~OMInchStepper() override;

    double GetValue() const { return mValue; }
    // Kept within the limits.
    void SetValue(double inches);
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    void SetMinimum(double inches);
    void SetMaximum(double inches);
    double GetIncrement() const { return mIncrement; }
    void SetIncrement(double inches) { mIncrement = inches; }

    // Called after every step the user takes.
    void SetStepAction(std::function<void()> action) { mStepAction = std::move(action); }

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    double mValue = 0.0;
    double mMinimum = 0.0;
    double mMaximum = 8.0;
    double mIncrement = 0.125;
    std::function<void()> mStepAction;
};
