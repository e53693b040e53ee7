// The navigator's Characters tab in the running program, with a home of its
// own: a script where JOHN speaks in three scenes and MARY in two; Tools >
// Navigator > Characters shows the tab with Order, Title, Location, JOHN and
// JOHN'S ARC; "Show Character..." from the header's menu, MARY picked in the
// picker, adds MARY at the right end; a click on the JOHN header sorts the
// scenes without JOHN first. Saved as a file and opened again, the script
// shows the same columns, kinds and sort. With
// ORVANE_NAVIGATOR_CHARACTERS_SHOT set, the palette is saved to that image
// file.

#include "OMCharacterPicker.h"
#include "OMCommandRouting.h"
#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMMainMenuBar.h"
#include "OMNavCastListController.h"
#include "OMNavCastListNavigatorController.h"
#include "OMNavigatorWindow.h"
#include "OMSPDocument.h"
#include "OVCastListDynamicTableDelegate.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVNavigator.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The one probe of this run, made at the first call and kept until the process ends. The checks,
// the program run and the final Finish() reach it through here, so they share one tally.
ProgramProbe& CharactersProbe()
{
    static ProgramProbe probe("navigator_characters");
    return probe;
}

// Has the plain signature the shared helpers take as a callback, so checks made inside
// CheckFrontProbeScript, SaveProbeShot and ReopenProbeScriptAs count in this probe too.
void CharactersCheck(bool condition, const std::string& what)
{
    CharactersProbe().Check(condition, what);
}

// Null when there is no navigator window or it is of another class; ShowTheCharacters checks for
// that before using it.
OMNavigatorWindow* CharactersNavigator()
{
    return dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
}

// The shown column names in table order, joined by commas, as in "Order,Title,Location"; a null
// table gives an empty string, so a comparison fails instead of crashing.
std::string CharactersShown(OMDynamicTable* table)
{
    std::string names;
    if (table)
        for (const OVDynamicColumnSpec& spec : table->GetColumns())
            names += (names.empty() ? "" : ",") + spec.mName;
    return names;
}

// The "Order" cell of each row from the top, joined by bars. As that cell numbers the scene, the
// string tells how the rows are sorted: "2|1|3|4" means the second scene stands first. A null
// table gives an empty string.
std::string CharactersOrder(OMDynamicTable* table)
{
    std::string values;
    for (int row = 0; table && row < table->GetRowCount(); ++row)
        values += (row ? "|" : "") + table->GetCell(row, "Order").mValue;
    return values;
}

// The script's text put in place as if typed: JOHN speaks in the first,
// third and fourth scenes, MARY in the first and second.
void WriteCharactersScript(OMSPDocument* document)
{
    OVSPDocument* quire = document ? document->GetQuireDocument() : nullptr;
    if (!quire)
        return;
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "Morning."},
        {OVElement::kCharacterType, "MARY"},
        {OVElement::kDialogueType, "Is it?"},
        {OVElement::kSceneHeadingType, "EXT. BARN - NIGHT"},
        {OVElement::kCharacterType, "MARY"},
        {OVElement::kDialogueType, "Alone at last."},
        {OVElement::kSceneHeadingType, "EXT. ROAD - DAY"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "Where now?"},
        {OVElement::kSceneHeadingType, "INT. FIELD - DUSK"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "Sleep."}};
    // The separator goes between paragraphs and not after the last, so the text ends without an
    // empty extra paragraph.
    std::string all;
    for (const auto& [type, text] : paragraphs)
        all += (all.empty() ? "" : "\r") + text;
    quire->GetSPText()->ReplaceText(all, OVDocumentRangeSpec(), false, false);
    // Start of the current paragraph in the joined text. Each step adds the text's length and one
    // for the "\r": "INT. HOUSE - DAY" has 16 characters, so JOHN starts at 17 and "Morning." at
    // 22. Counting bytes works because the texts are plain ASCII; an accented letter would shift
    // the later offsets.
    std::int32_t offset = 0;
    for (const auto& [type, text] : paragraphs) {
        quire->GetScript()->SetElementType(type, OVRangeSpec(offset, offset), true);
        offset += static_cast<std::int32_t>(text.size()) + 1;
    }
    // Run once all the types are set, since headings and character names are told apart by type;
    // the scenes come before the cast lists that belong to them.
    quire->GetScript()->RebuildScenes();
    quire->GetScript()->RebuildAllSceneCastLists();
    SettleProbeEvents();
}

// Tools > Navigator > Characters.
QAction* NavigatorCharactersItem(QWidget* window)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    // The submenu is known by the command id on its own action, not by its title. The size test
    // keeps at(2) within the list.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        if (menu->menuAction()->data().toInt() == 1439 && menu->actions().size() >= 3)
            return menu->actions().at(2);
    return nullptr;
}

// "Show Character..." chosen in the header's menu, and the picker that
// follows answered with its second name.
void ShowCharacterFromHeaderMenu(OMDynamicTableView* view)
{
    // Set by the first timer through a reference, so this function must not return before that
    // timer has fired; the wait further down sees to it.
    bool chosen = false;
    // Armed before the right click is sent, because the menu may hold control until it is closed,
    // and then just a timer can act on it.
    QTimer::singleShot(150, [&chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == "Show Character...") {
                // The picker comes up inside the choice.
                QTimer::singleShot(600, [] {
                    auto* picker =
                        dynamic_cast<OMCharacterPicker*>(QApplication::activeModalWidget());
                    if (!picker)
                        return;
                    CharactersCheck(picker->windowTitle() == "Show Character",
                                    "the picker is titled Show Character");
                    // Index 1 is the second entry, counted from zero. That it is MARY shows in the
                    // caller's check of the columns.
                    picker->GetCastListPopUp()->setCurrentIndex(1);
                    QTest::mouseClick(picker->GetOKButton(), Qt::LeftButton);
                });
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        // Without the wanted item the menu is closed so that the run can go on, and the check at
        // the end reports it.
        menu->close();
    });
    QHeaderView* header = view->horizontalHeader();
    // Five pixels from the left edge at mid height, in the viewport's coordinates; the event also
    // needs the same point on the screen.
    const QPoint point(5, header->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                            header->viewport()->mapToGlobal(point));
    QApplication::sendEvent(header->viewport(), &event);
    // Outlasts both timers, 150 and then 600 milliseconds, even when the right click returns at
    // once.
    QTest::qWait(1200);
    SettleProbeEvents();
    CharactersCheck(chosen, "the header menu offered Show Character...");
}

void ClickCharactersHeader(OMDynamicTableView* view, const std::string& name)
{
    QHeaderView* header = view->horizontalHeader();
    const int section = view->GetTable()->ModelColumnOf(name);
    // The position is asked for by logical section, so it holds when the header is scrolled; ten
    // pixels in keeps the click off the section's left edge, where a drag would resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
    SettleProbeEvents();
}

// Null when the palette, its cast list controller or the table is missing.
OMDynamicTable* CharactersTable(OMNavigatorWindow* navigator)
{
    OMNavCastListNavigatorController* top = navigator ? navigator->GetCastListTop() : nullptr;
    return top ? top->GetTable() : nullptr;
}

// The steps build on each other: the script is written before the tab is shown, MARY is added
// before the sort, and both must be in place before the script is saved and reopened.
void ShowTheCharacters()
{
    const FrontProbeScript front = CheckFrontProbeScript(CharactersCheck);
    OMNavigatorWindow* navigator = CharactersNavigator();
    CharactersCheck(navigator != nullptr, "the palette was made at start-up");
    if (!front.mView || !navigator)
        return;
    WriteCharactersScript(front.mScript);

    ActivateProbeWindow(front.mWindow);
    QAction* characters = NavigatorCharactersItem(front.mWindow);
    CharactersCheck(characters != nullptr, "the Tools menu has Navigator > Characters");
    if (!characters)
        return;
    PerformMenuItem(*characters, front.mWindow);
    SettleProbeEvents();
    CharactersCheck(navigator->IsVisible() && navigator->GetTabName() == "Characters",
                    "Tools > Navigator > Characters showed the Characters tab");
    // The script's window comes forward again and the pause lets the palette catch up with it
    // before the table is read.
    ActivateProbeWindow(front.mWindow);
    QTest::qWait(600);
    SettleProbeEvents();
    OMDynamicTable* table = CharactersTable(navigator);
    if (!table)
        return CharactersCheck(false, "the Characters tab has its table");
    CharactersCheck(CharactersShown(table) == "Order,Title,Location,JOHN,JOHN'S ARC",
                    "with no settings: " + CharactersShown(table));

    ActivateProbeWindow(navigator->GetWindow());
    ShowCharacterFromHeaderMenu(table->GetView());
    CharactersCheck(CharactersShown(table) == "Order,Title,Location,JOHN,JOHN'S ARC,MARY",
                    "MARY picked is shown at the right end: " + CharactersShown(table));
    ClickCharactersHeader(table->GetView(), "JOHN");
    CharactersCheck(table->GetSortColumn() == "JOHN" && table->IsSortAscending(),
                    "a click sorts by JOHN, ascending");
    // Scene 2 is the one where JOHN does not speak, so ascending order puts it on top; scenes 1, 3
    // and 4 follow in script order.
    CharactersCheck(CharactersOrder(table) == "2|1|3|4",
                    "the scene without JOHN first (" + CharactersOrder(table) + ")");
    SaveProbeShot(navigator->GetWindow(), "ORVANE_NAVIGATOR_CHARACTERS_SHOT", CharactersCheck);

    const std::filesystem::path file =
        std::filesystem::path(std::getenv("HOME")) / "Characters.ovx";
    OMNSDocument* reopened =
        ReopenProbeScriptAs(front.mDocument, front.mWindow, file, CharactersCheck);
    if (!reopened)
        return;
    // Going to the palette first makes the reopened window's activation a real change of window,
    // which the palette then has time to follow.
    ActivateProbeWindow(navigator->GetWindow());
    ActivateProbeWindow(reopened->GetWindowWidget());
    QTest::qWait(600);
    SettleProbeEvents();
    // Fetched again, since the earlier pointer belonged to the palette's state before the
    // reopening.
    table = CharactersTable(navigator);
    if (!table)
        return CharactersCheck(false, "the reopened script has the Characters table");
    CharactersCheck(CharactersShown(table) == "Order,Title,Location,JOHN,JOHN'S ARC,MARY",
                    "reopened, the same columns: " + CharactersShown(table));
    // Names alone don't tell a character's column from an arc's, so the delegate's two lists are
    // compared; MARY was added without an arc.
    auto* delegate = dynamic_cast<OVCastListDynamicTableDelegate*>(table->GetDelegate());
    CharactersCheck(
        delegate && delegate->GetCharacterColumns() == std::vector<std::string>{"JOHN", "MARY"} &&
            delegate->GetArcColumns() == std::vector<std::string>{"JOHN'S ARC"},
        "reopened, the same kinds of column");
    // No header is clicked after the reopening, so this order comes from the kept sort.
    CharactersCheck(CharactersOrder(table) == "2|1|3|4",
                    "reopened, sorted by JOHN (" + CharactersOrder(table) + ")");
}

} // namespace

int NavigatorCharactersProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("navigator-characters");
    // Without a home of its own the probe stops before the program starts, with 2 as its exit
    // code.
    if (home.empty())
        return 2;
    RunProbeProgramOnce(CharactersProbe(), ShowTheCharacters);
    RemoveProbeHome(home);
    return CharactersProbe().Finish();
}
