// The program's Production > Revisions… from its entry, on the offscreen
// platform (or a virtual display) with a home of its own. The untitled
// script gets two revision sets, "Red" active and "Blue", with text revised
// in Blue, and is saved. In the revisions window two sets are added, the
// second deleted and the first renamed, then Cancel: the file saved again
// is byte for byte the first. Opened again: Next Set, answered Continue in
// the program's own question, and OK: Blue is the active set, and the file
// saved and reopened says so. With ORVANE_REVISIONS_SHOT set, the window
// is saved to that image file as it first comes up.

#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMRevisionDialogController.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

ProgramProbe& RevisionsProbe()
{
    // A function-local static, built on first use, so the checks made inside the program's run and
    // those made after it in RevisionsDialogProbeMain gather in one probe.
    static ProgramProbe probe("revisions_dialog");
    return probe;
}

void RevisionsCheck(bool condition, const std::string& what)
{
    RevisionsProbe().Check(condition, what);
}

std::string RevisionsFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as they are on disk, which the byte for byte comparison
    // needs. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Clicks the button of that title in the next message box the program
// shows; the question's text goes to asked.
void AnswerNextRevisionsQuestion(const QString& button, QString& asked)
{
    // The counter and the timer live on the heap because this function returns before the first
    // tick; the lambda frees both, whether it answers or gives up. Call it before the click that
    // raises the question, since a modal box can hold that click until it is answered.
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    // asked is captured by reference, so the caller's string has to outlive the timer.
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, button, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // With a tick every 20 ms, the 201st tick without a message box gives up, after about
            // four seconds; asked then stays as the caller left it.
            if (++*attempts > 200) {
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        // Stopped before the click, because a click can run events, and another tick would enter
        // this lambda again and free the counter twice.
        timer->stop();
        asked = box->text();
        for (QAbstractButton* each : box->buttons())
            if (each->text() == button)
                each->click();
        // deleteLater, not delete: the timer is still emitting the signal that runs this lambda.
        timer->deleteLater();
        delete attempts;
    });
    timer->start(20);
}

OMRevisionDialogController* OpenRevisions(QWidget* window, QAction* item)
{
    item->trigger();
    SettleProbeEvents();
    // A window closed before may wait for its deletion, hidden.
    for (OMRevisionDialogController* each : window->findChildren<OMRevisionDialogController*>())
        if (each->isVisible())
            return each;
    return nullptr;
}

template <typename Widget> Widget* RevisionsWidget(QWidget* dialog, const char* name)
{
    // A null dialog gives null, and so does a child of that name with another class, so callers
    // test only the result.
    return dialog ? dialog->findChild<Widget*>(QString::fromUtf8(name)) : nullptr;
}

void ClickRevisionsButton(QWidget* dialog, const char* name)
{
    // A missing button is passed over silently; it shows up in the checks that follow the click.
    if (auto* button = RevisionsWidget<QPushButton>(dialog, name))
        QTest::mouseClick(button, Qt::LeftButton);
    SettleProbeEvents();
}

std::vector<std::string> RevisionsListed(QWidget* dialog)
{
    std::vector<std::string> names;
    auto* table = RevisionsWidget<QTableView>(dialog, "revisionNumberTable");
    if (!table)
        return names;
    // Column 0 is read from the model, so rows scrolled out of sight count too.
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names.push_back(
            table->model()->data(table->model()->index(row, 0)).toString().toStdString());
    return names;
}

void DriveRevisions(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    RevisionsCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;

    OVSPDocument& document = *script->GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    // The heading and its return take offsets 0 to 15, so the action paragraph starts at 16. Its
    // 18 characters end at 34, just before the second return; the ranges below rest on these
    // numbers.
    text.ReplaceText("INT. HALL - DAY\rRain on the glass.\r", OVDocumentRangeSpec(), false, false);
    document.GetScript()->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
    document.GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(16, 16), true);
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    // Emptied first so that the list holds exactly the default set at index 0 and Blue at index 1.
    revisions.GetRevisions().clear();
    revisions.CreateDefaultRevision();
    OVRevisionObject blue;
    blue.SetName("Blue");
    blue.SetID(2);
    revisions.GetRevisions().push_back(blue);
    // This takes a position in the list, while MarkRevision below is given Blue's ID: Blue is at
    // index 1 but has ID 2.
    revisions.SetActiveRevision(0);
    text.MarkRevision(2, OVRangeSpec(16, 34));

    const std::filesystem::path path = home / "Revised.ovx";
    RevisionsCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script is saved");
    const std::string saved = RevisionsFileBytes(path);
    // This also keeps the later comparison honest: two failed reads would give equal empty
    // strings, but an empty one fails here.
    RevisionsCheck(saved.find("Blue") != std::string::npos, "the file holds the set Blue");

    RevisionsCheck(ActivateProbeWindow(window), "the script's window is active");
    QAction* item = FindProbeMenuItem(window, QStringLiteral("Revisions…"));
    RevisionsCheck(item != nullptr, "the Production menu has Revisions…");
    if (!item)
        return;
    QWidget* dialog = OpenRevisions(window, item);
    RevisionsCheck(dialog && dialog->isVisible(), "Revisions… opened the revisions window");
    if (!dialog)
        return;
    RevisionsCheck(dialog->windowModality() == Qt::WindowModal,
                   "the window is modal to the script's window");
    RevisionsCheck(RevisionsListed(dialog) == std::vector<std::string>{"Red", "Blue"},
                   "it lists Red and Blue");
    if (const char* shot = std::getenv("ORVANE_REVISIONS_SHOT")) {
        if (auto* table = RevisionsWidget<QTableView>(dialog, "revisionNumberTable"))
            table->selectRow(1);
        // Lets the selection of Blue's row be painted before the window is grabbed.
        SettleProbeEvents();
        RevisionsCheck(dialog->grab().save(QString::fromUtf8(shot)), "the window's picture");
    }

    // Two sets added, the second deleted, the first renamed, then Cancel.
    ClickRevisionsButton(dialog, "newButton");
    ClickRevisionsButton(dialog, "newButton");
    // No row is picked first, so the delete acts on the window's own selection after the second
    // new set. Two sets plus two, less one, leaves the three rows checked below.
    ClickRevisionsButton(dialog, "deleteButton");
    if (auto* table = RevisionsWidget<QTableView>(dialog, "revisionNumberTable"))
        table->selectRow(2);
    if (auto* name = RevisionsWidget<QLineEdit>(dialog, "editRevSetField")) {
        // With the whole name selected, the typed letters replace it instead of adding to it. They
        // go in as key events, so the field reacts as it would to a user.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Draft"));
    }
    RevisionsCheck(RevisionsListed(dialog) == std::vector<std::string>{"Red", "Blue", "Draft"},
                   "the list shows Red, Blue and the renamed Draft");
    // The window may be deleted while events settle. QPointer then turns null, and either null or
    // hidden counts as closed.
    const QPointer<QWidget> cancelled(dialog);
    ClickRevisionsButton(dialog, "cancelButton");
    RevisionsCheck(!cancelled || !cancelled->isVisible(), "Cancel closed the window");
    RevisionsCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSave),
        "the script is saved again");
    RevisionsCheck(RevisionsFileBytes(path) == saved, "after Cancel the file is unchanged");

    // Next Set, Continue, OK.
    dialog = OpenRevisions(window, item);
    RevisionsCheck(dialog != nullptr, "Revisions… opened the window again");
    if (!dialog)
        return;
    QString asked;
    // Set going before the click on Next Set, which brings the question up.
    AnswerNextRevisionsQuestion(QStringLiteral("Continue"), asked);
    ClickRevisionsButton(dialog, "nextSetButton");
    RevisionsCheck(asked == QStringLiteral("Moving to the next revision set cannot be undone."),
                   "Next Set asked first");
    auto* active = RevisionsWidget<QLineEdit>(dialog, "revisionSetField");
    RevisionsCheck(active && active->text() == QStringLiteral("Blue"), "Blue shows as active");
    const QPointer<QWidget> accepted(dialog);
    ClickRevisionsButton(dialog, "okButton");
    RevisionsCheck(!accepted || !accepted->isVisible(), "OK closed the window");
    // Asked before the next save, as saving would normally clear the changed mark.
    RevisionsCheck(host->IsDocumentEdited(), "OK marked the script changed");
    RevisionsCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSave),
        "the script is saved after OK");

    // A second document read from disk, so the checks below see what the file holds and not what
    // the running script has in memory.
    OMSPDocument reopened;
    RevisionsCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path.string()))),
                   "the file opens again");
    OVRevisionMgr& read = reopened.GetQuireDocument()->GetSPText()->GetTextData().mRevisionMgr;
    RevisionsCheck(read.GetRevisions().size() == 2, "the reopened script has two sets");
    RevisionsCheck(read.GetActiveRevisionIndex() == 1 &&
                       read.GetActiveRevision().GetName() == "Blue",
                   "the reopened script's active set is Blue");
}

} // namespace

int RevisionsDialogProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("revisions-dialog");
    // Without a home the program is not started at all.
    if (home.empty())
        return 2;

    // Static and writable, because argv takes non-const char pointers and Qt needs them valid for
    // as long as the application lives.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveRevisions(home);
        // Ends the program's event loop: 0 if the checks so far passed, otherwise 3, which the
        // check on result below then reports as well.
        QCoreApplication::exit(RevisionsProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    RevisionsCheck(result == 0,
                   "the program answered 0 (it answered " + std::to_string(result) + ")");
    // Removed only once the program has returned, since the saved script lies in it.
    RemoveProbeHome(home);
    return RevisionsProbe().Finish();
}
