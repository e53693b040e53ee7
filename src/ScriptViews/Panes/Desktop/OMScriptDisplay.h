#pragma once

#include "OMQuireTextPP.h"

class OVMultiPageText;
class OVSPText;

// The pane behind a view of a script text. Its display mode is the script
// text's layout: Page View (pages with their frames), Speed View (one
// continuous column) or Normal View (pages without frames); a split view's
// stored layout reads it back from here.
class OMScriptDisplay : public OMQuireTextPP
{
public:
    static constexpr int kPageView = 0;
    static constexpr int kSpeedView = 1;
    static constexpr int kNormalView = 2;

    explicit OMScriptDisplay(OMQuireTextView* view);
    ~OMScriptDisplay() override;

    // Lays the text out in the mode: 1 Speed View, 0 Page View, any other
    // Normal View. Once a mode was set, asking for the mode shown changes
    // nothing. The Scribefill pop-up closes first. Nothing without a paged
    // text.
    void SetDisplayMode(int mode) override;
    // 1 when the text is not laid out on pages, else 0 with page frames
    // and 2 without; 0 without a paged text.
    int GetDisplayMode() override;

    // Plugs as any pane; a script text brings the script panes' key
    // handling (when the typing aids installed their maker).
    void Plug(const std::weak_ptr<OVQuireText>& text) override;
    using OMQuireTextPP::Plug;

    // The plugged text as a script text, or null.
    OVSPText* GetSPText() const;

private:
    OVMultiPageText* GetPagedText() const;

    bool mModeSet = false;
};
