#pragma once

#include "OVDynamicUserPrefsTableDelegate.h"

#include <memory>

class OVScriptNote;
class OVScriptNoteMgr;

// The rows of the navigator's Script Notes table: one per note of the
// front script, in id order, kept out by the filter unless its row number,
// body, name, type, dates, page or scene number holds the filter text. Its
// settings live under "ScriptNoteDynamic". A click asks the note pane to
// show the note, a double click to go to its anchor.
class OVScriptNoteDynamicTableDelegate : public OVDynamicUserPrefsTableDelegate
{
public:
    // "In Script" of an anchored note: the check-mark picture.
    static constexpr float kCheckMarkImage = 8.0f;

    std::string GetPrefsPrefix() override { return "ScriptNoteDynamic"; }
    int GetColumnAlignment(const std::string& column) override;
    bool IsImageColumn(const std::string& column) override;
    // The edited note's row is replaced, even when the filter no longer
    // holds it; a note that is gone makes the table rebuild.
    int UpdateRowsForNotification(const std::string& name, OVDynamicRowSet& rows,
                                  const std::string& value, OVScript* script,
                                  OVDynamicTable* table) override;
    std::vector<OVDynamicColumnSpec> GetAllColumns() override;
    std::vector<OVDynamicColumnSpec> GetDefaultColumns(OVScript* script) override;
    bool CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                     const std::string& column) override;
    int GetRowCount(OVScript* script) override;
    OVDynamicRow GetRowCells(int index, OVScript* script, OVDynamicTable* table) override;
    void RowDoubleClicked(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    void RowSelected(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    // The note "Select ScriptNote" names, else the note pane's; never asks
    // to deselect.
    int FindRowToSelect(OVDynamicRowSet& rows, const OVNotification& notification,
                        OVScriptPaneInterface* pane, OVDynamicTable* table) override;

    // The note manager the script's text holds; null without one.
    static OVScriptNoteMgr* GetNoteMgr(const OVScript* script);
    // Every cell of the note's row, the filter left aside.
    static OVDynamicRow MakeRow(const OVScriptNote& note);
    // The text the filter is looked for in, lower-cased.
    static std::string SearchText(const OVScriptNote& note, int rowNumber);
};
