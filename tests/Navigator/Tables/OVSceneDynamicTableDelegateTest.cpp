#include "OVSceneDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OVDynamicRow SceneRow(int order, const std::string& title, float color, const std::string& length)
{
    return {OVDynamicCell("Order", std::to_string(order)), OVDynamicCell("Title", title),
            OVDynamicCell("Color", "", color), OVDynamicCell("Page", "1"),
            OVDynamicCell("Length", length)};
}

} // namespace

// Every column sorts by its own rule and falls back on the script order, so
// no two scene rows are ever equal.
TEST(OVSceneDynamicTableDelegateTest, RowsCompareByColumnThenByScriptOrder)
{
    OVSceneDynamicTableDelegate delegate;
    struct Case
    {
        const char* mColumn;
        OVDynamicRow mX;
        OVDynamicRow mY;
        bool mXAfterY;
    };
    const Case cases[] = {
        {"Order", SceneRow(2, "", 0, ""), SceneRow(10, "", 0, ""), false},
        {"", SceneRow(10, "", 0, ""), SceneRow(2, "", 0, ""), true},
        // Page and Scene # list the scenes in script order.
        {"Page", SceneRow(3, "", 0, ""), SceneRow(1, "", 0, ""), true},
        {"Scene #", SceneRow(1, "", 0, ""), SceneRow(3, "", 0, ""), false},
        // No colour sorts first; one colour: script order.
        {"Color", SceneRow(1, "", 2, ""), SceneRow(2, "", 0, ""), true},
        {"Color", SceneRow(1, "", 2, ""), SceneRow(2, "", 2, ""), false},
        // 7/8 before 1 before 1 1/8.
        {"Length", SceneRow(1, "", 0, "1"), SceneRow(2, "", 0, "7/8"), true},
        {"Length", SceneRow(1, "", 0, "1"), SceneRow(2, "", 0, "1 1/8"), false},
        {"Length", SceneRow(1, "", 0, ""), SceneRow(2, "", 0, "1/8"), false},
        // Texts ignore case; equal texts: script order.
        {"Title", SceneRow(1, "barn", 0, ""), SceneRow(2, "Attic", 0, ""), true},
        {"Title", SceneRow(1, "Barn", 0, ""), SceneRow(2, "barn", 0, ""), false},
        {"Title", SceneRow(2, "Barn", 0, ""), SceneRow(1, "BARN", 0, ""), true},
        {"Title", SceneRow(1, "Barn", 0, ""), SceneRow(2, "Barns", 0, ""), false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(delegate.CompareRows(test.mX, test.mY, test.mColumn), test.mXAfterY)
            << test.mColumn << " " << GetCellValue(test.mX, "Order");
}

// Without saved settings: these columns, 50 points wide; "Order" and
// "Length" right, the colour centred as an image.
TEST(OVSceneDynamicTableDelegateTest, ColumnsOfAFreshInstallation)
{
    OVSceneDynamicTableDelegate delegate;
    std::vector<std::string> names;
    for (const OVDynamicColumnSpec& spec : delegate.GetDefaultColumns(nullptr)) {
        names.push_back(spec.mName);
        EXPECT_EQ(spec.mWidth, 50) << spec.mName;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Title", "Location", "Color", "Page"}));
    names.clear();
    for (const OVDynamicColumnSpec& spec : delegate.GetAllColumns())
        names.push_back(spec.mName);
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Color", "Intro", "Length", "Location",
                                               "Page", "Scene #", "Time", "Title"}));
    const std::pair<const char*, int> alignments[] = {
        {"Order", 2}, {"Length", 2}, {"Color", 1}, {"Title", 0}, {"Scene #", 0}};
    for (const auto& [column, alignment] : alignments)
        EXPECT_EQ(delegate.MakeColumnSpec(column).mAlignment, alignment) << column;
    EXPECT_EQ(delegate.MakeColumnSpec("Color").mIsImage, 1);
    EXPECT_EQ(delegate.MakeColumnSpec("Title").mIsImage, 0);
    EXPECT_EQ(delegate.GetWidthKey("Scene #"), "SceneDynamic.Scene #.width");
    EXPECT_EQ(delegate.GetPositionKey("Title"), "SceneDynamic.Title.position");
}
