#pragma once

#include <QDialog>

#include <functional>

class QDoubleSpinBox;

// The printer adjustment of the three-cards layout: how far every card
// moves right and down, in inches. Its values leave only when confirmed.
class OMPrintCardsAdjustmentDialog : public QDialog
{
public:
    OMPrintCardsAdjustmentDialog(QWidget* parent, double horizontal, double vertical);
    ~OMPrintCardsAdjustmentDialog() override;

    double GetHorizontalValue() const;
    double GetVerticalValue() const;
    QDoubleSpinBox* GetHorizontalAdjustment() const { return mHorizontal; }
    QDoubleSpinBox* GetVerticalAdjustment() const { return mVertical; }

    // Runs the dialog modally; the tests answer it without a window.
    using Runner = std::function<int(OMPrintCardsAdjustmentDialog& dialog)>;
    static void SetRunnerForTests(Runner runner);
    int Run();

private:
    QDoubleSpinBox* mHorizontal;
    QDoubleSpinBox* mVertical;
};
