#pragma once

#include "OMTextView.h"
#include "OVTimeHandler.h"

// The pane of a rich-text window. It keeps the ruler in step with the text
// every 2500 ticks.
class OMRTView : public OMTextView, public OVTimeHandler
{
public:
    explicit OMRTView(OMQuireTextViewController* controller);
    // Stops the time handler first.
    ~OMRTView() override;

    bool IsRichTextView() const override { return true; }
    void OnTime() override;
};
