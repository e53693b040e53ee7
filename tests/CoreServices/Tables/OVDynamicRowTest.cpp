/*
 * Checks rows built as ordered lists of cells, each with a key, a text and a number. AppendCell
 * adds to the end, and the lookups search by key from the front, so the first of several equal
 * keys wins. A missing key gives an empty text and the number -1 instead of an error. AreRowsEqual
 * goes by keys, texts and length and leaves the numbers out.
 */
#include "OVDynamicRow.h"

#include <gtest/gtest.h>

namespace {

// The order matters to callers: the comparison test edits the "Title" cell by its index, 1.
OVDynamicRow SceneRow(float colour)
{
    OVDynamicRow row;
    AppendCell(row, OVDynamicCell(OVDynamicCell::kUniqueIdKey, "17"));
    AppendCell(row, OVDynamicCell("Title", "INT. KITCHEN - DAY"));
    AppendCell(row, OVDynamicCell("Color", "", colour));
    return row;
}

TEST(OVDynamicRowTest, CellsAreFoundByKey)
{
    const OVDynamicRow row = SceneRow(3.0f);
    EXPECT_EQ(GetCellCount(row), 3);
    EXPECT_EQ(GetCellValue(row, "UniqueId"), "17");
    EXPECT_EQ(GetCellValue(row, "Title"), "INT. KITCHEN - DAY");
    EXPECT_EQ(GetCellNumber(row, "Color"), 3.0);
    // A cell made without a number holds -1, the same answer as for a missing key, so the number
    // alone cannot tell the two apart.
    EXPECT_EQ(GetCellNumber(row, "Title"), -1.0);

    const OVDynamicCell cell = FindColumnCell(row, "Title");
    EXPECT_EQ(cell.mKey, "Title");
    EXPECT_EQ(cell.mValue, "INT. KITCHEN - DAY");
}

TEST(OVDynamicRowTest, AMissingKeyGivesTheEmptyCell)
{
    const OVDynamicRow row = SceneRow(3.0f);
    EXPECT_EQ(GetCellValue(row, "Page"), "");
    EXPECT_EQ(GetCellNumber(row, "Page"), -1.0);
    const OVDynamicCell cell = FindColumnCell(row, "Page");
    EXPECT_EQ(cell.mKey, "");
    EXPECT_EQ(cell.mValue, "");
    EXPECT_EQ(cell.mNumber, -1.0f);
    EXPECT_EQ(GetCellCount(OVDynamicRow()), 0);
}

TEST(OVDynamicRowTest, TheFirstCellOfAKeyAnswers)
{
    OVDynamicRow row;
    AppendCell(row, OVDynamicCell("Title", "first", 1.0f));
    AppendCell(row, OVDynamicCell("Title", "second", 2.0f));
    EXPECT_EQ(GetCellValue(row, "Title"), "first");
    EXPECT_EQ(GetCellNumber(row, "Title"), 1.0);
}

TEST(OVDynamicRowTest, RowsCompareByKeysAndTextsOnly)
{
    // Colours 3 and 5 differ only in the number, so the rows still count as equal.
    EXPECT_TRUE(AreRowsEqual(SceneRow(3.0f), SceneRow(5.0f)));

    OVDynamicRow otherText = SceneRow(3.0f);
    otherText[1].mValue = "EXT. GARDEN - NIGHT";
    EXPECT_FALSE(AreRowsEqual(SceneRow(3.0f), otherText));

    OVDynamicRow otherKey = SceneRow(3.0f);
    otherKey[1].mKey = "Summary";
    EXPECT_FALSE(AreRowsEqual(SceneRow(3.0f), otherKey));

    OVDynamicRow longer = SceneRow(3.0f);
    AppendCell(longer, OVDynamicCell("Page", "2"));
    EXPECT_FALSE(AreRowsEqual(SceneRow(3.0f), longer));
    // Compared both ways round, so that an extra cell is noticed whichever row holds it.
    EXPECT_FALSE(AreRowsEqual(longer, SceneRow(3.0f)));
    EXPECT_TRUE(AreRowsEqual(OVDynamicRow(), OVDynamicRow()));
}

} // namespace
