#include "OVScriptNoteDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A note's row with one value in the cell the column sorts by: the text of
// "Name", "Type" or "Scene #", the ISO time behind a date column, or the
// colour number.
OVDynamicRow NoteRow(const std::string& column, int id, const std::string& order,
                     const std::string& value)
{
    OVDynamicRow row = {OVDynamicCell("UniqueId", std::to_string(id)),
                        OVDynamicCell("Order", order),
                        OVDynamicCell("In Script", "", order.empty() ? 0.0f : 8.0f)};
    if (column == "Color")
        row.emplace_back("Color", "", value.empty() ? 0.0f : std::stof(value));
    else if (column == "Date Created")
        row.emplace_back("Date Data", value);
    else if (column == "Date Modified")
        row.emplace_back("Modified Date Data", value);
    else if (!column.empty())
        row.emplace_back(column, value);
    return row;
}

} // namespace

// Each column sorts by its own rule, then by anchor order (an unanchored
// note first), then by id, so no two note rows are ever equal.
TEST(OVScriptNoteDynamicTableDelegateTest, RowsCompareByColumnThenAnchorOrderThenId)
{
    OVScriptNoteDynamicTableDelegate delegate;
    struct Case
    {
        const char* mColumn;
        int mXId;
        const char* mXOrder;
        const char* mXValue;
        int mYId;
        const char* mYOrder;
        const char* mYValue;
        bool mXAfterY;
    };
    const Case cases[] = {
        // Unanchored notes first, among themselves in id order.
        {"Order", 1, "1", "", 2, "", "", true},
        {"", 3, "", "", 2, "", "", true},
        {"Order", 9, "2", "", 1, "10", "", false},
        // Page has no rule of its own: anchor order.
        {"Page", 1, "3", "", 2, "1", "", true},
        // Texts ignore case; equal texts fall back on anchor order, then id.
        {"Name", 1, "1", "beta", 2, "2", "Alpha", true},
        {"Name", 1, "2", "Same", 2, "1", "SAME", true},
        {"Name", 2, "", "same", 1, "", "Same", true},
        {"Type", 1, "1", "idea", 2, "2", "Fix", true},
        // The check mark column: its empty texts tie, anchor order decides.
        {"In Script", 1, "", "", 2, "1", "", false},
        // Dates by time, not by their display text.
        {"Date Created", 1, "1", "20250101T090000", 2, "2", "20241231T235959", true},
        {"Date Modified", 1, "1", "20240101T000000", 2, "2", "20250101T000000", false},
        {"Color", 1, "1", "5", 2, "2", "2", true},
        {"Color", 2, "1", "3", 1, "2", "3", false},
        // Scene numbers by their leading number: 12A ties with 12.
        {"Scene #", 1, "1", "12A", 2, "2", "9", true},
        {"Scene #", 1, "3", "12A", 2, "2", "12", true},
        {"Scene #", 1, "1", "12A", 2, "2", "12", false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(delegate.CompareRows(NoteRow(test.mColumn, test.mXId, test.mXOrder, test.mXValue),
                                       NoteRow(test.mColumn, test.mYId, test.mYOrder, test.mYValue),
                                       test.mColumn),
                  test.mXAfterY)
            << test.mColumn << " " << test.mXId << " " << test.mYId;
}

// Without saved settings: six columns, 50 points wide; the header menu
// offers nine, never the hidden "UniqueId" or the two date data cells.
TEST(OVScriptNoteDynamicTableDelegateTest, ColumnsOfAFreshInstallation)
{
    OVScriptNoteDynamicTableDelegate delegate;
    std::vector<std::string> names;
    for (const OVDynamicColumnSpec& spec : delegate.GetDefaultColumns(nullptr)) {
        names.push_back(spec.mName);
        EXPECT_EQ(spec.mWidth, 50) << spec.mName;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Order", "Name", "Type", "Color", "Date Created", "Page"}));
    names.clear();
    for (const OVDynamicColumnSpec& spec : delegate.GetAllColumns())
        names.push_back(spec.mName);
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Color", "Date Created", "Date Modified",
                                               "In Script", "Name", "Page", "Scene #", "Type"}));
    struct Column
    {
        const char* mName;
        int mAlignment;
        int mIsImage;
    };
    const Column columns[] = {{"Order", 2, 0},        {"Color", 1, 1}, {"In Script", 1, 1},
                              {"Name", 0, 0},         {"Page", 0, 0},  {"Scene #", 0, 0},
                              {"Date Modified", 0, 0}};
    for (const Column& column : columns) {
        const OVDynamicColumnSpec spec = delegate.MakeColumnSpec(column.mName);
        EXPECT_EQ(spec.mAlignment, column.mAlignment) << column.mName;
        EXPECT_EQ(spec.mIsImage, column.mIsImage) << column.mName;
    }
    EXPECT_EQ(delegate.GetPrefsPrefix(), "ScriptNoteDynamic");
    EXPECT_EQ(delegate.GetWidthKey("Date Created"), "ScriptNoteDynamic.Date Created.width");
    EXPECT_EQ(delegate.GetPositionKey("Scene #"), "ScriptNoteDynamic.Scene #.position");
    // No script: no rows, and nothing to update.
    EXPECT_EQ(delegate.GetRowCount(nullptr), 0);
    EXPECT_TRUE(delegate.GetRowCells(0, nullptr, nullptr).empty());
    OVDynamicRowSet rows;
    EXPECT_EQ(
        delegate.UpdateRowsForNotification("scene properties changed", rows, "1", nullptr, nullptr),
        OVDynamicTableDelegate::kNothingToDo);
}
