/*
 * Judges the start-page field by the sheet logic's own rule, answering Acceptable or Invalid
 * without the in-between state.
 */
#include "OMOnlyIntegerValueFormatter.h"

#include "OVHeaderDialog.h"

OMOnlyIntegerValueFormatter::OMOnlyIntegerValueFormatter(QObject* parent) : QValidator(parent) {}

OMOnlyIntegerValueFormatter::~OMOnlyIntegerValueFormatter() = default;

QValidator::State OMOnlyIntegerValueFormatter::validate(QString& input, int& /*position*/) const
{
    return OVHeaderDialog::IsStartPageText(input.toStdString()) ? Acceptable : Invalid;
}
