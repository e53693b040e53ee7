#pragma once

#include "HyperLinkTextView.h"

// The link label that dialogs place among their controls: a text view's
// hovering with the label's set-up and action.
class HyperLinkTextField : public HyperLinkTextView
{
public:
    explicit HyperLinkTextField(QWidget* parent = nullptr);
    ~HyperLinkTextField() override;
};
