/*
 * Keeps one margin as an exact number of inches beside the rounded text in the field. Stepping,
 * typing and setting points each change the number and then rewrite the text, while reading goes
 * through GetValue, which decides whether the text or the number counts.
 */
#include "OMMarginsStepperController.h"

#include "OVDocumentMarginsPage.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <string>

OMMarginsStepperController::OMMarginsStepperController(QWidget* parent) : QAbstractSpinBox(parent)
{
    setWrapping(false);
    setReadOnly(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    UpdateTextField();
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { TakeTypedValue(); });
}

OMMarginsStepperController::~OMMarginsStepperController() = default;

double OMMarginsStepperController::GetValue() const
{
    const std::string shown = lineEdit()->text().toStdString();
    // Text that is just the rounded form of the value must not be parsed back: 50 points are
    // 0.69444 inches, shown as 0.694, which would come back as 49.968 and be cut to 49 points.
    if (shown == OVDocumentMarginsPage::FormatInches(mValue))
        return mValue;
    // Text that can't be read as a margin leaves the last value standing.
    return OVDocumentMarginsPage::ParseInches(shown).value_or(mValue);
}

std::int32_t OMMarginsStepperController::PointsValue() const
{
    return OVDocumentMarginsPage::InchesToPoints(GetValue());
}

void OMMarginsStepperController::SetPointsValue(std::int32_t points)
{
    mValue = OVDocumentMarginsPage::PointsToInches(points);
    UpdateTextField();
}

void OMMarginsStepperController::stepBy(int steps)
{
    // Steps from what is typed, not from the last value taken: "2" and one step up give 2.125. The
    // clamp stops 8.95 at 9 instead of 9.075.
    mValue = std::clamp(GetValue() + steps * OVDocumentMarginsPage::kStepInches, 0.0,
                        OVDocumentMarginsPage::kMaxInches);
    UpdateTextField();
}

QAbstractSpinBox::StepEnabled OMMarginsStepperController::stepEnabled() const
{
    // Each arrow goes off at its end of the range.
    StepEnabled enabled = StepNone;
    if (mValue > 0.0)
        enabled |= StepDownEnabled;
    if (mValue < OVDocumentMarginsPage::kMaxInches)
        enabled |= StepUpEnabled;
    return enabled;
}

QValidator::State OMMarginsStepperController::validate(QString& input, int&) const
{
    const std::string text = input.toStdString();
    if (OVDocumentMarginsPage::ParseInches(text))
        return QValidator::Acceptable;
    // What may become a margin as more is typed: digits, one decimal
    // separator, then blanks and the inch mark.
    static const QRegularExpression kOnTheWay(
        QStringLiteral("^\\s*[0-9]{0,2}([.,][0-9]*)?\\s*(\"|i|in)?\\s*$"));
    // Intermediate lets the user go on typing, and an emptied field matches too; Invalid makes Qt
    // refuse the keystroke.
    return kOnTheWay.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

// Qt calls this when editing ends on text that isn't acceptable; the last value taken comes back.
void OMMarginsStepperController::fixup(QString& input) const
{
    input = QString::fromStdString(OVDocumentMarginsPage::FormatInches(mValue));
}

void OMMarginsStepperController::TakeTypedValue()
{
    // The text is rewritten even when the value is unchanged, so a typed number gets its full
    // format.
    mValue = GetValue();
    UpdateTextField();
}

void OMMarginsStepperController::UpdateTextField()
{
    lineEdit()->setText(QString::fromStdString(OVDocumentMarginsPage::FormatInches(mValue)));
}
