// Script > Edit Bookmarks…, Script > MORE and CONT'D…, Document > Macros…
// and Document > Scribefill… in the running program, from its entry, with a
// home of its own. On a new script with the bookmarks "A", "B" and "C",
// Edit Bookmarks renames "A" to "Start" and deletes "B"; after OK the
// script is marked changed, saved, and the file opened again holds
// "Start" and "C". The other three sheets open over the script's window
// from their menu items and are cancelled.

#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMEditBookmarksDialogController.h"
#include "OMMacrosDialog.h"
#include "OMMoreContinuedOptions.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMScribefillSettingsDialog.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Works four settings sheets from their menu items in the running program and checks what they
// leave in the script. DriveSettings types three paragraphs, gives them bookmarks, edits those
// through the sheet, then saves and reopens the file; OpenAndCancel takes the other three sheets
// in turn. WhenSettingsModal ties it together: it must be called before the menu item is
// triggered, so that its timer can act while the sheet is up. The final clean check relies on the
// save made earlier.
ProgramProbe& SettingsProbe()
{
    static ProgramProbe probe("script_settings_dialogs");
    return probe;
}

void SettingsCheck(bool condition, const std::string& what)
{
    SettingsProbe().Check(condition, what);
}

// Once the program shows a modal window of the class, hands it to the
// user's steps; keeps looking for a while.
template <typename Window> void WhenSettingsModal(std::function<void(Window&)> user)
{
    // The counter has to outlive this call, so it lives on the heap; giving up and finding the
    // window each delete it.
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, user] {
        // A modal window of another class gives null here and is passed over like no window at
        // all.
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (!window) {
            // After 250 tries 20 ms apart, about five seconds, the search ends without recording
            // anything. The callers notice through their shown flag, which stays false.
            if (++*attempts > 250) {
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        // Stopped before the user's steps run, because those may process events and a further tick
        // would start them a second time.
        timer->stop();
        timer->deleteLater();
        delete attempts;
        user(*window);
    });
    timer->start(20);
}

std::vector<std::string> SettingsBookmarks(OVSPText& text)
{
    std::vector<std::string> names;
    const std::int32_t length = text.GetTextLength();
    std::int32_t start = 0;
    // Goes from paragraph start to paragraph start. The test is <= so that an empty last
    // paragraph, or the only one in an empty text, is visited too. With 30 characters and starts
    // at 0, 16 and 22, the last step sets start to 31 and ends the loop.
    while (start <= length) {
        const std::string name = text.GetTextData().mSceneNumberMgr.GetNumberString(
            OVSceneNumberMgr::kBookmark, OVTextPosition(start));
        // An empty string stands for no bookmark, so the result lists only marked paragraphs, in
        // text order.
        if (!name.empty())
            names.push_back(name);
        std::int32_t next = start;
        while (next < length && text.GetCharAt(next) != '\r')
            ++next;
        start = next + 1;
    }
    return names;
}

// Opens the menu item's sheet of the class, checks that it hangs on the
// script's window, and cancels it.
template <typename Sheet>
void OpenAndCancel(QWidget* window, const QString& item, const std::function<void(Sheet&)>& cancel)
{
    QAction* action = FindProbeMenuItem(window, item);
    SettingsCheck(action && action->isEnabled(), item.toStdString() + " is there and enabled");
    if (!action)
        return;
    bool shown = false;
    // The lambda captures locals by reference, so the sheet has to come up during the trigger or
    // the settling after it, while this function is still running.
    WhenSettingsModal<Sheet>([&](Sheet& sheet) {
        shown = true;
        SettingsCheck(sheet.windowModality() == Qt::WindowModal && sheet.parentWidget() == window,
                      item.toStdString() + " is modal to the script's window");
        cancel(sheet);
    });
    action->trigger();
    SettleProbeEvents();
    SettingsCheck(shown, item.toStdString() + " opened its sheet");
}

void DriveSettings(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    OVSPDocument* document = ProbeScriptDocument(host);
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    SettingsCheck(document && window && view && ActivateProbeWindow(window),
                  "the untitled script's window is active");
    if (!document || !window || !view)
        return;
    OVSPText& text = *document->GetSPText();
    view->setFocus();
    QTest::keyClicks(view, "INT. HALL - DAY");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Rain.");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Thunder.");
    SettleProbeEvents();
    OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    // Paragraph starts in the typed text: "INT. HALL - DAY" has 15 characters plus its "\r", so
    // "Rain." starts at 16, and its 5 characters plus "\r" put "Thunder." at 22.
    const std::int32_t starts[] = {0, 16, 22};
    const char* const names[] = {"A", "B", "C"};
    for (int paragraph = 0; paragraph < 3; ++paragraph)
        numbers.SetNumberString(OVSceneNumberMgr::kBookmark, names[paragraph],
                                OVTextPosition(starts[paragraph]));
    SettingsCheck(SettingsBookmarks(text) == std::vector<std::string>{"A", "B", "C"},
                  "the script has the bookmarks A, B and C");
    // Typing and setting bookmarks count as edits, so the flag is cleared to let the later check
    // show that OK itself marked the script.
    document->SetDirty(false);

    QAction* edit = FindProbeMenuItem(window, QStringLiteral("Edit Bookmarks…"));
    SettingsCheck(edit && edit->isEnabled(), "Script > Edit Bookmarks… is there and enabled");
    if (!edit)
        return;
    bool shown = false;
    WhenSettingsModal<OMEditBookmarksDialogController>(
        [&](OMEditBookmarksDialogController& dialog) {
            shown = true;
            QLineEdit* field = dialog.GetTitleField();
            // Selecting the old title makes the typing replace it and not add to it. No row is
            // chosen first, so the steps count on the sheet opening with "A" current.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("Start"));
            // Rows count from 0, so this is "B". Leaving the first row must also keep its new
            // title.
            dialog.GetBookmarksTable()->setCurrentRow(1);
            QTest::mouseClick(dialog.GetDeleteButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
        });
    edit->trigger();
    SettleProbeEvents();
    SettingsCheck(shown, "Edit Bookmarks… opened the bookmarks sheet");
    SettingsCheck(SettingsBookmarks(text) == std::vector<std::string>{"Start", "C"},
                  "OK left the bookmarks Start and C");
    SettingsCheck(host->IsDocumentEdited(), "OK marked the script changed");

    // Saving also clears the edited state, which the last check of this function depends on.
    const std::filesystem::path path = home / "Bookmarks.ovx";
    SettingsCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script is saved");
    {
        OMSPDocument reopened;
        SettingsCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path.string()))),
                      "the file opens again");
        SettingsCheck(SettingsBookmarks(*reopened.GetQuireDocument()->GetSPText()) ==
                          std::vector<std::string>{"Start", "C"},
                      "the reopened script's bookmarks read Start and C");
    }

    ActivateProbeWindow(window);
    OpenAndCancel<OMMoreContinuedOptions>(
        window, QStringLiteral("MORE and CONT'D…"),
        [](OMMoreContinuedOptions& sheet) { sheet.GetCancelButton()->click(); });
    OpenAndCancel<OMMacrosDialog>(window, QStringLiteral("Macros…"),
                                  [](OMMacrosDialog& sheet) { sheet.GetCancelButton()->click(); });
    OpenAndCancel<OMScribefillSettingsDialog>(
        window, QStringLiteral("Scribefill…"),
        [](OMScribefillSettingsDialog& sheet) { sheet.GetCancelButton()->click(); });
    // Cancelling must not touch the script, so the state left by the save has to hold through all
    // three sheets.
    SettingsCheck(!host->IsDocumentEdited(), "the cancelled sheets left the saved script clean");
}

} // namespace

// Returns 2 if no home can be made. Otherwise the program's own answer, 0 or 3 from the callback,
// is checked as well, and the home is deleted only after the program has ended.
int ScriptSettingsDialogsProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("script-settings-dialogs");
    if (home.empty())
        return 2;

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveSettings(home);
        QCoreApplication::exit(SettingsProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    SettingsCheck(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return SettingsProbe().Finish();
}
