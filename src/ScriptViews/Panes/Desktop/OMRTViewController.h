#pragma once

#include "OMQuireTextViewController.h"

// The controller of a rich-text pane (a text document, a title page): the
// text view with a ruler that shows tab stops and the tab well.
class OMRTViewController : public OMQuireTextViewController
{
public:
    explicit OMRTViewController(const std::shared_ptr<OVQuireText>& text,
                                QWidget* parent = nullptr);
};
