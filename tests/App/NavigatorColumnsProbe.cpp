// The Scenes columns of the navigator in the running program, with a home
// of its own and no settings yet: Tools > Show Navigator hides the palette
// shown at start-up and Tools > Navigator > Scenes brings it back on the
// Scenes tab; the header's right-click menu hides "Page" and shows
// "Length", and two clicks on the "Length" header sort the three typed
// scenes by length, longest first. Started again, the program shows Order,
// Title, Location, Color, Length sorted by Length descending over the same
// scenes typed anew, and the settings file holds "SceneDynamic.Sort.by" as
// "Length" and no position for "Page". The second start is a process of its
// own (the probe run again with --started-again in the same home).
// With ORVANE_NAVIGATOR_COLUMNS_SHOT set, the palette of the second run is
// saved to that image file.

#include "OMCBundle.h"
#include "OMCommandRouting.h"
#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMMainMenuBar.h"
#include "OMNavigatorWindow.h"
#include "OMPreference.h"
#include "OMQuireTextView.h"
#include "OVNavigator.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

ProgramProbe& ColumnsProbe()
{
    static ProgramProbe probe("navigator_columns");
    return probe;
}

void ColumnsCheck(bool condition, const std::string& what)
{
    ColumnsProbe().Check(condition, what);
}

OMNavigatorWindow* ProbeNavigator()
{
    return dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
}

// The shown columns from the left, as the header shows them.
std::string ShownColumns(OMDynamicTable* table)
{
    std::string names;
    if (table)
        for (const OVDynamicColumnSpec& spec : table->GetColumns())
            names += (names.empty() ? "" : ",") + spec.mName;
    return names;
}

// One column's cells from the top, as the view shows them.
std::string ColumnValues(OMDynamicTableView* view, const std::string& name)
{
    std::string values;
    OMDynamicTable* table = view ? view->GetTable() : nullptr;
    const int column = table ? table->ModelColumnOf(name) : -1;
    if (column < 0)
        return values;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        values += (row ? "|" : "") +
                  view->model()->data(view->model()->index(row, column)).toString().toStdString();
    return values;
}

// Three scenes of one, twenty-four and eight lines of action.
void TypeScenesOfThreeLengths(OMQuireTextView* view)
{
    view->setFocus();
    const std::pair<const char*, int> scenes[] = {
        {"int. house - day", 1}, {"ext. barn - night", 24}, {"int. barn - dawn", 8}};
    for (const auto& [heading, lines] : scenes) {
        QTest::keyClicks(view, heading);
        QTest::keyClick(view, Qt::Key_Return);
        for (int line = 0; line < lines; ++line) {
            QTest::keyClicks(view, "Rain.");
            QTest::keyClick(view, Qt::Key_Return);
        }
        QTest::keyClick(view, Qt::Key_Return);
    }
    SettleProbeEvents();
}

// The palette brought up to date with the front script, as when the writer
// moves between the two windows and pauses.
void SettlePalette(QWidget* script, OMNavigatorWindow* navigator)
{
    ActivateProbeWindow(navigator->GetWindow());
    ActivateProbeWindow(script);
    QTest::qWait(600);
    SettleProbeEvents();
}

// Tools > Navigator > Scenes: the submenu of the Show Navigator command.
QAction* NavigatorScenesItem(QWidget* window)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QMenu* menu : bar->findChildren<QMenu*>())
        if (menu->menuAction()->data().toInt() == 1439 && !menu->actions().isEmpty())
            return menu->actions().front();
    return nullptr;
}

// A right click on the header, and the menu item of that title clicked once
// the menu is up.
void ChooseFromHeaderMenu(OMDynamicTableView* view, const QString& title)
{
    bool chosen = false;
    QTimer::singleShot(150, [&chosen, title] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == title) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        menu->close();
    });
    QHeaderView* header = view->horizontalHeader();
    const QPoint point(5, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                            header->viewport()->mapToGlobal(point));
    QApplication::sendEvent(header->viewport(), &event);
    SettleProbeEvents();
    ColumnsCheck(chosen, "the header menu offered " + title.toStdString());
}

void ClickHeaderOf(OMDynamicTableView* view, const std::string& name)
{
    QHeaderView* header = view->horizontalHeader();
    const int section = view->GetTable()->ModelColumnOf(name);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    SettleProbeEvents();
}

void ArrangeTheColumns()
{
    const FrontProbeScript front = CheckFrontProbeScript(ColumnsCheck);
    OMNavigatorWindow* navigator = ProbeNavigator();
    ColumnsCheck(navigator && navigator->IsVisible(), "the palette came up at start-up");
    if (!front.mView || !navigator)
        return;
    TypeScenesOfThreeLengths(front.mView);

    ColumnsCheck(RunProbeMenuItem(front.mWindow, 1439) && !navigator->IsVisible(),
                 "Tools > Show Navigator hid the palette");
    ActivateProbeWindow(front.mWindow);
    QAction* scenes = NavigatorScenesItem(front.mWindow);
    ColumnsCheck(scenes != nullptr, "the Tools menu has Navigator > Scenes");
    if (!scenes)
        return;
    PerformMenuItem(*scenes, front.mWindow);
    SettleProbeEvents();
    ColumnsCheck(navigator->IsVisible() && navigator->GetTabName() == "Scenes",
                 "Tools > Navigator > Scenes showed the Scenes tab");
    SettlePalette(front.mWindow, navigator);
    OMDynamicTableView* view = navigator->GetSceneTable();
    ColumnsCheck(ShownColumns(view->GetTable()) == "Order,Title,Location,Color,Page",
                 "with no settings: " + ShownColumns(view->GetTable()));
    ColumnsCheck(ColumnValues(view, "Order") == "1|2|3",
                 "the three scenes are listed (" + ColumnValues(view, "Order") + ")");

    ActivateProbeWindow(navigator->GetWindow());
    ChooseFromHeaderMenu(view, "Page");
    ChooseFromHeaderMenu(view, "Length");
    ColumnsCheck(ShownColumns(view->GetTable()) == "Order,Title,Location,Color,Length",
                 "Page hidden and Length shown: " + ShownColumns(view->GetTable()));
    ClickHeaderOf(view, "Length");
    ClickHeaderOf(view, "Length");
    ColumnsCheck(view->GetTable()->GetSortColumn() == "Length" &&
                     !view->GetTable()->IsSortAscending(),
                 "two clicks sort by Length, descending");
    ColumnsCheck(ColumnValues(view, "Order") == "2|3|1", "the longest scene first (" +
                                                             ColumnValues(view, "Order") + " by " +
                                                             ColumnValues(view, "Length") + ")");
}

void FindTheColumnsAsLeft()
{
    const FrontProbeScript front = CheckFrontProbeScript(ColumnsCheck);
    OMNavigatorWindow* navigator = ProbeNavigator();
    ColumnsCheck(navigator && navigator->IsVisible(), "started again, the palette is shown");
    if (!front.mView || !navigator)
        return;
    TypeScenesOfThreeLengths(front.mView);
    SettlePalette(front.mWindow, navigator);
    OMDynamicTableView* view = navigator->GetSceneTable();
    ColumnsCheck(ShownColumns(view->GetTable()) == "Order,Title,Location,Color,Length",
                 "the columns as left: " + ShownColumns(view->GetTable()));
    ColumnsCheck(view->GetTable()->GetSortColumn() == "Length" &&
                     !view->GetTable()->IsSortAscending(),
                 "sorted by Length, descending, as left");
    ColumnsCheck(ColumnValues(view, "Order") == "2|3|1",
                 "the longest scene first (" + ColumnValues(view, "Order") + ")");
    if (const char* path = std::getenv("ORVANE_NAVIGATOR_COLUMNS_SHOT"))
        ColumnsCheck(navigator->GetWindow()->grab().save(QString::fromUtf8(path)),
                     "the palette was saved");

    QFile settings(OMPreference::GetStorePath(OMCBundle().GetIdentifierString()));
    ColumnsCheck(settings.open(QIODevice::ReadOnly), "the settings file opens");
    const QByteArray text = settings.readAll();
    ColumnsCheck(text.contains("SceneDynamic.Sort.by=Length"),
                 "the settings file holds SceneDynamic.Sort.by=Length");
    ColumnsCheck(!text.contains("SceneDynamic.Page.position"),
                 "the settings file holds no SceneDynamic.Page.position");
}

} // namespace

int NavigatorColumnsProbeMain(int argc, char** argv)
{
    // The start after the quit, a process of its own as a writer's next
    // start is, in the home the first run left.
    if (argc >= 2 && std::string(argv[1]) == "--started-again") {
        OVAutoUpdater::SetDefaultHostsForTests("127.0.0.1:9");
        RunProbeProgramOnce(ColumnsProbe(), FindTheColumnsAsLeft, "the second run");
        return ColumnsProbe().Finish();
    }
    const std::filesystem::path home = MakeProbeHome("navigator-columns");
    if (home.empty())
        return 2;
    RunProbeProgramOnce(ColumnsProbe(), ArrangeTheColumns);
    std::error_code unknown;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unknown);
    const std::string again = "'" + self.string() + "' NavigatorColumnsProbe --started-again";
    ColumnsCheck(!self.empty() && std::system(again.c_str()) == 0,
                 "the program started again found the columns as left");
    RemoveProbeHome(home);
    return ColumnsProbe().Finish();
}
