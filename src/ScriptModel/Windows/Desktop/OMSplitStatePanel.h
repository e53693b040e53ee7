#pragma once

#include "OVSplitStatePanel.h"

class OVView;

// One pane of a script window as the XML format's split state sees it.
class OMSplitStatePanel : public OVSplitStatePanel
{
public:
    OMSplitStatePanel() = default;

    // Not owned; null for no pane.
    void SetView(OVView* view) { mView = view; }
    OVView* GetView() const { return mView; }

    std::int16_t GetType() const override;
    std::int32_t GetDisplayMode() const override;
    // A text pane selects its text's selection again.
    void SyncSelection() override;
    // No pane shows a scene outline yet.
    OVSplitStateOutline* GetOutlinePane() override;

private:
    OVView* mView = nullptr;
};
