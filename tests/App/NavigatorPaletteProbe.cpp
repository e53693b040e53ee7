// The navigator palette in the running program, driven as a writer drives it
// on the offscreen platform with a home of its own and no settings yet: the
// palette comes up at start-up and lists the front script's scenes; "barn" in
// its filter leaves the BARN scenes; scene 2's row picked and titled "Dawn"
// with Return gives the script's scene 2 that title, and one Edit > Undo
// takes it off; a summary typed into the summary field for the last row lands
// in scene 3 when the field loses the focus, and a double click on that row
// puts the script's caret at the scene's heading; the palette's close button
// stores "Navigator Visible" false, and item 1439 shows it again. Quitting
// with the palette shown keeps "Navigator Visible" true, and the program
// started again shows it.
// With ORVANE_NAVIGATOR_SHOT set, the palette is saved to that image file.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMNavSceneDynamicController.h"
#include "OMNavigatorWindow.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSceneSummaryEditView.h"
#include "OVNavigator.h"
#include "OVPreference.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& PaletteProbe()
{
    static ProgramProbe probe("navigator_palette");
    return probe;
}

void PaletteCheck(bool condition, const std::string& what)
{
    PaletteProbe().Check(condition, what);
}

// One column of the table's rows, as the writer reads them on the screen.
std::string PaletteRowValues(OMDynamicTableView* view, const std::string& name)
{
    std::string values;
    OMDynamicTable* table = view ? view->GetTable() : nullptr;
    if (!table)
        return values;
    const int column = table->ModelColumnOf(name);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex cell = view->model()->index(row, column);
        values += (row ? "|" : "") + view->model()->data(cell).toString().toStdString();
    }
    return values;
}

// Lets the program answer, then waits until the palette has been told of
// everything the script did: a late notice would otherwise select the
// caret's row again under a click made before it came, as a busy machine
// delays it.
void SettlePalette(OMNavigatorWindow* navigator)
{
    SettleProbeEvents();
    const bool settled = QTest::qWaitFor(
        [navigator] { return navigator->GetRebuildNavigator().IsSettled(); }, 60000);
    PaletteCheck(settled, "the palette caught up with the script");
}

void DriveTheNavigatorPalette()
{
    const FrontProbeScript front = OpenFrontProbeScript();
    QWidget* window = front.mWindow;
    OMSPDocument* scriptDocument = front.mScript;
    PaletteCheck(front.mActive && scriptDocument, "the untitled script's window is active");
    OMQuireTextView* view = front.mView;
    if (!view || !scriptDocument)
        return;
    OVScript* script = scriptDocument->GetQuireDocument()->GetScript();

    auto* navigator =
        dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
    PaletteCheck(navigator && navigator->IsVisible(),
                 "with no settings the palette came up at start-up");
    if (!navigator)
        return;
    PaletteCheck(navigator->GetTabName() == "Scenes", "the palette opened on Scenes");

    TypeProbeScenes(view, {"int. house - day", "ext. barn - night", "int. barn - dawn"},
                    "Rain falls.");
    // The palette follows the front script when it is brought forward.
    ActivateProbeWindow(navigator->GetWindow());
    ActivateProbeWindow(window);
    SettleProbeEvents();
    OMDynamicTableView* table = navigator->GetSceneTable();
    PaletteCheck(PaletteRowValues(table, "Order") == "1|2|3" &&
                     PaletteRowValues(table, "Location") == "HOUSE|BARN|BARN",
                 "the palette lists the three scenes (" + PaletteRowValues(table, "Location") +
                     ")");

    ActivateProbeWindow(navigator->GetWindow());
    QLineEdit* filter = navigator->GetFilterField();
    filter->setFocus();
    QTest::keyClicks(filter, "barn");
    SettlePalette(navigator);
    PaletteCheck(PaletteRowValues(table, "Order") == "2|3",
                 "\"barn\" leaves the BARN scenes (" + PaletteRowValues(table, "Order") + ")");
    if (table->model()->rowCount() < 1)
        return;

    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 0)).center());
    SettlePalette(navigator);
    QLineEdit* title = navigator->GetTitleField();
    PaletteCheck(title->isEnabled(), "scene 2's title can be edited");
    QTest::mouseClick(title, Qt::LeftButton);
    title->selectAll();
    QTest::keyClicks(title, "Dawn");
    QTest::keyClick(title, Qt::Key_Return);
    SettlePalette(navigator);
    PaletteCheck(script->GetScene(1).GetTitle() == "Dawn",
                 "the script's scene 2 is titled Dawn (" + script->GetScene(1).GetTitle() + ")");
    PaletteCheck(PaletteRowValues(table, "Title") == "Dawn|" &&
                     table->selectionModel()->isRowSelected(0, QModelIndex()),
                 "the row shows the title and stays selected (" + PaletteRowValues(table, "Title") +
                     ")");
    QWidget* shot = navigator->GetWindow();
    if (const char* path = std::getenv("ORVANE_NAVIGATOR_SHOT"))
        PaletteCheck(shot->grab().save(QString::fromUtf8(path)), "the palette was saved");

    ActivateProbeWindow(window);
    QAction* undo = FindProbeMenuItem(window, 11);
    PaletteCheck(undo != nullptr, "the Edit menu has Undo");
    if (undo)
        PerformMenuItem(*undo, window);
    SettleProbeEvents();
    PaletteCheck(script->GetScene(1).GetTitle().empty(),
                 "one Undo took the title off (" + script->GetScene(1).GetTitle() + ")");

    // A summary typed for the last row's scene is kept when its field loses
    // the focus; a double click on the row goes to that scene in the script.
    if (table->model()->rowCount() > 1) {
        ActivateProbeWindow(navigator->GetWindow());
        SettlePalette(navigator);
        const QPoint row = table->visualRect(table->model()->index(1, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        SettleProbeEvents();
        OMSceneSummaryEditView* summary = navigator->GetSummaryField();
        QTest::mouseClick(summary, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::keyClicks(summary, "Hay everywhere.");
        QTest::mouseClick(title, Qt::LeftButton);
        SettleProbeEvents();
        PaletteCheck(script->GetScene(2).GetSummary() == "Hay everywhere.",
                     "the summary reached scene 3 (" + script->GetScene(2).GetSummary() + ")");

        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        SettleProbeEvents();
        const int heading = script->GetScene(2).GetOffset();
        PaletteCheck(script->GetText()->GetSelection() == OVGenericRange<int>(heading, heading),
                     "the double click put the caret at scene 3's heading");
    }

    navigator->GetWindow()->close();
    SettleProbeEvents();
    bool visible = true;
    OVPreference().GetBool("Navigator Visible", visible);
    PaletteCheck(!navigator->IsVisible() && !visible,
                 "the close button hid the palette and stored \"Navigator Visible\" false");

    // Item 1439 brings it back and stores that too.
    ActivateProbeWindow(window);
    QAction* toggle = FindProbeMenuItem(window, 1439);
    PaletteCheck(toggle != nullptr, "the menu has item 1439");
    if (!toggle)
        return;
    PerformMenuItem(*toggle, window);
    SettleProbeEvents();
    visible = false;
    OVPreference().GetBool("Navigator Visible", visible);
    PaletteCheck(navigator->IsVisible() && visible, "item 1439 showed the palette again");
}

} // namespace

int NavigatorPaletteProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("navigator-palette");
    if (home.empty())
        return 2;
    RunProbeProgramOnce(PaletteProbe(), DriveTheNavigatorPalette);
    // It quit with the palette shown: started again, the program shows it.
    RunProbeProgramOnce(
        PaletteProbe(),
        [] {
            SettleProbeEvents();
            OVNavigatorWindow* navigator = OVNavigator::GetInstance().GetNavigatorWindow();
            PaletteCheck(navigator && navigator->IsVisible(),
                         "started again, the program shows the palette");
        },
        "the second run");
    RemoveProbeHome(home);
    return PaletteProbe().Finish();
}
