#pragma once

#include "OVDynamicUserPrefsTableDelegate.h"
#include "OVSceneRowCache.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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
    OVDynamicRowSet BuildRows(OVScript* script, OVDynamicTable* table) override;
    // Without a filter and while the script has as many scenes as rows,
    // each row's sources are read (the heading and length kept unless an
    // edit or a new layout reached the scene); only a row whose sources
    // differ from those it was shown from is made again, and put in again
    // when it differs from what is shown.
    bool UpdateRowsAfterEdit(OVDynamicRowSet& rows, OVScript* script, OVDynamicTable* table,
                             std::pair<int, int>& touched) override;
    void RowDoubleClicked(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    void RowSelected(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    int FindRowToSelect(OVDynamicRowSet& rows, const OVNotification& notification,
                        OVScriptPaneInterface* pane, OVDynamicTable* table) override;

    // The scene a selection notification names, else the one the pane's
    // bottom pane (or the pane itself) has picked; -1 when none.
    static int SceneIndexToSelect(const OVNotification& notification, OVScriptPaneInterface* pane);
    // The text the filter is looked for in, lower-cased.
    std::string SearchText(OVScript* script, int index);
    const OVSceneRowCache& GetKeptTexts() const { return mKept; }
    // The rows put into a set so far, whole builds included.
    std::size_t GetRowsPutIn() const { return mRowsPutIn; }
    // The rows whose cells were made so far, whole builds included.
    std::size_t GetRowsMade() const { return mRowsMade; }

private:
    // What a row's cells are made from besides its place in the list and
    // the text's heading-splitting settings; where the scene stands is not
    // among them, so typing moves no row.
    struct RowSource
    {
        bool mRead = false;
        std::string mHeading;
        std::string mLength;
        std::string mTitle;
        int mColor = 0;
        std::string mNumber;
        std::string mPage;
        bool operator==(const RowSource& other) const = default;
    };
    RowSource ReadRowSource(OVScript* script, int index);
    // The separators and lists a heading is split by, as one text.
    static std::string SplittingSettings(OVScript* script);

    OVSceneRowCache mKept;
    // The rows as BuildRows or UpdateRowsAfterEdit last put them in, by
    // scene index, and the script they were made from.
    std::vector<OVDynamicRow> mShown;
    const OVScript* mShownScript = nullptr;
    // What each shown row was made from, and the settings then.
    std::vector<RowSource> mShownSources;
    std::string mShownSplitting;
    std::size_t mRowsPutIn = 0;
    std::size_t mRowsMade = 0;
};
