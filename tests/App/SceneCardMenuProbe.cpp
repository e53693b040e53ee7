// The card context menu in the running program, on the offscreen platform
// with a home of its own: three scenes typed in a new script, View > Index
// Cards (summary); a right click on card 2 opens the menu without an edit
// in the card, and choosing in the real menu " Green" colours scene 2 (one
// Edit > Undo takes the colour off), "Insert New Scene" puts an empty
// scene after it, "Send to Script  " makes card 1's summary lines Action
// paragraphs at the end of scene 1, "Show Script Text" and "Show
// Summaries" switch the cards' mode through the View menu's commands.
// With ORVANE_PROBE_SHOT set, a picture of the open menu over the cards is
// written there.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPane.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& MenuProbe()
{
    static ProgramProbe probe("scene_card_menu");
    return probe;
}

void MenuCheck(bool condition, const std::string& what)
{
    MenuProbe().Check(condition, what);
}

// The text with its returns shown as "|".
std::string Shown(std::string text)
{
    for (char& c : text)
        if (c == '\r')
            c = '|';
    return text;
}

struct MenuSeen
{
    bool mShown = false;
    bool mHeadingClosed = false;
    QString mTitles;
};

// A right click on the card; the menu that opens is read, pictured when
// asked, and the item with the id chosen with the keyboard.
MenuSeen ChooseOnCard(OMGridView& grid, unsigned card, int commandId, const char* shot = nullptr)
{
    MenuSeen seen;
    QTimer::singleShot(100, [&seen, &grid, card, commandId, shot] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        seen.mShown = menu != nullptr;
        auto* cell = dynamic_cast<OMIndexCardCellView*>(grid.CellAtIndex(card));
        seen.mHeadingClosed = cell && cell->GetHeadingField()->focusPolicy() == Qt::NoFocus;
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            seen.mTitles += (action->isSeparator() ? QStringLiteral("-") : action->text()) + "|";
        if (shot) {
            QApplication::processEvents();
            QScreen* screen = QGuiApplication::primaryScreen();
            QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
            if (picture.isNull() || picture.width() < 50)
                picture = menu->grab();
            picture.save(QString::fromLocal8Bit(shot));
        }
        for (QAction* action : menu->actions())
            if (action->data().toInt() == commandId)
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier,
                      grid.RectForCellAtIndex(card).center());
    SettleProbeEvents();
    return seen;
}

void DriveTheCardMenu()
{
    const FrontProbeScript front = CheckFrontProbeScript(MenuCheck);
    if (!front.mView || !front.mScript)
        return;
    QWidget* window = front.mWindow;
    OMQuireTextView* view = front.mView;
    OMSPDocument* scriptDocument = front.mScript;
    TypeProbeScenes(view, {"int. room - 1", "int. room - 2", "int. room - 3"}, "Rain falls.");
    OVScript* script = scriptDocument->GetQuireDocument()->GetScript();
    script->RebuildScenes();
    MenuCheck(script->GetSceneCount() == 3, "three scenes were typed");
    script->GetScene(0).SetSummary("He waits.\r\rShe comes.");

    const bool cards = RunProbeMenuItem(window, 7103);
    MenuCheck(cards, "the View menu has Index Cards (summary)");
    if (!cards)
        return;
    auto* grid = FindProbeWidget<OMGridView>(window);
    auto* controller = FindProbeWidget<OMIndexCardPaneViewController>(window);
    MenuCheck(grid && controller && grid->GetNumberOfCells() == 3, "three cards stand in the pane");
    if (!grid || !controller || grid->GetNumberOfCells() != 3)
        return;

    // A colour from the menu, undone from the Edit menu.
    const char* shot = std::getenv("ORVANE_PROBE_SHOT");
    const MenuSeen colour = ChooseOnCard(*grid, 1, 1428, shot);
    MenuCheck(colour.mShown, "a right click on card 2 opened the context menu");
    MenuCheck(colour.mHeadingClosed, "the card's heading takes no edit while the menu is open");
    MenuCheck(colour.mTitles == "Show Summaries|Show Script Text|-|Insert New Scene|"
                                "Insert Non-Speaking Character  |-|Send to Script  |-|None| Red|"
                                " Orange| Yellow| Green| Blue| Purple| Grey|",
              "the menu lists its items in order (" + colour.mTitles.toStdString() + ")");
    MenuCheck(grid->GetSelection() == std::set<unsigned>{1}, "card 2 is selected");
    MenuCheck(script->GetScene(1).GetColorIndex() == 4, "\" Green\" coloured scene 2");
    RunProbeMenuItem(window, 11);
    MenuCheck(script->GetScene(1).GetColorIndex() == 0, "Edit > Undo took the colour off");

    // A new scene after card 2.
    ChooseOnCard(*grid, 1, 1701);
    script->RebuildScenes();
    MenuCheck(script->GetSceneCount() == 4 && script->GetScene(2).GetHeadingText().empty(),
              "Insert New Scene put an empty scene after scene 2");
    MenuCheck(grid->GetSelection() == std::set<unsigned>{2}, "the new card is selected");

    // Card 1's summary into the script.
    ChooseOnCard(*grid, 0, 1702);
    OVSPText& text = *script->GetText();
    const std::string all = text.GetText(OVRangeSpec(0, text.GetTextLength()), true, false);
    MenuCheck(all.find("Rain falls.\rHe waits.\rShe comes.\rINT. ROOM - 2") != std::string::npos,
              "Send to Script put the summary's lines at the end of scene 1 (" + Shown(all) + ")");
    const std::int32_t sent = static_cast<std::int32_t>(all.find("She comes."));
    MenuCheck(script->GetElementTypeAt(sent) == OVElement::kActionType,
              "the summary's lines are Action paragraphs");

    // The card modes, run as the View menu's commands.
    ChooseOnCard(*grid, 0, 1703);
    auto* pane = dynamic_cast<OMIndexCardPane*>(controller->GetMacPane());
    MenuCheck(pane && pane->GetViewMode() == 4,
              "\"Show Script Text\" shows the script on the cards");
    grid = FindProbeWidget<OMGridView>(window);
    if (!grid)
        return;
    ChooseOnCard(*grid, 0, 7103);
    controller = FindProbeWidget<OMIndexCardPaneViewController>(window);
    pane = controller ? dynamic_cast<OMIndexCardPane*>(controller->GetMacPane()) : nullptr;
    MenuCheck(pane && pane->GetViewMode() == 3, "\"Show Summaries\" shows the summaries again");
}

} // namespace

int SceneCardMenuProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(MenuProbe(), "scene-card-menu",
                           [](const std::filesystem::path&) { DriveTheCardMenu(); });
}
