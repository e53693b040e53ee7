#pragma once

#include <QAbstractSpinBox>
#include <QValidator>

#include <cstdint>

// One margin of the page layout sheet: a stepper from 0 to 9 inches by
// eighths whose field shows the value with three decimals and the inch mark
// and takes a number typed in ("2", "0.75"), read when the field is left or
// Return is pressed. The value is kept exact, so that a margin left alone
// goes back in the points it came in.
class OMMarginsStepperController : public QAbstractSpinBox
{
public:
    explicit OMMarginsStepperController(QWidget* parent = nullptr);
    ~OMMarginsStepperController() override;

    // A number typed and not yet taken counts.
    double GetValue() const;
    // The value in points, cut towards zero.
    std::int32_t PointsValue() const;
    void SetPointsValue(std::int32_t points);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

private:
    void UpdateTextField();
    // Takes the number typed, or shows the value again when there is none.
    void TakeTypedValue();

    double mValue = 0.0;
};
