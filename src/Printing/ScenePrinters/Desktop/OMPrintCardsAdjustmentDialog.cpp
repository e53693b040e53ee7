/*
 * Builds a small form with two steppers and OK and Cancel, and lets the caller read the values
 * after Run returns. Run gives the dialog to a test runner when one is installed and otherwise
 * executes it, so the caller gets a result code either way. The getters read the steppers whatever
 * the answer was, so the caller has to check for QDialog::Accepted first.
 */
#include "OMPrintCardsAdjustmentDialog.h"

#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString AdjustmentText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

OMPrintCardsAdjustmentDialog::Runner& AdjustmentTestRunner()
{
    // Built on first use and shared by every dialog; empty means that no runner is installed.
    static OMPrintCardsAdjustmentDialog::Runner runner;
    return runner;
}

// A stepper with its value in inches shown as "%1.2f".
QDoubleSpinBox* NewAdjustmentStepper(QWidget* parent, double value)
{
    auto* stepper = new QDoubleSpinBox(parent);
    stepper->setDecimals(2);
    // The range has to be set before the value: a spin box starts at 0 as its minimum and would
    // turn -0.25 into 0. A value outside the range is clipped, 1.4 to 1.0.
    stepper->setRange(-1.0, 1.0);
    stepper->setSingleStep(0.05);
    stepper->setValue(value);
    return stepper;
}

} // namespace

OMPrintCardsAdjustmentDialog::OMPrintCardsAdjustmentDialog(QWidget* parent, double horizontal,
                                                           double vertical)
    : QDialog(parent), mHorizontal(NewAdjustmentStepper(this, horizontal)),
      mVertical(NewAdjustmentStepper(this, vertical))
{
    setObjectName(QStringLiteral("PrintCardsAdjustmentDialog"));
    setWindowTitle(AdjustmentText("kPrintCardsAdjustmentTitle"));
    mHorizontal->setObjectName(QStringLiteral("horizontalAdjustment"));
    mVertical->setObjectName(QStringLiteral("verticalAdjustment"));
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(AdjustmentText("kPrintCardsAdjustmentInfo"), this);
    info->setWordWrap(true);
    layout->addWidget(info);
    auto* form = new QFormLayout;
    form->addRow(AdjustmentText("kPrintCardsAdjustmentHorizontal"), mHorizontal);
    form->addRow(AdjustmentText("kPrintCardsAdjustmentVertical"), mVertical);
    // The form layout was made without a parent; adding it here gives it its owner.
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

OMPrintCardsAdjustmentDialog::~OMPrintCardsAdjustmentDialog() = default;

double OMPrintCardsAdjustmentDialog::GetHorizontalValue() const
{
    return mHorizontal->value();
}

double OMPrintCardsAdjustmentDialog::GetVerticalValue() const
{
    return mVertical->value();
}

// The runner stays for later dialogs too, until it is replaced; an empty one brings back exec.
void OMPrintCardsAdjustmentDialog::SetRunnerForTests(Runner runner)
{
    AdjustmentTestRunner() = std::move(runner);
}

int OMPrintCardsAdjustmentDialog::Run()
{
    if (AdjustmentTestRunner())
        return AdjustmentTestRunner()(*this);
    return exec();
}
