#pragma once

#include "HyperLinkText.h"

#include <QPointer>

// A link label that takes the keyboard focus and lets its text be selected
// while the pointer is over it; when the pointer leaves it gives both up and
// hands the focus back to the control that had it, so that a field the user
// types in does not lose its keys to a label the pointer crossed.
class HyperLinkTextView : public HyperLinkText
{
public:
    explicit HyperLinkTextView(QWidget* parent = nullptr);
    ~HyperLinkTextView() override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointer<QWidget> mFocusBefore;
};
