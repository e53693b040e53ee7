#include "OMMarginsStepperController.h"

#include "OVDocumentMarginsPage.h"

#include <QLineEdit>

#include <algorithm>

OMMarginsStepperController::OMMarginsStepperController(QWidget* parent) : QAbstractSpinBox(parent)
{
    setWrapping(false);
    setReadOnly(false);
    lineEdit()->setReadOnly(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpdateTextField();
}

OMMarginsStepperController::~OMMarginsStepperController() = default;

std::int32_t OMMarginsStepperController::PointsValue() const
{
    return OVDocumentMarginsPage::InchesToPoints(mValue);
}

void OMMarginsStepperController::SetPointsValue(std::int32_t points)
{
    mValue = OVDocumentMarginsPage::PointsToInches(points);
    UpdateTextField();
}

void OMMarginsStepperController::stepBy(int steps)
{
    mValue = std::clamp(mValue + steps * OVDocumentMarginsPage::kStepInches, 0.0,
                        OVDocumentMarginsPage::kMaxInches);
    UpdateTextField();
}

QAbstractSpinBox::StepEnabled OMMarginsStepperController::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (mValue > 0.0)
        enabled |= StepDownEnabled;
    if (mValue < OVDocumentMarginsPage::kMaxInches)
        enabled |= StepUpEnabled;
    return enabled;
}

void OMMarginsStepperController::UpdateTextField()
{
    lineEdit()->setText(QString::fromStdString(OVDocumentMarginsPage::FormatInches(mValue)));
}
