/*
 * The base class builds the whole pane; this adds only an object name.
 */
#include "OMRTViewController.h"

OMRTViewController::OMRTViewController(const std::shared_ptr<OVQuireText>& text, QWidget* parent)
    : OMQuireTextViewController(text, parent)
{
    setObjectName("OMRTViewController");
}
