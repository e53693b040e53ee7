/*
 * Drives the index card grid in a real window and checks where dragged scene cards land, what a
 * drag carries, and how Delete, Cut and Paste change the script. Tests open a script with
 * OpenScript, take a drag's data from Drag, hand it to DropAt, and read the result back through
 * Order. Data from Drag can go back to the same document, where a drop moves scenes, or to a
 * second one, where it copies them. Selection and undo history are checked as well, because an
 * edit should leave the right cards selected and be undone in one step.
 */
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPane.h"
#include "OMIndexCardPaneViewController.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OVElement.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptTestSupport.h"
#include "ScriptUndoObjects.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A script of six scenes ("INT. ROOM - 1" … "- 6") shown as index cards in
// its real window, the scene views installed as the program installs them;
// drags are caught at the grid's drag runner and dropped through the grid's
// own drag events, as a platform drag would deliver them.
class SceneCardDragWindow : public DocumentWindowTest
{
protected:
    // The undo factory is a static setting of OVScript, so it is in place before a test builds its
    // first script and applies to every script opened after that.
    SceneCardDragWindow()
    {
        InstallSceneViews();
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    }
    // Takes down in reverse order what the constructor set up. Left in place, the static factory
    // would carry over into later tests in the same process.
    ~SceneCardDragWindow() override
    {
        OVScript::SetUndoObjectFactory(nullptr);
        RemoveSceneViews();
    }

    // Builds a new document on each call, so a test can hold two scripts open and drag between
    // them. Each scene is a heading and one action paragraph, so the default six scenes give
    // twelve paragraphs. The steps run in order: text, element types, scene list, card
    // preferences, cleared undo history, then the window and its panel.
    OMNSDocument& OpenScript(int across, int scenes = 6)
    {
        OMNSDocument& host = NewScript(true);
        OVScript& script = ScriptOf(host);
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int index = 1; index <= scenes; ++index) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM - " + std::to_string(index));
            // The action text is the same in each scene, so only the number in the heading tells
            // scenes apart.
            paragraphs.emplace_back(OVElement::kActionType, "Rain.");
        }
        SetParagraphs(script, paragraphs);
        const std::int32_t end = script.GetText()->GetTextLength();
        script.SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        script.RebuildScenes();
        // Set before the index card panel is opened below, so that the grid comes up with this
        // many columns.
        script.GetText()->GetTextData().mSceneNavPrefs.mCardsAcross = across;
        // Building the script must not stay in the history, or a test's single Undo could reach
        // the setup instead of the edit it checks.
        script.GetUndoMgr()->Clear();
        // EXPECT is used rather than ASSERT because this function returns a value, and a fatal
        // googletest assertion can only return from a void function.
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        EXPECT_TRUE(Window(host).GetSplitView()->SetPanel(1, OVView::kIndexCardPanel, 3));
        // Lets the pending show and layout events run, since the tests go on to ask the grid for
        // cell rectangles.
        QApplication::processEvents();
        return host;
    }

    // The split's first pane must be a scene view that shows index cards. The reference cast
    // throws std::bad_cast if its scene pane is of another type.
    static OMIndexCardPane& Pane(const OMNSDocument& host)
    {
        auto* view = dynamic_cast<OMSceneView*>(Window(host).GetSplitView()->GetFirstPane());
        EXPECT_NE(view, nullptr);
        return dynamic_cast<OMIndexCardPane&>(*view->GetScenePane());
    }
    static OMIndexCardPaneViewController& Controller(const OMNSDocument& host)
    {
        return *Pane(host).GetCardController();
    }
    static OMGridView& Grid(const OMNSDocument& host)
    {
        return *Controller(host).GetCollectionView();
    }
    static OVScript& ScriptOf(const OMNSDocument& host)
    {
        return *Script(host).GetQuireDocument()->GetScript();
    }
    // The number at the end of each heading: "1 2 3 4 5 6".
    static std::string Order(const OMNSDocument& host)
    {
        OVScript& script = ScriptOf(host);
        // A drop, a deletion or an Undo changes the text, so the scene list is rebuilt before it
        // is read.
        script.RebuildScenes();
        std::string order;
        for (int index = 0; index < script.GetSceneCount(); ++index) {
            const std::string heading = script.GetScene(index).GetHeadingText();
            // Keeps what follows the last space: in "INT. ROOM - 3" that space is at position 11,
            // so the text from 12 on, "3", is added.
            order += (order.empty() ? "" : " ") + heading.substr(heading.find_last_of(' ') + 1);
        }
        return order;
    }
    // The cells selected, pressed and moved by dy: the drag's data, null
    // when no drag began.
    static std::unique_ptr<QMimeData> Drag(const OMNSDocument& host,
                                           const std::vector<unsigned>& cells, int dy = 10)
    {
        OMGridView& grid = Grid(host);
        grid.DeselectAllCells();
        // Passing false adds to the selection instead of replacing it. The order of the cells
        // matters: the first one is where the mouse is pressed, and the dragged text follows the
        // same order.
        for (unsigned cell : cells)
            grid.SelectCellAtIndex(cell, false);
        std::unique_ptr<QMimeData> data;
        // The runner takes the place of a platform drag and becomes the owner of the data, which
        // the caller then receives. If the grid begins no drag, the lambda is not called and the
        // result stays null.
        grid.SetDragRunner([&data](QMimeData* dragged, const QPixmap&) { data.reset(dragged); });
        const QPoint start = grid.RectForCellAtIndex(cells.front()).center();
        QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, start);
        const QPointF to(start + QPoint(0, dy));
        // Built by hand because QTest::mouseMove has no way to say that a button is held. A move
        // names no button as its cause, only the left one as still down.
        QMouseEvent move(QEvent::MouseMove, to, grid.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
        // Ends the press, so that the next Drag on the same grid starts with the button up.
        QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, to.toPoint());
        return data;
    }
    // Entered, moved over and dropped at the point; whether it was taken.
    static bool DropAt(const OMNSDocument& host, QMimeData& data, const QPointF& point)
    {
        OMGridView& grid = Grid(host);
        QDragEnterEvent enter(point.toPoint(), Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        // A widget that refuses the enter gets no move and no drop from Qt, so the sequence stops
        // here and counts as refused.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent over(point.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &over);
        QDropEvent drop(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        // Work queued by the drop is finished before a test reads the scene order or the
        // selection.
        QApplication::processEvents();
        return drop.isAccepted();
    }
    // On the left half of cell index (four a row): before that cell; past
    // the cells: at the end.
    static QPointF BeforeCell(const OMNSDocument& host, unsigned index)
    {
        OMGridView& grid = Grid(host);
        // An index past the last card means the end. The point lies two pixels inside the bottom
        // right corner: with six cards, four a row, the second row holds only cards 4 and 5, so
        // that corner is empty.
        if (index >= grid.GetNumberOfCells())
            return QPointF(grid.width() - 2, grid.height() - 2);
        const QRect cell = grid.RectForCellAtIndex(index);
        // A quarter of the width from the left is well inside the left half. A point in the right
        // half would mean the place after the cell.
        return QPointF(cell.left() + cell.width() / 4.0, cell.center().y());
    }
};

// Where a drop goes and which cell shows the bar, by the columns and the
// part of the cell under the pointer.
TEST_F(SceneCardDragWindow, DropIndexAndIndicatorFollowThePointer)
{
    struct Case
    {
        int across;
        unsigned cell;
        double fx, fy; // the point inside the cell, as fractions
        // The place to insert before, counted from 0 up to the number of cells, so 4 means between
        // cells 3 and 4.
        unsigned drop;
        unsigned indicatorCell;
        // As the cases here and in the next test show, 1 is the top edge, 2 the bottom, 3 the left
        // and 4 the right. 0 means that no bar is shown.
        int side;
    };
    // With several columns the horizontal half decides, with one column the vertical half. The
    // first two cases share drop index 4 but not the bar: from the right half of cell 3 it stays
    // at that cell's right edge, from the left half of cell 4 it stands at the left of cell 4.
    // Inside a row, the right half of cell 1 gives index 2 and puts the bar on cell 2.
    const Case cases[] = {
        {4, 3, 0.75, 0.5, 4, 3, 4},                             // right half of a row's last cell
        {4, 4, 0.25, 0.5, 4, 4, 3},                             // left half of the next row's first
        {4, 1, 0.75, 0.5, 2, 2, 3}, {1, 2, 0.5, 0.75, 3, 3, 1}, // lower half, one column
        {1, 0, 0.5, 0.25, 0, 0, 1},
    };
    for (const Case& c : cases) {
        OMNSDocument& host = OpenScript(c.across);
        OMIndexCardPaneViewController& controller = Controller(host);
        // The fractions lead to the expected halves only if the grid really has the columns asked
        // for.
        ASSERT_EQ(Grid(host).GetNumberOfColumns(), static_cast<unsigned>(c.across));
        // The cell that shows the bar stands in view.
        Grid(host).ScrollToCellAtIndex(c.indicatorCell);
        QApplication::processEvents();
        const QRect cell = Grid(host).RectForCellAtIndex(c.cell);
        const QPointF point(cell.left() + cell.width() * c.fx, cell.top() + cell.height() * c.fy);
        controller.UpdateDropCellForDragAt(point);
        EXPECT_EQ(controller.GetDropCellIndex(), c.drop) << c.across << " " << c.cell;
        EXPECT_EQ(controller.GetDropIndicatorCellIndex(), c.indicatorCell) << c.cell;
        EXPECT_EQ(Pane(host).GetDropIndex(), static_cast<int>(c.drop));
        auto* shown = dynamic_cast<OMSceneCellView*>(Grid(host).CellAtIndex(c.indicatorCell));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetDropIndicatorSide(), c.side) << c.cell;
        // The end of a drag must clear both the bar in the cell and the index in the controller,
        // or a bar would stay behind with no drag under way.
        controller.DraggingEnded(Grid(host));
        EXPECT_EQ(shown->GetDropIndicatorSide(), 0);
        EXPECT_EQ(controller.GetDropCellIndex(), OMGridView::kNotFound);
    }
}

// Three cards in one column, with the pointer 40 pixels below the last. The drop index equals the
// card count, 3, and no cell has that index, so cell 2 shows the bar on its bottom edge.
TEST_F(SceneCardDragWindow, BelowTheLastCellDropsAtTheEndWithTheBarUnderIt)
{
    OMNSDocument& host = OpenScript(1, 3);
    OMIndexCardPaneViewController& controller = Controller(host);
    const QRect last = Grid(host).RectForCellAtIndex(2);
    controller.UpdateDropCellForDragAt(QPointF(last.center().x(), last.bottom() + 40));
    EXPECT_EQ(controller.GetDropCellIndex(), 3u);
    EXPECT_EQ(controller.GetDropIndicatorCellIndex(), 2u);
    auto* cell = dynamic_cast<OMSceneCellView*>(Grid(host).CellAtIndex(2));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetDropIndicatorSide(), 2);
}

// The distance must be greater than four, in either direction: 4 and -4 begin nothing, 5 does.
TEST_F(SceneCardDragWindow, ADragBeginsOnlyPastFourPoints)
{
    OMNSDocument& host = OpenScript(4);
    EXPECT_EQ(Drag(host, {0}, 4), nullptr);
    EXPECT_EQ(Drag(host, {0}, -4), nullptr);
    EXPECT_NE(Drag(host, {0}, 5), nullptr);
    // The button came up inside the drag: the selection stays whole.
    EXPECT_NE(Drag(host, {0, 2}, 5), nullptr);
    EXPECT_EQ(Grid(host).GetSelection().size(), 2u);
}

// The plain text follows the order of selection, not of the script: cell 2 was picked first, so
// scene 3 comes before scene 1. A lone \r follows each heading, and \r\n closes each scene.
TEST_F(SceneCardDragWindow, TheDragCarriesTheScenesAndTheirTextLineByLine)
{
    OMNSDocument& host = OpenScript(4);
    const std::unique_ptr<QMimeData> data = Drag(host, {2, 0});
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(OMIndexCardPaneViewController::SceneCardType()));
    EXPECT_EQ(data->data(QStringLiteral("text/plain")),
              QByteArray("INT. ROOM - 3\rRain.\r\nINT. ROOM - 1\rRain.\r\n"));
    EXPECT_TRUE(OMIndexCardPaneViewController::SceneCardType().endsWith("scrap.index"));
}

// Dragged scenes 1 and 2 (indexes 0 and 1) dropped before each cell.
TEST_F(SceneCardDragWindow, MovesWithinTheScriptAndRefusesDropsOnThemselves)
{
    struct Case
    {
        // The cell to drop before; 6 is past the last card and means the end.
        unsigned before;
        bool taken;
        const char* order;
    };
    // Places 0 and 1 are the dragged cards themselves and 2 is directly behind them, so none of
    // the three would change the order, and the drop is refused rather than recorded as an empty
    // move.
    const Case cases[] = {
        {0, false, "1 2 3 4 5 6"}, {1, false, "1 2 3 4 5 6"}, {2, false, "1 2 3 4 5 6"},
        {3, true, "3 1 2 4 5 6"},  {6, true, "3 4 5 6 1 2"},
    };
    for (const Case& c : cases) {
        OMNSDocument& host = OpenScript(4);
        std::unique_ptr<QMimeData> data = Drag(host, {0, 1});
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(DropAt(host, *data, BeforeCell(host, c.before)), c.taken) << c.before;
        EXPECT_EQ(Order(host), c.order) << c.before;
        if (c.taken) {
            // Taking out the two dragged scenes shifts the target down by two: a drop before 6
            // lands at 4 and 5, one before 3 lands at 1 and 2.
            const unsigned first = c.before == 6 ? 4u : 1u;
            EXPECT_EQ(Grid(host).GetSelection(), (std::set<unsigned>{first, first + 1}));
            ScriptOf(host).GetUndoMgr()->Undo();
            EXPECT_EQ(Order(host), "1 2 3 4 5 6") << "one Undo restores " << c.before;
        }
    }
}

// The event asks for a move, but between two scripts the drop copies: the target gains scene 3 at
// the front and the source keeps all three of its scenes. The new card is then the selected one.
TEST_F(SceneCardDragWindow, ScenesOfAnotherScriptAreCopiedIn)
{
    OMNSDocument& source = OpenScript(4, 3);
    std::unique_ptr<QMimeData> data = Drag(source, {2});
    ASSERT_NE(data, nullptr);
    OMNSDocument& target = OpenScript(4, 2);
    EXPECT_TRUE(DropAt(target, *data, BeforeCell(target, 0)));
    EXPECT_EQ(Order(target), "3 1 2");
    EXPECT_EQ(Order(source), "1 2 3");
    EXPECT_EQ(Grid(target).GetSelection(), (std::set<unsigned>{0}));
}

TEST_F(SceneCardDragWindow, ForeignAndDamagedDropsChangeNothing)
{
    OMNSDocument& host = OpenScript(4);
    const std::unique_ptr<QMimeData> own = Drag(host, {0});
    ASSERT_NE(own, nullptr);

    // Carries plain text only, without the scene card type, so it is refused even though the text
    // reads like a heading.
    QMimeData text;
    text.setText(QStringLiteral("INT. ELSEWHERE - DAY"));
    EXPECT_FALSE(DropAt(host, text, BeforeCell(host, 3)));

    QMimeData damaged;
    QByteArray bytes = own->data(OMIndexCardPaneViewController::SceneCardType());
    // The type is right but half of the bytes are gone, so the drop must fail as a whole and
    // insert no part of a scene.
    bytes.truncate(bytes.size() / 2);
    damaged.setData(OMIndexCardPaneViewController::SceneCardType(), bytes);
    EXPECT_FALSE(DropAt(host, damaged, BeforeCell(host, 3)));

    // The same script's bytes from outside this process: a copy, never a
    // move that would delete this script's scenes.
    QMimeData copied;
    copied.setData(OMIndexCardPaneViewController::SceneCardType(),
                   own->data(OMIndexCardPaneViewController::SceneCardType()));
    // Read before the valid drop that follows, so that this check covers both refused drops.
    EXPECT_EQ(Order(host), "1 2 3 4 5 6");
    EXPECT_TRUE(DropAt(host, copied, BeforeCell(host, 3)));
    EXPECT_EQ(Order(host), "1 2 3 1 4 5 6");
}

// A read-only script is closed both ways: a drag from it yields no data, and a drop is refused
// although its data comes from a valid drag in a writable script.
TEST_F(SceneCardDragWindow, ASecureScriptNeitherDragsNorTakesDrops)
{
    OMNSDocument& source = OpenScript(4, 3);
    const std::unique_ptr<QMimeData> data = Drag(source, {0});
    ASSERT_NE(data, nullptr);
    OMNSDocument& host = OpenScript(4, 3);
    ScriptOf(host).GetText()->SetReadOnly(true);
    EXPECT_EQ(Drag(host, {1}), nullptr);
    EXPECT_FALSE(DropAt(host, *data, BeforeCell(host, 0)));
    EXPECT_EQ(Order(host), "1 2 3");
    ScriptOf(host).GetText()->SetReadOnly(false);
}

// Delete and Forward Delete clear the three selected cards at once; with a
// modifier the key is not the pane's.
TEST_F(SceneCardDragWindow, DeleteKeysClearTheSelectedScenesOnce)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* order;
    };
    // Cells 1 to 3 hold scenes 2, 3 and 4, which leaves "1 5 6".
    const Case cases[] = {
        {Qt::Key_Backspace, Qt::NoModifier, "1 5 6"},
        {Qt::Key_Delete, Qt::NoModifier, "1 5 6"},
        {Qt::Key_Delete, Qt::ControlModifier, "1 2 3 4 5 6"},
    };
    for (const Case& c : cases) {
        OMNSDocument& host = OpenScript(4);
        OMGridView& grid = Grid(host);
        grid.SelectCellsInRange(1, 3, true);
        grid.setFocus();
        QTest::keyClick(&grid, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(Order(host), c.order) << c.key;
        // Undo is tried only where something was deleted. In the modifier case the history is
        // still empty.
        if (std::string(c.order) == "1 5 6") {
            // The last selected index was 3, but only cells 0 to 2 remain, so the selection falls
            // back to the last of them.
            EXPECT_EQ(grid.GetSelectionList(), std::vector<unsigned>{2});
            ScriptOf(host).GetUndoMgr()->Undo();
            EXPECT_EQ(Order(host), "1 2 3 4 5 6") << "one Undo";
        }
    }
}

// Cells 3 and 1 are selected in that order, and the cut takes out scenes 4 and 2. The order of
// picking decides which card is selected after the cut, but not the order in which the scenes are
// pasted.
TEST_F(SceneCardDragWindow, CutAndPasteMoveScenesThroughTheClipboard)
{
    OMNSDocument& host = OpenScript(4);
    OMGridView& grid = Grid(host);
    OMIndexCardPaneViewController& controller = Controller(host);
    grid.SelectCellAtIndex(3, true);
    grid.SelectCellAtIndex(1, false);
    ASSERT_TRUE(controller.PerformAction("cut:", nullptr));
    EXPECT_EQ(Order(host), "1 3 5 6");
    // The last selected scene was index 1: its place is now held by "3".
    EXPECT_EQ(grid.GetSelectionList(), std::vector<unsigned>{1});

    grid.SelectCellAtIndex(0, true);
    // The scenes go in after the selected card 0, in script order, 2 before 4, although 4 was
    // picked first. The pasted cards at 1 and 2 become the selection.
    ASSERT_TRUE(controller.PerformAction("paste:", nullptr));
    EXPECT_EQ(Order(host), "1 2 4 3 5 6");
    EXPECT_EQ(grid.GetSelection(), (std::set<unsigned>{1, 2}));

    ASSERT_TRUE(controller.PerformAction("selectAll:", nullptr));
    EXPECT_EQ(grid.GetSelection().size(), 6u);
}
