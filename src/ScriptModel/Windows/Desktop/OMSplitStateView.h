#pragma once

#include "OMSplitStatePanel.h"
#include "OVSplitStateView.h"

class OMSplitView;

// A script window's split view as the XML format's split state sees it:
// its panels, made and activated through the split view.
class OMSplitStateView : public OVSplitStateView
{
public:
    OMSplitStateView() = default;

    // Not owned; null while the window has none.
    void SetSplitView(OMSplitView* splitView) { mSplitView = splitView; }

    // The panes as they stand when asked; null where there is none.
    OVSplitStatePanel* GetFirstView() override;
    OVSplitStatePanel* GetSecondView() override;
    bool IsSplit() const override;
    void SetViewType(int panel, std::int16_t type, std::int32_t displayMode) override;
    void ActivateView(OVSplitStatePanel* view) override;

private:
    OMSplitView* mSplitView = nullptr;
    OMSplitStatePanel mFirst;
    OMSplitStatePanel mSecond;
};
