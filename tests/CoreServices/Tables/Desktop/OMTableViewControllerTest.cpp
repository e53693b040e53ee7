/*
 * Runs the two string table controllers as the model behind a real QTableView and reads cells,
 * headers and selection back. A controller gets its columns through SetColumns, its view through
 * SetTableView and its rows through SetData, which keeps its own copy. One controller shows a
 * row's single string in every column, while the other looks the text up by the column's
 * identifier. Selection questions go to the attached table, so they answer -1 or empty text when
 * there is no table or no selected row.
 */
#include "OMMultiColumnStringTableViewController.h"
#include "OMStringVectorTableViewController.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Counts the selection changes the table reports.
class CountingStringTableController : public OMStringVectorTableViewController
{
public:
    int mSelectionChanges = 0;

protected:
    // The base class calls this hook, so the counter shows how often a change was reported, not
    // merely that one was.
    void SelectionChanged() override { ++mSelectionChanges; }
};

// Goes through the table's own model, so a cell is read by the path the view uses and not straight
// from the controller.
QString ShownCell(const QTableView& table, int row, int column)
{
    return table.model()->data(table.model()->index(row, column)).toString();
}

TEST(OMStringVectorTableViewControllerTest, EveryColumnShowsTheRowsStringAndSetDataCopies)
{
    QTableView table;
    OMStringVectorTableViewController controller;
    // Two identifiers but one title: the second column is left to fall back on its identifier.
    controller.SetColumns({"name", "mark"}, {"Name"});
    controller.SetTableView(&table);
    std::vector<std::string> names{"Red", "Caf\x8e", "Blue"};
    controller.SetData(names);
    // Row 0 must still read "Red" below, which holds only if SetData copied the vector.
    names[0] = "changed after";

    ASSERT_EQ(table.model(), &controller);
    EXPECT_EQ(table.model()->rowCount(), 3);
    EXPECT_EQ(table.model()->columnCount(), 2);
    EXPECT_EQ(ShownCell(table, 0, 0), QStringLiteral("Red"));
    EXPECT_EQ(ShownCell(table, 0, 1), QStringLiteral("Red"));
    // Mac OS Roman inside, Unicode on screen.
    EXPECT_EQ(ShownCell(table, 1, 1), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(controller.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // A column without a title of its own shows its identifier.
    EXPECT_EQ(controller.headerData(1, Qt::Horizontal).toString(), QStringLiteral("mark"));

    controller.ClearData();
    EXPECT_EQ(table.model()->rowCount(), 0);
}

// The comparison is exact and case-sensitive: "red" gives row 2, the prefix "Blu" gives -1, and of
// the equal rows 1 and 3 the lower one answers. Before SetData there are no rows, so the answer is
// -1.
TEST(OMStringVectorTableViewControllerTest, FindRowWithStringAnswersTheFirstEqualRow)
{
    OMStringVectorTableViewController controller;
    EXPECT_EQ(controller.FindRowWithString(QStringLiteral("Red")), -1);
    controller.SetData({"Blue", "Red", "red", "Red"});
    struct Case
    {
        QString mText;
        int mRow;
    };
    const std::vector<Case> cases{{QStringLiteral("Red"), 1},
                                  {QStringLiteral("red"), 2},
                                  {QStringLiteral("Blue"), 0},
                                  {QStringLiteral("Blu"), -1},
                                  {QString(), -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText.toStdString());
        EXPECT_EQ(controller.FindRowWithString(c.mText), c.mRow);
    }
}

TEST(OMStringVectorTableViewControllerTest, ARowPastTheDataIsARangeError)
{
    OMStringVectorTableViewController controller;
    controller.SetData({"Red"});
    // Only the row is checked here: column 3 still gives the row's string although no columns were
    // set.
    EXPECT_EQ(controller.ObjectValue(0, 3), QStringLiteral("Red"));
    EXPECT_THROW(controller.ObjectValue(1, 0), std::out_of_range);
    EXPECT_THROW(controller.ObjectValue(-1, 0), std::out_of_range);
    // Asked only with good rows; outside them the answer is empty.
    EXPECT_TRUE(controller.StringAtRow(1).isEmpty());
}

TEST(OMStringVectorTableViewControllerTest, TheSelectionIsReadAndItsChangesReported)
{
    QTableView table;
    CountingStringTableController controller;
    // No table is attached yet, so there is no selection model to ask.
    EXPECT_EQ(controller.SelectedRow(), -1);
    controller.SetTableView(&table);
    controller.SetData({"Red", "Blue", "Pink"});
    EXPECT_EQ(controller.SelectedRow(), -1);
    EXPECT_TRUE(controller.SelectedItem().isEmpty());

    table.selectRow(2);
    EXPECT_EQ(controller.SelectedRow(), 2);
    EXPECT_EQ(controller.SelectedItem(), QStringLiteral("Pink"));
    // A count of 1 also shows that attaching the table and filling it reported no change.
    EXPECT_EQ(controller.mSelectionChanges, 1);
    // Qt's clearSelection drops the selection but keeps the current index, so SelectedRow has to
    // go by the selection to give -1 here.
    table.selectionModel()->clearSelection();
    EXPECT_EQ(controller.SelectedRow(), -1);
    EXPECT_EQ(controller.mSelectionChanges, 2);
}

TEST(OMStringVectorTableViewControllerTest, TheTableLetsGoOfAControllerThatGoes)
{
    QTableView table;
    auto controller = std::make_unique<OMStringVectorTableViewController>();
    controller->SetTableView(&table);
    controller->SetData({"Red"});
    // The controller is destroyed while it is still the table's model. The table must then report
    // no model, as a pointer left behind would dangle.
    controller.reset();
    EXPECT_EQ(table.model(), nullptr);

    // And a table that goes first leaves the controller without one.
    OMStringVectorTableViewController survivor;
    {
        QTableView shortLived;
        survivor.SetTableView(&shortLived);
    }
    EXPECT_EQ(survivor.GetTableView(), nullptr);
    // The selection went with the table, so this question must not reach the destroyed view.
    EXPECT_EQ(survivor.SelectedRow(), -1);
}

TEST(OMMultiColumnStringTableViewControllerTest, EachCellIsTheRowsTextUnderTheColumnsIdentifier)
{
    QTableView table;
    OMMultiColumnStringTableViewController controller;
    controller.SetColumns({"scene", "page"});
    controller.SetTableView(&table);
    // The second row has no "page" entry, so its cell in column 1 has to come out empty and not
    // fail.
    std::vector<OMMultiColumnStringTableViewController::Row> rows{
        {{"scene", "INT. HOUSE"}, {"page", "3"}}, {{"scene", "EXT. ROAD"}}};
    controller.SetData(rows);
    rows[0]["page"] = "9";

    EXPECT_EQ(table.model()->rowCount(), 2);
    EXPECT_EQ(ShownCell(table, 0, 0), QStringLiteral("INT. HOUSE"));
    EXPECT_EQ(ShownCell(table, 0, 1), QStringLiteral("3"));
    EXPECT_EQ(ShownCell(table, 1, 0), QStringLiteral("EXT. ROAD"));
    // QString compares null and empty strings as equal, so either answer passes.
    EXPECT_EQ(ShownCell(table, 1, 1), QString());
    EXPECT_EQ(controller.GetData().size(), 2U);
    EXPECT_EQ(controller.GetData()[0].at("page"), "3");
    // Rows 0 and 1 exist, so 2 is the first row out of range.
    EXPECT_THROW(controller.ObjectValue(2, 0), std::out_of_range);
}

} // namespace
