// Quit from another script window while a sheet is up on the first one, in
// the running program: for each sheet a script window opens, the sheet is
// opened over a changed script A, then Quit is chosen in script B's window.
// The sheet ends as its Cancel ends it before the close question about A is
// asked; the question answered Cancel keeps both scripts and the program
// running. Last, the question answered No ends the program, a sheet that
// runs its own loop still up when Quit was chosen.

#include "OMCommandRouting.h"
#include "OMDialogFactory.h"
#include "OMDocumentController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMOrvaneApplication.h"
#include "OMQuireTextView.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

ProgramProbe& SheetsProbe()
{
    static ProgramProbe probe("sheets_on_quit");
    return probe;
}

void SheetsCheck(bool condition, const std::string& what)
{
    SheetsProbe().Check(condition, what);
}

// The window's shown window-modal dialog, if any.
QDialog* SheetOver(QWidget* window)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog && dialog->isVisible() && dialog->windowModality() == Qt::WindowModal &&
            dialog->parentWidget() && dialog->parentWidget()->window() == window)
            return dialog;
    }
    return nullptr;
}

QAction* ItemWithAction(QWidget* window, const std::string& action)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QAction* item : bar->findChildren<QAction*>())
        if (!item->menu() && GetMenuItemAction(*item) == action)
            return item;
    return nullptr;
}

// The close questions the quit asked, answered with the button of the text.
struct Questions
{
    QString answer;
    int asked = 0;
    // A sheet was still up over the script's window when one was asked.
    bool sheetStillUp = false;
};

// Once a sheet is up over `window`, runs `then` (from inside the sheet's own
// loop when it has one); keeps looking for four seconds.
void WhenSheetUp(QWidget* window, std::function<void(QDialog&)> then)
{
    auto attempts = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, window, then] {
        QDialog* sheet = SheetOver(window);
        if (!sheet && ++*attempts < 200)
            return;
        timer->stop();
        timer->deleteLater();
        if (sheet)
            then(*sheet);
    });
    timer->start(20);
}

// Opens the item's sheet over A, chooses Quit in B's window while it is up;
// answers whether the sheet came up.
bool QuitUnderSheet(QWidget* windowA, QWidget* windowB, const QString& item,
                    QPointer<QDialog>& seen)
{
    QAction* open = FindProbeMenuItem(windowA, item);
    QAction* quit = ItemWithAction(windowB, "terminate:");
    SheetsCheck(open && open->isEnabled() && quit, item.toStdString() + " and B's Quit are there");
    if (!open || !quit)
        return false;
    ActivateProbeWindow(windowA);
    bool up = false;
    WhenSheetUp(windowA, [&up, &seen, quit](QDialog& sheet) {
        up = true;
        seen = &sheet;
        quit->trigger();
        // One the quit left up is the probe's to close, or it would wait.
        if (seen && seen->isVisible())
            seen->reject();
    });
    open->trigger();
    for (int round = 0; round < 200 && !up; ++round)
        QTest::qWait(20);
    SettleProbeEvents();
    return up;
}

void DriveSheets()
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* scriptA = documents.empty() ? nullptr : documents.front();
    OMNSDocument* scriptB = OMNSDocument::DocumentWithBlankScriptDoc(true);
    QWidget* windowA = scriptA ? scriptA->GetWindowWidget() : nullptr;
    QWidget* windowB = scriptB ? scriptB->GetWindowWidget() : nullptr;
    SheetsCheck(windowA && windowB && windowA != windowB, "two script windows are up");
    if (!windowA || !windowB)
        return;
    windowB->show();
    SettleProbeEvents();
    if (QWidget* view = FindProbeWidget<OMQuireTextView>(windowA)) {
        ActivateProbeWindow(windowA);
        view->setFocus();
        QTest::keyClicks(view, "INT. HALL - DAY");
        SettleProbeEvents();
    }
    SheetsCheck(scriptA->IsDocumentEdited() && !scriptB->IsDocumentEdited(),
                "script A is changed, script B is not");

    auto questions = std::make_shared<Questions>();
    OMDialogFactory::SetMessageBoxPresenterForTests([questions, windowA](QMessageBox& box) {
        ++questions->asked;
        questions->sheetStillUp = questions->sheetStillUp || SheetOver(windowA);
        for (QAbstractButton* button : box.buttons())
            if (button->text() == questions->answer)
                return button;
        return static_cast<QAbstractButton*>(nullptr);
    });

    // Sheets that run their own loop, and sheets that are only shown.
    const QString sheets[] = {
        QStringLiteral("Elements…"),
        QStringLiteral("Scribefill…"),
        QStringLiteral("Macros…"),
        QStringLiteral("MORE and CONT'D…"),
        QStringLiteral("Edit Bookmarks…"),
        QStringLiteral("Scene Numbers…"),
        QStringLiteral("Page Layout…"),
        QStringLiteral("Header and Footer…"),
        QStringLiteral("Watermark…"),
        QStringLiteral("Revisions…"),
        QStringLiteral("Statistics Report…"),
        QStringLiteral("Highlight Characters…"),
        QStringLiteral("Assign Voices…"),
    };
    for (const QString& item : sheets) {
        const std::string name = item.toStdString();
        *questions = Questions();
        questions->answer = QStringLiteral("Cancel");
        QPointer<QDialog> seen;
        SheetsCheck(QuitUnderSheet(windowA, windowB, item, seen), name + " came up over A");
        SheetsCheck(!SheetOver(windowA) && (!seen || !seen->isVisible()),
                    name + " was cancelled by the quit");
        SheetsCheck(questions->asked == 1 && !questions->sheetStillUp,
                    name + ": the quit asked about A once, its sheet gone");
        SheetsCheck(OMDocumentController::Instance()->GetDocuments().size() == 2 &&
                        scriptA->IsDocumentEdited() && windowA->isVisible(),
                    name + ": Cancel kept both scripts, A still changed");
    }

    // No (don't save): the program ends once the cancelled sheet's loop has
    // returned.
    *questions = Questions();
    questions->answer = QStringLiteral("No");
    QPointer<QDialog> seen;
    QuitUnderSheet(windowA, windowB, QStringLiteral("Macros…"), seen);
    SheetsCheck(questions->asked == 1 && !questions->sheetStillUp,
                "No: the quit asked about A once, after the sheet had gone");
    SheetsCheck(OMOrvaneApplication::Instance()->IsTerminating(), "No: the program ends");
    OMDialogFactory::SetMessageBoxPresenterForTests(nullptr);
}

} // namespace

int SheetsOnQuitProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(SheetsProbe(), "sheets-on-quit",
                           [](const std::filesystem::path&) { DriveSheets(); });
}
