// The scene panes beside the script in the running program, on the offscreen
// platform with a home of its own: four scenes typed in a new script, View >
// Split Vertically, View > Index Cards (summary) in the active pane, the
// third card clicked and its "Got To Scene" posted: the script pane beside
// the cards holds the caret at the third scene's heading and is the active
// pane. Saved, closed and opened again, the window shows the cards beside
// the script text once more.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMSplitView.h"
#include "OVNotificationCenter.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "OVSubject.h"
#include "OVTextDisplay.h"
#include "OVView.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& PanesProbe()
{
    static ProgramProbe probe("scene_panes_in_window");
    return probe;
}

void PanesCheck(bool condition, const std::string& what)
{
    PanesProbe().Check(condition, what);
}

bool RunMenuItem(QWidget* window, int commandId, const std::string& what)
{
    const bool ran = RunProbeMenuItem(window, commandId);
    PanesCheck(ran, "the menu bar has " + what);
    return ran;
}

void DriveTheScenePanes(const std::filesystem::path& file)
{
    const FrontProbeScript front = CheckFrontProbeScript(PanesCheck);
    if (!front.mView || !front.mScript)
        return;
    OMNSDocument* document = front.mDocument;
    QWidget* window = front.mWindow;
    OMQuireTextView* view = front.mView;
    OMSPDocument* scriptDocument = front.mScript;
    TypeProbeScenes(
        view, {"int. house - day", "ext. yard - night", "int. attic - dawn", "ext. road - dusk"},
        "Rain falls on the roof.");
    OVScript* script = scriptDocument->GetQuireDocument()->GetScript();
    script->UpdateScenes();
    PanesCheck(script->GetSceneCount() == 4,
               "four scenes were typed (" + std::to_string(script->GetSceneCount()) + ")");
    if (script->GetSceneCount() != 4)
        return;

    // Split, then summary cards in the active (first) pane.
    if (!RunMenuItem(window, 50305, "View > Split Vertically"))
        return;
    OMSplitView* split = ProbeSplitView(document);
    PanesCheck(split && split->GetSplitOrientation() == 2, "the window is split side by side");
    if (!split || !split->IsSplit())
        return;
    PanesCheck(split->GetActivePaneIndex() == 1, "the first pane is the active one");
    if (!RunMenuItem(window, 7103, "View > Index Cards (summary)"))
        return;
    PanesCheck(ProbePaneType(split->GetFirstPane()) == OVView::kIndexCardPanel &&
                   split->GetFirstPane()->GetDisplayMode() == 3,
               "the first pane shows summary cards");
    PanesCheck(ProbePaneType(split->GetSecondPane()) == OVView::kScriptPanel,
               "the second pane shows the script text");
    PanesCheck(scriptDocument->GetQuireDocument()->IsDirty(),
               "the changed layout is a change to save");

    // The third card chosen, its "Got To Scene" posted.
    auto* grid = FindProbeWidget<OMGridView>(window);
    PanesCheck(grid && grid->GetNumberOfCells() == 4, "four cards stand in the pane");
    if (!grid || grid->GetNumberOfCells() != 4)
        return;
    ClickProbeCard(*grid, 2);
    PanesCheck(grid->GetSelectionList() == std::vector<unsigned>{2}, "card 3 is selected");
    PanesCheck(split->GetActivePaneIndex() == 1, "the cards are the active pane");
    OVDisplayPane* cards = split->GetFirstPane()->GetDisplayPane();
    OVNotificationCenter::Instance()->Post(
        "Got To Scene", static_cast<const void*>(static_cast<const OVSubject*>(cards)));
    SettleProbeEvents();
    auto* text = dynamic_cast<OVTextDisplay*>(split->GetSecondPane()->GetDisplayPane());
    const int heading = script->GetScene(2).GetRange().mStart;
    PanesCheck(text && text->GetSelection().mStart == heading &&
                   text->GetSelection().mEnd == heading,
               "the script pane holds the caret at the third scene's heading (" +
                   std::to_string(text ? text->GetSelection().mStart : -1) + ", heading at " +
                   std::to_string(heading) + ")");
    PanesCheck(split->GetActivePaneIndex() == 2, "the script pane is the active one");
    SaveProbeShot(window, "ORVANE_SCENE_PANES_SHOT", PanesCheck);

    // Save As, close, open again.
    OMNSDocument* reopened = ReopenProbeScriptAs(document, window, file, PanesCheck);
    OMSplitView* reopenedSplit = ProbeSplitView(reopened);
    if (!reopenedSplit)
        return;
    PanesCheck(reopenedSplit->GetSplitOrientation() == 2, "the reopened window is split again");
    PanesCheck(ProbePaneType(reopenedSplit->GetFirstPane()) == OVView::kIndexCardPanel &&
                   reopenedSplit->GetFirstPane()->GetDisplayMode() == 3,
               "the summary cards are back in the first pane");
    PanesCheck(ProbePaneType(reopenedSplit->GetSecondPane()) == OVView::kScriptPanel,
               "the script text is back beside them");
    PanesCheck(reopenedSplit->GetActivePaneIndex() == 2, "the script pane is active again");
    auto* reopenedGrid = FindProbeWidget<OMGridView>(reopened->GetWindowWidget());
    PanesCheck(reopenedGrid && reopenedGrid->GetNumberOfCells() == 4,
               "the reopened cards pane has four cards");
}

} // namespace

int ScenePanesInWindowProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(PanesProbe(), "scene-panes", [](const std::filesystem::path& home) {
        DriveTheScenePanes(home / "Panes.ovx");
    });
}
