#pragma once

#include "OVBaseDynamic.h"
#include "OVObserver.h"

#include <memory>

class OVDynamicTable;
class OVScriptPaneInterface;
struct OVNotification;

// Keeps one navigator list current: it decides from the script, pane and
// document notifications whether its table is rebuilt, updated in one row
// or only re-selected, and rebuilds nothing while a document is being
// opened.
class OVDynamic : public OVObserver, public OVBaseDynamic
{
public:
    explicit OVDynamic(std::shared_ptr<OVDynamicTable> table);
    ~OVDynamic() override;
    OVDynamic(const OVDynamic&) = delete;
    OVDynamic& operator=(const OVDynamic&) = delete;

    void Notify(const OVNotification& notification) override;
    // Rebuilds the rows from the front script and selects the front pane's
    // item; nothing while suspended.
    void Rebuild() override;
    OVDynamicTable* GetTable() override { return mTable.get(); }

    // The table takes the front script (its scene list brought up to date),
    // then Rebuild.
    void RebuildAll();
    // Moves the selection to the pane's item, when the table shows the
    // pane's script and its window is showing.
    void SyncSelection(OVScriptPaneInterface* pane, const OVNotification& notification);
    void SyncWithFrontPane();
    bool IsSuspended() const { return mSuspended; }

private:
    std::shared_ptr<OVDynamicTable> mTable;
    bool mSuspended = false;
};
