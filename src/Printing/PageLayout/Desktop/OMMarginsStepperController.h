#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// One margin of the page layout sheet: a stepper from 0 to 9 inches by
// eighths whose field only shows the value, with three decimals and the
// inch mark. The value is kept exact, so that a margin left alone goes back
// in the points it came in.
class OMMarginsStepperController : public QAbstractSpinBox
{
public:
    explicit OMMarginsStepperController(QWidget* parent = nullptr);
    ~OMMarginsStepperController() override;

    double GetValue() const { return mValue; }
    // The value in points, cut towards zero.
    std::int32_t PointsValue() const;
    void SetPointsValue(std::int32_t points);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    void UpdateTextField();

    double mValue = 0.0;
};
