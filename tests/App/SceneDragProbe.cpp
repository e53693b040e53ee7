// Cards dragged in the running program, on the offscreen platform with a
// home of its own: four scenes with summaries are typed in a new script,
// View > Index Cards (summary) shows them four a row, cards 1 and 2 are
// pressed and dragged further than the drag threshold, and the drag's data
// is dropped on the left half of card 4 through the grid's own drag events:
// the headings read 3, 1, 2, 4 with the two moved cards selected; Edit >
// Undo gives 1, 2, 3, 4 again, Redo the move; Edit > Copy, Paste and Select
// All act on the cards; the script saved and opened again keeps the order
// and each scene's summary.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMIndexCardPaneViewController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives one scripted editing session and gathers its checks in a single probe object, built on
// the first call and kept for the life of the process. DriveTheSceneDrag runs the stages in a
// fixed order: the cards dropped, undone, redone, pasted and saved are those the stage before left
// behind, so a step moved or added changes the orders expected after it. DragOrder and
// DragSummaries read the script's model rather than the cards, so a check passes only when the
// script itself has changed. A missing widget or menu item ends the session early, after its check
// was reported.
ProgramProbe& DragProbe()
{
    static ProgramProbe probe("scene_drag");
    return probe;
}

void DragCheck(bool condition, const std::string& what)
{
    DragProbe().Check(condition, what);
}

// The scenes' headings, first word after the prefix: "1 2 3 4".
std::string DragOrder(OVScript& script)
{
    // The scene list is rebuilt before it is read, so the order comes from the text as it stands
    // after a drop, an undo or a paste.
    script.RebuildScenes();
    std::string order;
    for (int index = 0; index < script.GetSceneCount(); ++index) {
        const std::string heading = script.GetScene(index).GetHeadingText();
        // Takes what follows the last space: "INT. ROOM - 3" gives "3". In a heading with no
        // space, npos + 1 wraps to 0 and the whole heading is taken.
        order += (order.empty() ? "" : " ") + heading.substr(heading.find_last_of(' ') + 1);
    }
    return order;
}

// Joins the summaries in scene order with a bar between them, so a summary left behind by a moved
// scene shows up in the wrong position.
std::string DragSummaries(OVScript& script)
{
    script.RebuildScenes();
    std::string summaries;
    for (int index = 0; index < script.GetSceneCount(); ++index)
        summaries += (summaries.empty() ? "" : "|") + script.GetScene(index).GetSummary();
    return summaries;
}

// The order goes from 1 2 3 4 to 3 1 2 4 by the drop, back by Undo, forward by Redo, to 3 1 2 4 4
// by Paste and back to 3 1 2 4, which is what gets saved to the file.
void DriveTheSceneDrag(const std::filesystem::path& file)
{
    const FrontProbeScript front = CheckFrontProbeScript(DragCheck);
    if (!front.mView || !front.mScript)
        return;
    OMNSDocument* document = front.mDocument;
    QWidget* window = front.mWindow;
    OMQuireTextView* view = front.mView;
    OMSPDocument* scriptDocument = front.mScript;
    TypeProbeScenes(view, {"int. room - 1", "int. room - 2", "int. room - 3", "int. room - 4"},
                    "Rain falls.");
    OVScript* script = scriptDocument->GetQuireDocument()->GetScript();
    DragCheck(DragOrder(*script) == "1 2 3 4",
              "four scenes were typed (" + DragOrder(*script) + ")");
    // Numbered by the starting position, so that after the drag "Summary 3" in first place proves
    // that it travelled with its scene.
    for (int index = 0; index < script->GetSceneCount(); ++index)
        script->GetScene(index).SetSummary("Summary " + std::to_string(index + 1));

    const bool cards = RunProbeMenuItem(window, 7103);
    DragCheck(cards, "the View menu has Index Cards (summary)");
    if (!cards)
        return;
    auto* grid = FindProbeWidget<OMGridView>(window);
    auto* controller = FindProbeWidget<OMIndexCardPaneViewController>(window);
    DragCheck(grid && controller && grid->GetNumberOfCells() == 4, "four cards stand in the pane");
    // Cells 0 to 3 are addressed below without further tests, so any other count stops here.
    if (!grid || !controller || grid->GetNumberOfCells() != 4)
        return;
    // The action is sent straight to the controller with an item of its own, tagged as a
    // cards-across item, so no menu has to be opened for it.
    QAction four("4");
    four.setData(OMIndexCardPaneViewController::kCardsAcrossItem);
    controller->PerformAction("changeCardsAcross:", &four);
    SettleProbeEvents();

    // Cards 1 and 2 selected, then pressed and dragged.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->RectForCellAtIndex(0).center());
    // Shift extends the selection from card 1 to card 2; a plain click would leave only card 2
    // selected.
    QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier,
                      grid->RectForCellAtIndex(1).center());
    SettleProbeEvents();
    DragCheck(grid->GetSelection().size() == 2, "cards 1 and 2 are selected");
    // Owns the drag's data from the runner on. The three drag events below only point to it, so it
    // must outlive them.
    std::unique_ptr<QMimeData> dragged;
    // The runner just keeps the data and returns, running no drag loop, which leaves the drop to
    // be sent by hand.
    grid->SetDragRunner([&dragged](QMimeData* data, const QPixmap& image) {
        dragged.reset(data);
        DragCheck(!image.isNull(), "the drag has an image of the cards");
    });
    const QPoint start = grid->RectForCellAtIndex(1).center();
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, start);
    // Qt's default drag distance is 10 pixels, so 12 down is enough. A move is caused by no
    // button, hence NoButton, but the left one must be reported as held down.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 12)),
                     grid->mapToGlobal(QPointF(start + QPoint(0, 12))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 12));
    DragCheck(dragged && dragged->hasFormat(OMIndexCardPaneViewController::SceneCardType()),
              "the drag carries the scene cards");
    if (!dragged)
        return;

    // Dropped on the left half of card 4.
    const QRect target = grid->RectForCellAtIndex(3);
    // A quarter of the way in is clearly left of the middle: a card 200 wide starting at 600 gives
    // 650, with its middle at 700.
    const QPointF point(target.left() + target.width() / 4.0, target.center().y());
    // Enter, move and drop are sent in the order Qt delivers them in a real drag. MoveAction is
    // the only action offered, so the drop cannot ask for a copy.
    QDragEnterEvent enter(point.toPoint(), Qt::MoveAction, dragged.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    QDragMoveEvent over(point.toPoint(), Qt::MoveAction, dragged.get(), Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid, &over);
    DragCheck(controller->GetDropCellIndex() == 3, "the drop would go before card 4");
    QDropEvent drop(point, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &drop);
    SettleProbeEvents();
    DragCheck(drop.isAccepted(), "the drop was taken");
    // Lifting 1 and 2 out leaves 3 4, and putting them in before 4 gives 3 1 2 4.
    DragCheck(DragOrder(*script) == "3 1 2 4",
              "the headings read 3 1 2 4 (" + DragOrder(*script) + ")");
    // Positions count from zero: the moved cards now stand second and third, so a selection still
    // at 0 and 1 would be the old one.
    DragCheck(grid->GetSelection() == std::set<unsigned>{1, 2}, "the moved cards are selected");
    DragCheck(DragSummaries(*script) == "Summary 3|Summary 1|Summary 2|Summary 4",
              "the summaries moved with their scenes (" + DragSummaries(*script) + ")");

    // The action is kept, as it undoes the paste further down too.
    QAction* undo = FindProbeMenuItem(window, 11);
    DragCheck(undo != nullptr, "the Edit menu has Undo");
    if (!undo)
        return;
    PerformMenuItem(*undo, window);
    SettleProbeEvents();
    // Two cards moved, yet a single Undo must restore both, so the move has to be one undo step.
    DragCheck(DragOrder(*script) == "1 2 3 4",
              "one Undo put the order back (" + DragOrder(*script) + ")");
    // The result is not tested here: without a Redo item the order would stay 1 2 3 4 and the next
    // check would fail.
    RunProbeMenuItem(window, 28);
    DragCheck(DragOrder(*script) == "3 1 2 4",
              "Redo moved them again (" + DragOrder(*script) + ")");

    // The Edit menu acts on the cards: card 4 copied and pasted after
    // itself, undone; Select All takes every card.
    ClickProbeCard(*grid, 3);
    QAction* copy = FindProbeMenuItem(window, 13);
    QAction* paste = FindProbeMenuItem(window, 14);
    QAction* selectAll = FindProbeMenuItem(window, 16);
    DragCheck(copy && paste && selectAll, "the Edit menu has Copy, Paste and Select All");
    if (!copy || !paste || !selectAll)
        return;
    PerformMenuItem(*copy, window);
    PerformMenuItem(*paste, window);
    SettleProbeEvents();
    // The copy has the same heading as its source, so the number 4 appears twice.
    DragCheck(DragOrder(*script) == "3 1 2 4 4",
              "Edit > Paste put the copied card after it (" + DragOrder(*script) + ")");
    PerformMenuItem(*undo, window);
    SettleProbeEvents();
    DragCheck(DragOrder(*script) == "3 1 2 4", "Undo took it out (" + DragOrder(*script) + ")");
    // Comes after the paste was undone, which is why four cards are expected and not five.
    PerformMenuItem(*selectAll, window);
    SettleProbeEvents();
    DragCheck(grid->GetSelection().size() == 4, "Edit > Select All selected every card (" +
                                                    std::to_string(grid->GetSelection().size()) +
                                                    ")");

    // Save As, close, open again.
    OMNSDocument* reopened = ReopenProbeScriptAs(document, window, file, DragCheck);
    // From here on only the reopened document is read; the script and grid used above belong to
    // the one that was closed.
    OMSPDocument* reopenedDocument = ProbeSPDocument(reopened);
    if (!reopenedDocument)
        return;
    OVScript* reopenedScript = reopenedDocument->GetQuireDocument()->GetScript();
    DragCheck(DragOrder(*reopenedScript) == "3 1 2 4",
              "the reopened script keeps the order (" + DragOrder(*reopenedScript) + ")");
    DragCheck(DragSummaries(*reopenedScript) == "Summary 3|Summary 1|Summary 2|Summary 4",
              "the reopened script keeps each summary (" + DragSummaries(*reopenedScript) + ")");
}

} // namespace

int SceneDragProbeMain(int /*argc*/, char** /*argv*/)
{
    // The session runs inside the program that RunProgramProbe starts, and the value that call
    // returns becomes the exit code.
    return RunProgramProbe(DragProbe(), "scene-drag", [](const std::filesystem::path& home) {
        DriveTheSceneDrag(home / "Moved.ovx");
    });
}
