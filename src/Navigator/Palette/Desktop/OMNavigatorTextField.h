#pragma once

#include <QLineEdit>

// A text field of the navigator palette: it tells the navigator when it
// takes and loses the focus ("Control Gained Focus", "Control Lost Focus"),
// so that what the writer types there is committed before a refresh, and
// it shows no context menu.
class OMNavigatorTextField : public QLineEdit
{
public:
    explicit OMNavigatorTextField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
