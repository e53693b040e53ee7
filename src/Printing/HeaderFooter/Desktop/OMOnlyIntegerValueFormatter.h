#pragma once

#include <QValidator>

// The start-page field's filter: nothing, or what an integer scan reads
// whole. Any edit that would make something else is refused.
class OMOnlyIntegerValueFormatter : public QValidator
{
public:
    explicit OMOnlyIntegerValueFormatter(QObject* parent = nullptr);
    ~OMOnlyIntegerValueFormatter() override;

    State validate(QString& input, int& position) const override;
};
