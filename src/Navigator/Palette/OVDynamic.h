#pragma once

#include <string>

class OVScriptPaneInterface;
struct OVNotification;

// The list at the top of a navigator tab: rows rebuilt from the front
// script, a filter on their text, and a selection that follows the front
// pane.
class OVDynamic
{
public:
    virtual ~OVDynamic() = default;
    // Rebuilds every row from the front pane's script (none: no rows).
    virtual void RebuildAll(OVScriptPaneInterface* pane) = 0;
    // Selects the row of the pane's current item.
    virtual void SyncSelection(OVScriptPaneInterface* pane, const OVNotification& notification) = 0;
    // Shows only the rows whose text holds `filter`, ignoring case.
    virtual void SetFilter(const std::string& filter) = 0;
};
