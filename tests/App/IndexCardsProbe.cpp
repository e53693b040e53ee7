// The index cards in the running program, driven as a writer drives them on
// the offscreen platform with a home of its own: three scenes are typed in a
// new script, View > Index Cards (summary) turns the pane into cards, the
// second card is clicked and its heading typed in lower case, Tab moves on:
// the script's second heading reads in capitals; Edit > Undo puts it back.
// Four cards a row are chosen; the script is saved, closed and opened again:
// its pane shows the cards, with summaries, four a row.
// With ORVANE_INDEX_CARDS_SHOT set, the window is saved to that image file.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMSplitView.h"
#include "OVDocumentRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVView.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

ProgramProbe& CardsProbe()
{
    static ProgramProbe probe("index_cards");
    return probe;
}

void CardsCheck(bool condition, const std::string& what)
{
    CardsProbe().Check(condition, what);
}

std::int16_t CardsFirstPaneType(const OMNSDocument* document)
{
    OMSplitView* split = ProbeSplitView(document);
    return ProbePaneType(split ? split->GetFirstPane() : nullptr);
}

void DriveTheIndexCards(const std::filesystem::path& file)
{
    const FrontProbeScript front = CheckFrontProbeScript(CardsCheck);
    if (!front.mView || !front.mScript)
        return;
    OMNSDocument* document = front.mDocument;
    QWidget* window = front.mWindow;
    OMQuireTextView* view = front.mView;

    // Three scenes.
    TypeProbeScenes(view, {"int. house - day", "ext. yard - night", "int. attic - dawn"},
                    "Rain falls.");
    OVScript* script = ProbeScriptDocument(document)->GetScript();
    script->UpdateScenes();
    CardsCheck(script->GetSceneCount() == 3,
               "three scenes were typed (" + std::to_string(script->GetSceneCount()) + ")");

    // View > Index Cards (summary).
    QAction* cards = FindProbeMenuItem(window, 7103);
    CardsCheck(cards && cards->text() == "Index Cards (summary)",
               "the View menu has Index Cards (summary)");
    if (!cards)
        return;
    PerformMenuItem(*cards, window);
    SettleProbeEvents();
    CardsCheck(CardsFirstPaneType(document) == OVView::kIndexCardPanel,
               "the pane shows index cards");
    auto* grid = FindProbeWidget<OMGridView>(window);
    CardsCheck(grid && grid->GetNumberOfCells() == 3 && grid->GetExistingCellCount() == 3,
               "three cards stand in the pane");
    if (!grid || grid->GetNumberOfCells() != 3)
        return;

    // Card 2 clicked, its heading clicked and typed, then Tab.
    ClickProbeCard(*grid, 1);
    CardsCheck(grid->GetSelectionList() == std::vector<unsigned>{1}, "card 2 is selected");
    auto* card = dynamic_cast<OMIndexCardCellView*>(grid->CellAtIndex(1));
    OMIndexSceneHeadingTextField* heading = card ? card->GetHeadingField() : nullptr;
    CardsCheck(heading != nullptr, "card 2 has a heading field");
    if (!heading)
        return;
    QTest::mouseClick(heading, Qt::LeftButton, Qt::NoModifier, heading->rect().center());
    SettleProbeEvents();
    CardsCheck(heading->hasFocus(), "a click in the selected card's heading edits it");
    heading->selectAll();
    QTest::keyClicks(heading, "int. barn - day");
    CardsCheck(heading->text() == "INT. BARN - DAY",
               "the heading shows capitals as typed (" + heading->text().toStdString() + ")");
    QTest::keyClick(heading, Qt::Key_Tab);
    SettleProbeEvents();
    CardsCheck(script->GetScene(1).GetHeadingText() == "INT. BARN - DAY",
               "the script's second heading reads INT. BARN - DAY (" +
                   script->GetScene(1).GetHeadingText() + ")");
    SaveProbeShot(window, "ORVANE_INDEX_CARDS_SHOT", CardsCheck);

    // Edit > Undo.
    QAction* undo = FindProbeMenuItem(window, 11);
    CardsCheck(undo != nullptr, "the Edit menu has Undo");
    if (!undo)
        return;
    PerformMenuItem(*undo, window);
    SettleProbeEvents();
    script->UpdateScenes();
    CardsCheck(script->GetScene(1).GetHeadingText() == "EXT. YARD - NIGHT",
               "Undo put the heading back (" + script->GetScene(1).GetHeadingText() + ")");

    // Four cards a row, kept with the script.
    auto* controller = FindProbeWidget<OMIndexCardPaneViewController>(window);
    QAction four("4");
    four.setData(OMIndexCardPaneViewController::kCardsAcrossItem);
    CardsCheck(controller && controller->PerformAction("changeCardsAcross:", &four) &&
                   grid->GetNumberOfColumns() == 4,
               "four cards stand in a row");

    // Save As, close, open again.
    OMNSDocument* reopened = ReopenProbeScriptAs(document, window, file, CardsCheck);
    if (!reopened)
        return;
    CardsCheck(CardsFirstPaneType(reopened) == OVView::kIndexCardPanel,
               "the reopened script's pane shows index cards");
    auto* reopenedGrid = FindProbeWidget<OMGridView>(reopened->GetWindowWidget());
    CardsCheck(reopenedGrid && reopenedGrid->GetNumberOfCells() == 3,
               "the reopened pane has three cards");
    OMSPDocument* reopenedScript = ProbeSPDocument(reopened);
    OVView* reopenedPane = reopenedScript->GetSPWindow()->GetSplitView()->GetFirstPane();
    CardsCheck(reopenedPane->GetDisplayMode() == 3, "the cards show summaries again");
    CardsCheck(reopenedGrid && reopenedGrid->GetNumberOfColumns() == 4,
               "the cards stand four a row again");
}

} // namespace

int IndexCardsProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(CardsProbe(), "index-cards", [](const std::filesystem::path& home) {
        DriveTheIndexCards(home / "Cards.ovx");
    });
}
