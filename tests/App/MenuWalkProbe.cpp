// Every menu of a script window in the running program, walked item by item
// on the offscreen platform with a home of its own, once with the script
// text in front, once with the index cards and once with the outline, then
// every menu of a text document's window: each
// item the menu shows enabled is run by its command id (an item without one
// as a choice from its menu) and must reach a handler that carries it out.
// What an item opens is dismissed (dialogs rejected, windows and documents
// it made closed, addresses kept from any browser) and the pane is put back
// before the next item. The items of features not built yet are disabled.

#include "OMCommandRouting.h"
#include "OMCommandUtils.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSplitView.h"
#include "OVApplicationLauncher.h"
#include "OVRTDocument.h"
#include "OVView.h"
#include "OVXMLDocumentRoad.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWhatsThis>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

ProgramProbe& WalkProbe()
{
    static ProgramProbe probe("menu_walk");
    return probe;
}

void WalkCheck(bool condition, const std::string& what)
{
    WalkProbe().Check(condition, what);
}

// Keeps the addresses the Help items open from any browser.
class WalkLauncher : public OVApplicationLauncher
{
public:
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    void OpenFile(const std::string& path) override { mOpened.push_back(path); }
    std::vector<std::string> mOpened;
};

// One enabled item of the bar: the menu it stands in and its place there.
struct WalkItem
{
    QPointer<QMenu> mMenu;
    QString mText;
    std::string mPath;
};

// The menu validated as its opening does, then its enabled submenus; the
// enabled items in menu order.
void CollectEnabledItems(QMenu& menu, const std::string& path, std::vector<WalkItem>& items)
{
    emit menu.aboutToShow();
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || !item->isEnabled())
            continue;
        const std::string name = path + " > " + item->text().toStdString();
        if (QMenu* submenu = item->menu())
            CollectEnabledItems(*submenu, name, items);
        else
            items.push_back({&menu, item->text(), name});
    }
}

// The item of that text in the menu, validated afresh; null when it is gone.
QAction* FindItemAgain(const WalkItem& walked)
{
    if (!walked.mMenu)
        return nullptr;
    emit walked.mMenu->aboutToShow();
    for (QAction* item : walked.mMenu->actions())
        if (!item->isSeparator() && !item->menu() && item->text() == walked.mText)
            return item;
    return nullptr;
}

// Rejects every dialog that comes up modally and closes every pop-up, so
// that an item that opens one returns.
class WalkDismisser
{
public:
    WalkDismisser()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        mTimer.start(25);
    }

private:
    QTimer mTimer;
};

// Lets what an item started finish: posted events, deletions and the
// timers due at once. The walk runs some seven hundred items; the probes'
// tenth of a second of waiting, three times an item, made it a test of
// three and a half minutes that spent seven eighths of them asleep.
void SettleWalkEvents()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QTest::qWait(2);
    QApplication::processEvents();
}

// The item the program finds for the id as it runs a command by id: the
// first with the id among the bar's items and, after each, its menu's
// items; null when none.
QAction* ItemFoundById(QMenuBar& bar, int id)
{
    for (QAction* title : bar.actions()) {
        if (title->data().toInt() == id)
            return title;
        if (QMenu* menu = title->menu())
            for (QAction* item : menu->actions())
                if (!item->isSeparator() && item->data().toInt() == id)
                    return item;
    }
    return nullptr;
}

// The ids that end the run or the window; their own probes prove them.
bool EndsTheWalk(QAction& item)
{
    const std::string action = GetMenuItemAction(item);
    return action == kTerminateAction || action == kCloseAction;
}

class MenuWalk
{
public:
    MenuWalk(OMNSDocument& document, QWidget& window) : mDocument(document), mWindow(window)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                mTopLevels.insert(top);
        for (OMNSDocument* open : OMDocumentController::Instance()->GetDocuments())
            mDocuments.insert(open);
    }

    // Lays the window out as the case needs: one pane showing the panel.
    void Lay(std::int16_t panelType, std::int32_t mode)
    {
        mPanelType = panelType;
        mMode = mode;
        PutBack();
    }

    // Every enabled item of every menu of the bar, run in turn.
    void RunEveryItem(const std::string& where)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(&mWindow);
        WalkCheck(bar != nullptr, where + ": the window has its menu bar");
        if (!bar)
            return;
        std::vector<WalkItem> items;
        for (QAction* title : bar->actions())
            if (QMenu* menu = title->menu())
                CollectEnabledItems(*menu, where + ": " + title->text().toStdString(), items);
        WalkCheck(items.size() > 20,
                  where + ": the menus offer their items (" + std::to_string(items.size()) + ")");
        for (const WalkItem& walked : items) {
            QAction* item = FindItemAgain(walked);
            // An earlier item changed what this one needs (a cut left
            // nothing selected): a state the walk does not judge.
            if (!item || !item->isEnabled()) {
                std::cout << "menu_walk: skipped, no longer enabled: " << walked.mPath << std::endl;
                continue;
            }
            if (EndsTheWalk(*item))
                continue;
            WalkCheck(Run(*item), walked.mPath + " reached a handler");
            PutBack();
        }
    }

    // Whether the items of the given ids are enabled with this layout.
    void CheckEnabled(const std::vector<std::pair<int, const char*>>& ids, const std::string& where)
    {
        for (const auto& [id, name] : ids)
            WalkCheck(ValidateCommandWithID(id), where + ": " + name + " is enabled");
    }

    // The Navigator submenu's tab items, in order: enabled as the palette
    // has their lists.
    void CheckNavigatorTabs(const std::string& where)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(&mWindow);
        QMenu* navigator = nullptr;
        for (QMenu* menu : bar->findChildren<QMenu*>())
            if (menu->menuAction()->data().toInt() == 1439)
                navigator = menu;
        WalkCheck(navigator && navigator->actions().size() == 3,
                  where + ": Tools > Navigator has its three tabs");
        if (!navigator || navigator->actions().size() != 3)
            return;
        emit navigator->aboutToShow();
        WalkCheck(navigator->actions().at(0)->isEnabled(), where + ": Navigator > Scenes enabled");
        WalkCheck(navigator->actions().at(1)->isEnabled(),
                  where + ": Navigator > Script Notes enabled");
        WalkCheck(navigator->actions().at(2)->isEnabled(),
                  where + ": Navigator > Characters enabled");
    }

private:
    bool Run(QAction& item)
    {
        const int id = item.data().toInt();
        // By id when the id finds this very item; else (no id, an id shared
        // with another item, or a submenu's item) as the menu's choice.
        QMenuBar* bar = OMMainMenuBar::FindIn(&mWindow);
        const bool byId = id != 0 && bar && ItemFoundById(*bar, id) == &item;
        const bool ran = byId ? PerformCommandWithID(id, true) : PerformMenuItem(item, &mWindow);
        SettleWalkEvents();
        return ran;
    }

    // What an item opened goes; the window comes forward with its pane.
    void PutBack()
    {
        if (QWhatsThis::inWhatsThisMode())
            QWhatsThis::leaveWhatsThisMode();
        for (OMNSDocument* open : OMDocumentController::Instance()->GetDocuments())
            if (mDocuments.count(open) == 0 && !open->IsClosed())
                open->Close();
        SettleWalkEvents();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &mWindow && mTopLevels.count(top) == 0 &&
                !qobject_cast<QMenu*>(top))
                top->close();
        if (OMSplitView* split = ProbeSplitView(&mDocument)) {
            if (split->IsSplit())
                split->SetSplitOrientation(OVSplitView::kUnsplit);
            split->SetPanel(1, mPanelType, mMode);
        }
        ActivateProbeWindow(&mWindow);
        if (mPanelType == OVView::kScriptPanel || mPanelType == OVView::kNoPanel)
            if (auto* view = FindProbeWidget<OMQuireTextView>(&mWindow); view && view->isVisible())
                view->setFocus();
        SettleWalkEvents();
    }

    OMNSDocument& mDocument;
    QWidget& mWindow;
    std::set<QWidget*> mTopLevels;
    std::set<OMNSDocument*> mDocuments;
    std::int16_t mPanelType = OVView::kScriptPanel;
    std::int32_t mMode = 0;
};

// A text document, as the program writes one, opened in its own window.
OMNSDocument* OpenProbeTextDocument(const std::filesystem::path& file)
{
    OVRTDocument text(nullptr);
    OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
    WalkCheck(road != nullptr, "the XML road is installed");
    if (!road)
        return nullptr;
    std::ofstream(file, std::ios::binary) << road->WriteToString(text);
    OMNSDocument* document = OMDocumentController::Instance()->OpenDocument(file.string());
    SettleProbeEvents();
    return document;
}

void WalkTheTextDocument(const std::filesystem::path& home)
{
    OMNSDocument* document = OpenProbeTextDocument(home / "Notes.ovx");
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    WalkCheck(window != nullptr, "the text document opened in a window");
    if (!window)
        return;
    ActivateProbeWindow(window);
    if (auto* view = FindProbeWidget<OMQuireTextView>(window)) {
        view->setFocus();
        QTest::keyClicks(view, "Notes for the rewrite.");
    }
    SettleProbeEvents();
    MenuWalk walk(*document, *window);
    walk.Lay(OVView::kNoPanel, 0);
    walk.RunEveryItem("the text document");
}

void WalkTheMenus(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(WalkCheck);
    if (!front.mView || !front.mScript)
        return;
    auto* launcher = new WalkLauncher;
    OVApplicationLauncher::SetInstance(launcher);
    TypeProbeScenes(front.mView, {"int. house - day", "ext. yard - night"},
                    "Rain falls on the roof.");
    const WalkDismisser dismisser;
    MenuWalk walk(*front.mDocument, *front.mWindow);

    walk.Lay(OVView::kScriptPanel, 0);
    walk.CheckEnabled({{2301, "Script > Edit Bookmarks…"}, {1206, "Script > MORE and CONT'D…"}},
                      "the script text");
    walk.CheckNavigatorTabs("the script text");
    walk.RunEveryItem("the script text");

    walk.Lay(OVView::kIndexCardPanel, 3);
    walk.RunEveryItem("the index cards");

    walk.Lay(OVView::kOutlinePanel, 5);
    walk.RunEveryItem("the outline");

    walk.Lay(OVView::kScriptPanel, 0);
    WalkTheTextDocument(home);
    for (const std::string& opened : launcher->mOpened)
        std::cout << "menu_walk: kept from the browser: " << opened << std::endl;
}

} // namespace

int MenuWalkProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(WalkProbe(), "menu-walk",
                           [](const std::filesystem::path& home) { WalkTheMenus(home); });
}
