/*
 * Checks a grid view that fills a scroll area with cells from a data source and reports selection
 * to a delegate. Make builds a fresh grid of known size, the source counts what it is asked for,
 * and the delegate turns calls into strings whose order can be compared. Tests then act through
 * direct calls or synthetic mouse, key, hover and drag events, and read back the selection, the
 * live cells and the scroll offset. The drag tests also move the real pointer, since a leave event
 * carries no position, and wait on the event loop for the scrolling timer.
 */
#include "OMGridView.h"
#include "OMGridViewCell.h"
#include "OMGridViewDataSource.h"
#include "OMGridViewDelegate.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Cells that count how many were made and can leave gaps.
class GridTestDataSource : public OMGridViewDataSource
{
public:
    unsigned NumberOfCells(OMGridView& /*view*/) override
    {
        // A layout pass over the data asks for the count once, so this tells how many passes were
        // made.
        ++mCountAsked;
        return mCells;
    }
    // Answers with nothing for a gap, else with a queued cell, else with a new one. The source
    // keeps no pointer to the cells it hands out.
    OMGridViewCell* CellForIndex(OMGridView& view, unsigned index) override
    {
        mAsked.push_back(index);
        // Comes before the queue is asked, so that no reusable cell is taken out and then dropped.
        if (mGaps.count(index) != 0)
            return nullptr;
        // The name has to match the one new cells are made with below, or no cell would be found
        // for reuse.
        if (OMGridViewCell* cell = view.DequeueReusableCell("card"))
            return cell;
        // Counts new cells only; a reused one leaves it unchanged, which is how the tests prove
        // reuse.
        ++mMade;
        return new OMGridViewCell("card");
    }
    void RefreshCell(OMGridView& /*view*/, OMGridViewCell& cell) override
    {
        mRefreshed.push_back(cell.GetIndex());
    }

    unsigned mCells = 0;
    int mCountAsked = 0;
    int mMade = 0;
    std::set<unsigned> mGaps;
    std::vector<unsigned> mAsked;
    std::vector<int> mRefreshed;
};

// What the view tells, in order.
class GridTestDelegate : public OMGridViewDelegate
{
public:
    void SelectionChanged(OMGridView& /*view*/) override { mTold.push_back("changed"); }
    void DidSelectCell(OMGridView& /*view*/, unsigned index) override
    {
        mTold.push_back("select " + std::to_string(index));
    }
    void DidDeselectCell(OMGridView& /*view*/, unsigned index) override
    {
        mTold.push_back("deselect " + std::to_string(index));
    }
    void DidDoubleClickCell(OMGridView& /*view*/, unsigned index,
                            Qt::KeyboardModifiers /*modifiers*/) override
    {
        mTold.push_back("double " + std::to_string(index));
    }

    // One list for all kinds of calls, so a comparison checks their order as well as their
    // content. Tests clear it after their setup.
    std::vector<std::string> mTold;
};

// A grid in a shown scroll area whose viewport is exactly the given size.
class GridViewScene : public ::testing::Test
{
protected:
    // Can be called several times in a test: the new scroll area replaces the old one and its
    // grid, while the source and the delegate stay. Pointers to the earlier grid or its cells are
    // no good afterwards.
    void Make(unsigned cells, QSize cell, QSize viewport, unsigned columns = OMGridView::kAutomatic)
    {
        mSource.mCells = cells;
        mArea = std::make_unique<QScrollArea>();
        // Without a frame or scroll bars the viewport has the full size asked for. A hidden scroll
        // bar still keeps its range and value, so the tests can scroll by setting it.
        mArea->setFrameShape(QFrame::NoFrame);
        mArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mArea->resize(viewport);
        mGrid = new OMGridView(mArea.get());
        mGrid->SetDataSource(&mSource);
        mGrid->SetDelegate(&mDelegate);
        mGrid->SetAllowsMultipleSelection(true);
        mGrid->InitCellSize(cell);
        mGrid->SetDesiredNumberOfColumns(columns);
        mArea->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mArea.get()));
        // Read after the window is exposed, when the viewport has its final width; the reload then
        // lays out with it.
        mGrid->SetFrameWidth(mArea->viewport()->width());
        mGrid->ReloadData();
    }

    // List gives the cells in the order they were selected, Set gives the same cells sorted. An
    // order of 2, 5, 3 shows only in the list.
    std::vector<unsigned> List() const { return mGrid->GetSelectionList(); }
    std::set<unsigned> Set() const { return mGrid->GetSelection(); }
    // A point in the grid's own coordinates, not the viewport's, so it stays right when the area
    // is scrolled.
    QPoint CenterOf(unsigned index) const { return mGrid->RectForCellAtIndex(index).center(); }
    int ScrollY() const { return mArea->verticalScrollBar()->value(); }

    // The source and the delegate are declared before the area, so they are destroyed after the
    // grid that points to them.
    GridTestDataSource mSource;
    GridTestDelegate mDelegate;
    std::unique_ptr<QScrollArea> mArea;
    OMGridView* mGrid = nullptr;
};

namespace {

struct GridLayoutCase
{
    const char* mName;
    unsigned mCells;
    int mCellWidth;
    int mFrameWidth;
    unsigned mDesiredColumns;
    unsigned mColumns;
    unsigned mRows;
    int mViewWidth;
};

// The frame width divided by the cell width, rounded down, gives the automatic columns: 350 / 100
// is 3, and 10 cells then need 4 rows. Four fixed columns of 120 make the view 480 wide, more than
// its frame of 350. A frame of 80 holds no column of 100, so there are no rows either.
const GridLayoutCase kGridLayoutCases[] = {
    {"as many as fit", 10, 100, 350, OMGridView::kAutomatic, 3, 4, 350},
    {"fixed columns set the width", 10, 120, 350, 4, 4, 3, 480},
    {"an exact fit", 6, 100, 300, OMGridView::kAutomatic, 3, 2, 300},
    {"narrower than one cell", 10, 100, 80, OMGridView::kAutomatic, 0, 0, 80},
};

} // namespace

TEST_F(GridViewScene, LaysCellsOutInRowsAndColumns)
{
    for (const GridLayoutCase& test : kGridLayoutCases) {
        SCOPED_TRACE(test.mName);
        Make(test.mCells, QSize(test.mCellWidth, 50), QSize(test.mFrameWidth, 400),
             test.mDesiredColumns);
        EXPECT_EQ(mGrid->GetNumberOfColumns(), test.mColumns);
        EXPECT_EQ(mGrid->GetNumberOfRows(), test.mRows);
        EXPECT_EQ(mGrid->width(), test.mViewWidth);
        // The height follows the rows, not the viewport: 4 rows of 50 give 200, and no rows give
        // 0.
        EXPECT_EQ(mGrid->height(), static_cast<int>(test.mRows) * 50);
    }
}

TEST_F(GridViewScene, AnswersPlacesOfIndexesAndIndexesOfPoints)
{
    Make(10, QSize(100, 50), QSize(350, 400));
    // With 3 columns, index 9 is in column 9 % 3 = 0 and row 9 / 3 = 3, which puts its rectangle
    // at y = 3 * 50 = 150.
    EXPECT_EQ(mGrid->PositionOfCellAtIndex(9), QPointF(0, 3));
    EXPECT_EQ(mGrid->RectForCellAtIndex(9), QRect(0, 150, 100, 50));
    EXPECT_EQ(mGrid->RectForCellAtIndex(4), QRect(100, 50, 100, 50));
    // The empty part of the last row answers an index past the cells.
    EXPECT_EQ(mGrid->IndexOfCellAtPoint(QPointF(150, 160)), 10u);
    // This is the same empty place as the point (150, 160), asked for by column and row. Here it
    // is not found, while the point gave 3 * 3 + 1 = 10, so an index from a point has to be
    // checked against the number of cells.
    EXPECT_EQ(mGrid->IndexOfCellAtPosition(QPointF(1, 3)), OMGridView::kNotFound);
    EXPECT_EQ(mGrid->IndexOfCellAtPosition(QPointF(2, 1)), 5u);
    // Outside the cells.
    EXPECT_EQ(mGrid->RectForCellAtIndex(10), QRect());
    EXPECT_EQ(mGrid->RectForCellAtIndex(OMGridView::kNotFound), QRect());
    // The answer for no cell is (0, 0), which is also the place of the first cell, so it cannot
    // serve as a test for a valid index.
    EXPECT_EQ(mGrid->PositionOfCellAtIndex(12), QPointF());
    EXPECT_EQ(mGrid->IndexOfCellAtPoint(QPointF(-1, 10)), OMGridView::kNotFound);
    // Four rows of 50 end at y = 199, so 200 is the first line below them.
    EXPECT_EQ(mGrid->IndexOfCellAtPoint(QPointF(10, 200)), OMGridView::kNotFound);
}

TEST_F(GridViewScene, NarrowerThanOneCellMakesNoCellAndDividesByNothing)
{
    Make(10, QSize(100, 50), QSize(80, 400));
    EXPECT_EQ(mGrid->GetExistingCellCount(), 0u);
    EXPECT_EQ(mSource.mMade, 0);
    EXPECT_EQ(mGrid->RectForCellAtIndex(3), QRect());
    EXPECT_EQ(mGrid->PositionOfCellAtIndex(3), QPointF());
    // An empty range has its first index above its last, so a loop from first to last does not
    // run.
    const auto range = mGrid->VisibleRange();
    EXPECT_GT(range.first, range.second);
}

TEST_F(GridViewScene, OnlyVisibleRowsHaveCellsAndLeavingCellsAreReused)
{
    // Three columns of 100 x 100 in a 300 x 250 viewport: rows 0 to 2 show.
    Make(30, QSize(100, 100), QSize(300, 250));
    // The viewport ends halfway down the third row, and a row shown in part gets its cells too: 3
    // * 3 = 9.
    EXPECT_EQ(mGrid->GetExistingCellCount(), 9u);
    EXPECT_EQ(mSource.mMade, 9);
    for (unsigned index = 0; index < 9; ++index)
        EXPECT_NE(mGrid->CellAtIndex(index), nullptr) << index;
    EXPECT_EQ(mGrid->CellAtIndex(9), nullptr);

    // The current cell stays when scrolled away; the others are queued and
    // the cells coming in reuse them.
    mGrid->SelectCellAtIndex(1, true);
    mArea->verticalScrollBar()->setValue(500);
    EXPECT_NE(mGrid->CellAtIndex(1), nullptr);
    EXPECT_EQ(mGrid->CellAtIndex(0), nullptr);
    EXPECT_NE(mGrid->CellAtIndex(15), nullptr);
    // Offset 500 shows rows 5 to 7, which need nine cells. Eight of the old nine were queued and
    // cell 1 stayed as the current one, so a single new cell was made: 9 + 1 = 10.
    EXPECT_EQ(mSource.mMade, 10) << "the cells of rows 5 to 7 came from the queue";
    EXPECT_EQ(mGrid->CellAtIndex(1)->GetIndex(), 1);
    EXPECT_TRUE(mGrid->CellAtIndex(1)->IsSelected());

    // A reload drops every cell, queued ones too, and keeps the selection.
    mGrid->ReloadData();
    EXPECT_EQ(mGrid->GetQueuedCellCount("card"), 0u);
    // The selection is kept by index, so it survives although the cell that showed it is gone.
    EXPECT_EQ(List(), std::vector<unsigned>{1});
    EXPECT_EQ(Set(), std::set<unsigned>{1});
}

TEST_F(GridViewScene, BatchedChangesMakeOnePass)
{
    Make(10, QSize(100, 50), QSize(350, 400));
    // Make has already caused passes of its own, so counting starts over here.
    mSource.mCountAsked = 0;
    mGrid->BeginChanges();
    mGrid->ReloadData();
    mGrid->SetCellSize(QSize(50, 50));
    mGrid->ReloadData();
    EXPECT_EQ(mSource.mCountAsked, 0);
    EXPECT_EQ(mGrid->GetNumberOfColumns(), 3u) << "no layout while batching";
    mGrid->CommitChanges();
    EXPECT_EQ(mSource.mCountAsked, 1);
    // The three changes were held back until the commit, and its one pass uses the new width: 350
    // / 50 = 7.
    EXPECT_EQ(mGrid->GetNumberOfColumns(), 7u);
}

TEST_F(GridViewScene, AGapIsAskedForAgainOnTheNextPass)
{
    // Set before Make, so that the first layout already meets the gap.
    mSource.mGaps = {2};
    Make(6, QSize(100, 50), QSize(300, 400));
    EXPECT_EQ(mGrid->CellAtIndex(2), nullptr);
    EXPECT_NE(mGrid->CellAtIndex(3), nullptr);
    mSource.mGaps.clear();
    // A layout is enough to fill the gap; the data need not be reloaded.
    mGrid->UpdateLayout();
    EXPECT_NE(mGrid->CellAtIndex(2), nullptr);
}

namespace {

// A step of selection: 's' select adding, 'r' select replacing, 'e'
// extend, 'd' deselect, 'a' select all, 'n' deselect all.
struct GridSelectionStep
{
    char mOperation;
    // Not used by 'a' and 'n', which the table gives a 0.
    unsigned mIndex;
};

struct GridSelectionCase
{
    const char* mName;
    std::vector<GridSelectionStep> mSteps;
    std::vector<unsigned> mList;
    std::set<unsigned> mSet;
};

// The anchor is the first cell of the list, not the latest: after 2, 5, 3, extending to 7 gives 2
// to 7. An extension replaces the selection and lists its cells outward from the anchor, so 6 to 3
// reads 6, 5, 4, 3. Indexes of 10 and above change nothing, whichever step they come with.
const std::vector<GridSelectionCase> kGridSelectionCases = {
    {"added in click order", {{'s', 2}, {'s', 5}, {'s', 3}}, {2, 5, 3}, {2, 3, 5}},
    {"extended from the anchor",
     {{'s', 2}, {'s', 5}, {'s', 3}, {'e', 7}},
     {2, 3, 4, 5, 6, 7},
     {2, 3, 4, 5, 6, 7}},
    {"extended downward", {{'r', 6}, {'e', 3}}, {6, 5, 4, 3}, {3, 4, 5, 6}},
    {"extended without an anchor", {{'e', 4}}, {4}, {4}},
    {"replaced", {{'s', 1}, {'s', 2}, {'r', 8}}, {8}, {8}},
    {"deselected", {{'s', 1}, {'s', 2}, {'s', 3}, {'d', 2}}, {1, 3}, {1, 3}},
    {"outside the cells", {{'s', 1}, {'s', 40}, {'e', 12}, {'d', 30}}, {1}, {1}},
    {"all", {{'s', 4}, {'a', 0}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"none", {{'s', 4}, {'n', 0}}, {}, {}},
};

} // namespace

TEST_F(GridViewScene, KeepsTheOrderOfTheSelection)
{
    for (const GridSelectionCase& test : kGridSelectionCases) {
        SCOPED_TRACE(test.mName);
        // A new grid for each case, so no selection or anchor carries over from the one before.
        Make(10, QSize(100, 50), QSize(350, 400));
        for (const GridSelectionStep& step : test.mSteps) {
            switch (step.mOperation) {
            case 's':
                mGrid->SelectCellAtIndex(step.mIndex, false);
                break;
            case 'r':
                mGrid->SelectCellAtIndex(step.mIndex, true);
                break;
            case 'e':
                mGrid->ExtendSelectionWithCellAtIndex(step.mIndex);
                break;
            case 'd':
                mGrid->DeselectCellAtIndex(step.mIndex);
                break;
            case 'a':
                mGrid->SelectAllCells();
                break;
            default:
                mGrid->DeselectAllCells();
            }
        }
        EXPECT_EQ(List(), test.mList);
        EXPECT_EQ(Set(), test.mSet);
        // Four rows of 50 fit in the 400 high viewport, so all ten cells exist and the pointer can
        // be used unchecked.
        for (unsigned index = 0; index < 10; ++index)
            EXPECT_EQ(mGrid->CellAtIndex(index)->IsSelected(), test.mSet.count(index) != 0)
                << index;
    }
}

TEST_F(GridViewScene, TellsTheDelegateDeselectionsThenSelectionsThenTheChange)
{
    Make(10, QSize(100, 50), QSize(350, 400));
    // The arguments are the first index and a count, so 1 and 3 stand for cells 1 to 3. The log is
    // cleared next, leaving only what later calls tell.
    mGrid->SelectCellsInRange(1, 3, true);
    mDelegate.mTold.clear();
    mGrid->SelectCellsInRange(1, 3, true);
    EXPECT_TRUE(mDelegate.mTold.empty()) << "the same set tells nothing";
    // Moves from cells 1 to 3 to cells 2 to 5. Cells 2 and 3 are in both sets and are not told; 1
    // goes, 4 and 5 come, and the change is told once at the end.
    mGrid->SelectCellsInRange(2, 4, true);
    EXPECT_EQ(mDelegate.mTold,
              (std::vector<std::string>{"deselect 1", "select 4", "select 5", "changed"}));
    // The range sets its first cell as the anchor and its last as the current one.
    EXPECT_EQ(mGrid->AnchorIndex(), 2u);
    EXPECT_EQ(mGrid->CurrentIndex(), 5u);
}

TEST_F(GridViewScene, SelectAllWithoutCellsSelectsNothing)
{
    Make(0, QSize(100, 50), QSize(350, 400));
    mGrid->SelectAllCells();
    EXPECT_TRUE(List().empty());
    EXPECT_TRUE(Set().empty());
    // Without cells both indexes have this large value and not 0, which would pass for the first
    // cell.
    EXPECT_EQ(mGrid->CurrentIndex(), 0x7FFFFFFFu);
    EXPECT_EQ(mGrid->AnchorIndex(), 0x7FFFFFFFu);
}

TEST_F(GridViewScene, ClicksSelectAsTheModifiersSay)
{
    Make(10, QSize(100, 50), QSize(350, 400));
    // Shift without an anchor: the cell alone.
    QTest::mouseClick(mGrid, Qt::LeftButton, Qt::ShiftModifier, CenterOf(4));
    EXPECT_EQ(List(), std::vector<unsigned>{4});
    // Control toggles.
    QTest::mouseClick(mGrid, Qt::LeftButton, Qt::ControlModifier, CenterOf(7));
    QTest::mouseClick(mGrid, Qt::LeftButton, Qt::ControlModifier, CenterOf(1));
    EXPECT_EQ(List(), (std::vector<unsigned>{4, 7, 1}));
    QTest::mouseClick(mGrid, Qt::LeftButton, Qt::ControlModifier, CenterOf(7));
    // Taking out 7 leaves the order of the others, so 4 is still first and anchors the next step.
    EXPECT_EQ(List(), (std::vector<unsigned>{4, 1}));
    // Shift extends from the anchor.
    QTest::mouseClick(mGrid, Qt::LeftButton, Qt::ShiftModifier, CenterOf(6));
    // The extension from 4 to 6 replaces the selection, so cell 1 is dropped.
    EXPECT_EQ(List(), (std::vector<unsigned>{4, 5, 6}));
    // A plain press on a selected cell keeps the selection until the
    // release, which leaves that cell alone.
    QTest::mousePress(mGrid, Qt::LeftButton, Qt::NoModifier, CenterOf(5));
    EXPECT_EQ(Set(), (std::set<unsigned>{4, 5, 6}));
    QTest::mouseRelease(mGrid, Qt::LeftButton, Qt::NoModifier, CenterOf(5));
    EXPECT_EQ(List(), std::vector<unsigned>{5});
    // A click past the last cell selects nothing and clears nothing.
    QTest::mouseClick(mGrid, Qt::LeftButton, Qt::NoModifier, QPoint(250, 160));
    EXPECT_EQ(List(), std::vector<unsigned>{5});
    // A plain double click is told with its cell.
    mDelegate.mTold.clear();
    QTest::mouseDClick(mGrid, Qt::LeftButton, Qt::NoModifier, CenterOf(5));
    // Searched for and not compared as a whole, because the presses of a double click may tell of
    // selections too.
    EXPECT_NE(std::find(mDelegate.mTold.begin(), mDelegate.mTold.end(), "double 5"),
              mDelegate.mTold.end());
}

TEST_F(GridViewScene, ArrowKeysMoveFromTheCurrentCell)
{
    // 20 cells in 4 columns of 100 x 100, two rows visible.
    Make(20, QSize(100, 100), QSize(400, 200), 4);
    mGrid->setFocus();
    // Nothing selected: keys are ignored.
    QTest::keyClick(mGrid, Qt::Key_Down);
    EXPECT_TRUE(List().empty());

    // The last cell selected is the current one, so the keys below start from 3, not from the
    // anchor 2.
    for (unsigned index : {2u, 5u, 3u})
        mGrid->SelectCellAtIndex(index, false);
    QTest::keyClick(mGrid, Qt::Key_Up);
    EXPECT_EQ(List(), (std::vector<unsigned>{2, 5, 3})) << "no row above";
    QTest::keyClick(mGrid, Qt::Key_Down);
    // Down adds one row of 4, from 3 to 7, and the new cell replaces the whole selection.
    EXPECT_EQ(List(), std::vector<unsigned>{7});
    QTest::keyClick(mGrid, Qt::Key_Down);
    QTest::keyClick(mGrid, Qt::Key_Down);
    // From 7 over 11 to 15, which is in row 3 at y = 300, below the 200 that show at first.
    EXPECT_EQ(List(), std::vector<unsigned>{15});
    EXPECT_GT(ScrollY(), 0) << "down scrolls to the cell";
    // Back at the top, with the current cell out of sight, a scroll caused by Left or Right would
    // be noticed.
    mArea->verticalScrollBar()->setValue(0);
    QTest::keyClick(mGrid, Qt::Key_Left);
    QTest::keyClick(mGrid, Qt::Key_Right);
    QTest::keyClick(mGrid, Qt::Key_Right);
    // From 15 to 14, back to 15 and on to 16: Right goes from the end of row 3 to the start of row
    // 4.
    EXPECT_EQ(List(), std::vector<unsigned>{16});
    EXPECT_EQ(ScrollY(), 0) << "left and right never scroll";
    QTest::keyClick(mGrid, Qt::Key_Left, Qt::ShiftModifier);
    // With Shift the selection is extended from the anchor 16 back to 15, so 16 stays first.
    EXPECT_EQ(List(), (std::vector<unsigned>{16, 15}));
}

TEST_F(GridViewScene, ScrollByMovesFromTheCurrentOffset)
{
    // Forty cells in 3 columns make 14 rows, 1400 high, so none of the offsets below comes near an
    // end of the range.
    Make(40, QSize(100, 100), QSize(300, 250));
    mArea->verticalScrollBar()->setValue(120);
    mGrid->ScrollBy(60);
    EXPECT_EQ(ScrollY(), 180);
    mGrid->ScrollBy(-30);
    EXPECT_EQ(ScrollY(), 150);
}

TEST_F(GridViewScene, TheCellUnderThePointerIsTheOneHovering)
{
    Make(10, QSize(100, 100), QSize(300, 450));
    // Lists every hovering cell, so one that failed to give up its hover would show beside the new
    // one. The viewport is higher than the four rows, so all ten cells exist.
    const auto hovering = [this] {
        std::vector<unsigned> cells;
        for (unsigned index = 0; index < 10; ++index)
            if (mGrid->CellAtIndex(index) != nullptr && mGrid->CellAtIndex(index)->IsHovering())
                cells.push_back(index);
        return cells;
    };
    // Over a cell the move reaches the view through the cell.
    QTest::mouseMove(mGrid->CellAtIndex(4), QPoint(50, 50));
    EXPECT_EQ(hovering(), std::vector<unsigned>{4});
    EXPECT_EQ(mGrid->GetLastHoverCellIndex(), 4U);
    QTest::mouseMove(mGrid, CenterOf(1));
    EXPECT_EQ(hovering(), std::vector<unsigned>{1});
    // The empty end of the last row is no cell.
    QTest::mouseMove(mGrid, QPoint(150, 350));
    EXPECT_EQ(hovering(), std::vector<unsigned>{});
    // With no cell under the pointer the index takes this value, which here stands for none.
    EXPECT_EQ(mGrid->GetLastHoverCellIndex(), OMGridView::kAutomatic);

    QTest::mouseMove(mGrid, CenterOf(8));
    EXPECT_EQ(hovering(), std::vector<unsigned>{8});
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(150, 350));
    QApplication::sendEvent(mGrid, &leave);
    EXPECT_EQ(hovering(), std::vector<unsigned>{});
    // A reused cell does not carry the hover along.
    QTest::mouseMove(mGrid, CenterOf(2));
    mGrid->ReloadData();
    // The pointer has not moved from cell 2, yet the cells made by the reload start without hover.
    EXPECT_EQ(hovering(), std::vector<unsigned>{});
}

namespace {

// A source whose drags carry one type of its own.
class DraggingDataSource : public GridTestDataSource
{
public:
    // A drag is accepted by the grid when it carries this type, so it has to match the one set in
    // DataForDrag.
    QStringList PasteboardTypes(OMGridView& /*view*/) override { return {"test/cards"}; }
    // Gives up the new object: it reaches the drag runner, which has to delete it.
    QMimeData* DataForDrag(OMGridView& /*view*/) override
    {
        auto* data = new QMimeData;
        data->setData("test/cards", "x");
        return data;
    }
};

} // namespace

TEST_F(GridViewScene, ADragOutsideTheViewScrollsUntilItComesBackOrEnds)
{
    // Outlives the view, whatever the test's end.
    static DraggingDataSource source;
    // The same count as given to Make, so the switch of source fits the layout already made.
    source.mCells = 40;
    Make(40, QSize(100, 100), QSize(300, 250));
    mGrid->SetDataSource(&source);
    QMimeData data;
    data.setData("test/cards", "x");
    QWidget* viewport = mArea->viewport();
    // The event's position is in grid coordinates, so the scroll offset is added to land 50 below
    // the visible top. The result tells whether the grid accepted the drag.
    const auto enter = [&] {
        QDragEnterEvent event(QPoint(50, ScrollY() + 50), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(mGrid, &event);
        return event.isAccepted();
    };
    // The event has no position, so the pointer must be placed outside before this is called.
    const auto leave = [&] {
        QDragLeaveEvent event;
        QApplication::sendEvent(mGrid, &event);
    };

    // Above the view: it scrolls up, 40 points a tick, every 0.05 s.
    mArea->verticalScrollBar()->setValue(500);
    ASSERT_TRUE(enter());
    QCursor::setPos(viewport->mapToGlobal(QPoint(50, -40)));
    leave();
    EXPECT_TRUE(mGrid->IsAutoScrolling());
    // Reaching 420 from 500 takes two ticks of 40, so the timer repeats and the scrolling is not a
    // single jump.
    EXPECT_TRUE(QTest::qWaitFor([this] { return ScrollY() <= 420; }, 2000));
    EXPECT_EQ(mGrid->GetAutoScrollStep(), -40);
    // Only whole steps were made, wherever the offset stands by now.
    EXPECT_EQ((500 - ScrollY()) % 40, 0);

    // Coming back stops it.
    ASSERT_TRUE(enter());
    EXPECT_FALSE(mGrid->IsAutoScrolling());
    const int stopped = ScrollY();
    // Long enough for three ticks of 0.05 s, had the timer gone on.
    QTest::qWait(150);
    EXPECT_EQ(ScrollY(), stopped);

    // Below the view it scrolls down; beside it nothing moves.
    QCursor::setPos(viewport->mapToGlobal(QPoint(50, 250 + 30)));
    leave();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScrollY() >= stopped + 30; }, 2000));
    // Still 30 below the view, but now left of it as well, and that is enough to hold the
    // scrolling.
    QCursor::setPos(viewport->mapToGlobal(QPoint(-20, 250 + 30)));
    // Lets a tick that was already due go by before the offset is noted.
    QTest::qWait(60);
    const int beside = ScrollY();
    QTest::qWait(150);
    EXPECT_EQ(ScrollY(), beside);

    // Back over the view, a drop ends the drag and the scrolling.
    ASSERT_TRUE(enter());
    leave();
    ASSERT_TRUE(enter());
    QDragMoveEvent over(QPoint(50, ScrollY() + 50), Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(mGrid, &over);
    QDropEvent drop(QPointF(50, ScrollY() + 50), Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(mGrid, &drop);
    EXPECT_FALSE(mGrid->IsAutoScrolling());

    // A drag of the view's own that ends outside it stops the scrolling too.
    const unsigned first = static_cast<unsigned>(ScrollY() / 100) * mGrid->GetNumberOfColumns();
    mGrid->SelectCellAtIndex(first, true);
    bool scrolledInside = false;
    // Takes the place of the system's drag loop and, like it, returns when the drag is over. It
    // runs inside the mouse move sent below, so the grid can stop its scrolling right after it.
    mGrid->SetDragRunner([&](QMimeData* dragged, const QPixmap& /*image*/) {
        std::unique_ptr<QMimeData> owned(dragged);
        // The drag starts over the view, then leaves it upward.
        enter();
        QCursor::setPos(viewport->mapToGlobal(QPoint(50, -40)));
        leave();
        const int before = ScrollY();
        // The scrolling must be seen to run during the drag, or finding it stopped afterwards
        // would prove nothing.
        scrolledInside = QTest::qWaitFor([&] { return ScrollY() < before; }, 2000);
    });
    const QPoint start = CenterOf(first);
    QTest::mousePress(mGrid, Qt::LeftButton, Qt::NoModifier, start);
    // Ten pixels reach Qt's default distance for starting a drag.
    const QPointF to(start + QPoint(10, 0));
    // A move names no button of its own; the held left button is given in the button state.
    QMouseEvent move(QEvent::MouseMove, to, mGrid->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(mGrid, &move);
    EXPECT_TRUE(scrolledInside);
    EXPECT_FALSE(mGrid->IsAutoScrolling());
    QTest::mouseRelease(mGrid, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    // The runner refers to locals of this test, so it is taken out before they go.
    mGrid->SetDragRunner(nullptr);

    // Data of another type is no drag of the view's: leaving starts nothing.
    QMimeData text;
    text.setText("plain");
    QDragEnterEvent refused(QPoint(50, 50), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mGrid, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(GridViewScene, ADragFromAnotherGridStopsThisGridsScrollingWhenItEnds)
{
    // The other pane of a split window: its cards are dragged over this
    // grid and out above it, then dropped elsewhere or given up.
    static DraggingDataSource source;
    source.mCells = 40;
    Make(40, QSize(100, 100), QSize(300, 250));
    mGrid->SetDataSource(&source);
    QScrollArea otherArea;
    otherArea.resize(300, 250);
    // This grid starts the drag and the fixture's grid is merely passed over, so the latter gets
    // an enter and a leave but no drop to tell it of the end.
    auto* other = new OMGridView(&otherArea);
    other->SetDataSource(&source);
    other->InitCellSize(QSize(100, 100));
    otherArea.move(400, 0);
    otherArea.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherArea));
    // Done by hand in the order Make uses: exposed first, then the width, then the reload.
    other->SetFrameWidth(otherArea.viewport()->width());
    other->ReloadData();
    // The press and move below start on this cell, which is selected beforehand as in the test
    // above.
    other->SelectCellAtIndex(0, true);

    mArea->verticalScrollBar()->setValue(500);
    QWidget* viewport = mArea->viewport();
    bool scrolledHere = false;
    other->SetDragRunner([&](QMimeData* dragged, const QPixmap& /*image*/) {
        std::unique_ptr<QMimeData> owned(dragged);
        // Carries the other grid's own data, whose type this grid accepts since both have the same
        // source.
        QDragEnterEvent enter(QPoint(50, ScrollY() + 50), Qt::MoveAction, dragged, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(mGrid, &enter);
        QCursor::setPos(viewport->mapToGlobal(QPoint(50, -40)));
        QDragLeaveEvent leave;
        QApplication::sendEvent(mGrid, &leave);
        const int before = ScrollY();
        // Waits for at least one tick, so the grid is still scrolling when the runner returns to
        // the other grid.
        scrolledHere = QTest::qWaitFor([&] { return ScrollY() < before; }, 2000);
    });
    const QPoint start = other->RectForCellAtIndex(0).center();
    QTest::mousePress(other, Qt::LeftButton, Qt::NoModifier, start);
    const QPointF to(start + QPoint(10, 0));
    QMouseEvent move(QEvent::MouseMove, to, other->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(other, &move);
    // Ends the test here if nothing scrolled, as the checks for a stop would then pass without
    // meaning.
    ASSERT_TRUE(scrolledHere);
    EXPECT_FALSE(mGrid->IsAutoScrolling());
    const int stopped = ScrollY();
    // Three ticks' time with the pointer still above the view: the offset has to stay, not just
    // the flag.
    QTest::qWait(150);
    EXPECT_EQ(ScrollY(), stopped);
    QTest::mouseRelease(other, Qt::LeftButton, Qt::NoModifier, to.toPoint());
}
