#pragma once

#include "OVDynamicUserPrefsTableDelegate.h"
#include "OVSceneLengthCache.h"

// The rows of the navigator's Scenes table: one per scene of the front
// script, kept out by the filter unless its order, number, heading, title,
// page, length or summary holds the filter text. Its settings live under
// "SceneDynamic". A click asks the panes to select the scene, a double
// click to go to it.
class OVSceneDynamicTableDelegate : public OVDynamicUserPrefsTableDelegate
{
public:
    std::string GetPrefsPrefix() override { return "SceneDynamic"; }
    int GetColumnAlignment(const std::string& column) override;
    std::vector<OVDynamicColumnSpec> GetAllColumns() override;
    std::vector<OVDynamicColumnSpec> GetDefaultColumns(OVScript* script) override;
    bool CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                     const std::string& column) override;
    int GetRowCount(OVScript* script) override;
    OVDynamicRow GetRowCells(int index, OVScript* script, OVDynamicTable* table) override;
    void RowDoubleClicked(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    void RowSelected(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    int FindRowToSelect(OVDynamicRowSet& rows, const OVNotification& notification,
                        OVScriptPaneInterface* pane, OVDynamicTable* table) override;

    // The scene a selection notification names, else the one the pane's
    // bottom pane (or the pane itself) has picked; -1 when none.
    static int SceneIndexToSelect(const OVNotification& notification, OVScriptPaneInterface* pane);
    // The text the filter is looked for in, lower-cased.
    std::string SearchText(OVScript* script, int index);
    const OVSceneLengthCache& GetLengths() const { return mLengths; }

private:
    OVSceneLengthCache mLengths;
};
