#pragma once

#include "OMTextView.h"
#include "OVTimeHandler.h"

// The pane of a rich-text window. It keeps the ruler in step with the text:
// once when made, and at the idle pass after each change the text announces
// (an edit, a font, a paragraph's indents or tabs), so an idle window wakes
// nobody.
class OMRTView : public OMTextView, public OVTimeHandler
{
public:
    explicit OMRTView(OMQuireTextViewController* controller);
    // Stops the time handler first.
    ~OMRTView() override;

    bool IsRichTextView() const override { return true; }
    void OnTime() override;
    // A change of the text brings the ruler's next look forward.
    void Notify(const OVNotification& notification) override;
};
