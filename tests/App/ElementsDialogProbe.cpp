// Document > Elements… and Production > Scene Numbers… in the running
// program, from its entry, with a home of its own. On a new script two
// elements are added, the second renamed "Action" (the program tells the
// name is taken) and then "Flash" with the shortcut J; Set Font… picks 14
// points in the program's font dialog; the Action indent is stepped; OK. The
// script's Action paragraph takes the new indent, the file saved and opened
// again holds both elements and the shortcut, and Ctrl+J in the script
// window makes the paragraph a Flash. Scene Numbers… then numbers the scene
// headings, which the saved file keeps.

#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMEditElementsDialogController.h"
#include "OMFontDialog.h"
#include "OMInchStepper.h"
#include "OMNSDocument.h"
#include "OMParagraphNumbersDialog.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Built on the first call and kept to the end of the process, so the checks made inside the
// program's run and the one made after it in ElementsDialogProbeMain land in one tally.
ProgramProbe& ElementsProbe()
{
    static ProgramProbe probe("elements_dialog");
    return probe;
}

void ElementsCheck(bool condition, const std::string& what)
{
    ElementsProbe().Check(condition, what);
}

// Reads the whole file unchanged, line endings included. A file that cannot be opened gives an
// empty string, so the searches made in it fail as ordinary checks.
std::string ElementsFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Once the program shows a modal window of the class, hands it to the
// user's steps; keeps looking for a while.
template <typename Window> void WhenModal(std::function<void(Window&)> user)
{
    // On the heap because this function returns before the timer first fires.
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, user] {
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (!window) {
            // At one look every 20 ms, 250 misses are about five seconds; the next miss gives up
            // and the steps are not run.
            if (++*attempts > 250) {
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        // Stopped before the steps run: they open further modal windows, whose event loops could
        // fire a timer still running and start the same steps again. deleteLater() is used because
        // this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        delete attempts;
        user(*window);
    });
    timer->start(20);
}

// Runs inside the program's event loop as one chain, where each stage needs the one before:
// typing, the Elements window, saving and reading back, the shortcut, then the numbers. The early
// returns come after a check that has already failed for the same null pointer, so leaving there
// does not hide the failure.
void DriveElements(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    OVSPDocument* document = ProbeScriptDocument(host);
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    ElementsCheck(document && window && view && ActivateProbeWindow(window),
                  "the untitled script's window is active");
    if (!document || !window || !view)
        return;
    OVSPText& text = *document->GetSPText();
    OVScript& script = *document->GetScript();
    view->setFocus();
    QTest::keyClicks(view, "INT. HALL - DAY");
    QTest::keyClick(view, Qt::Key_Return);
    // After Return the caret stands at the start of the second paragraph. The offset is kept for
    // the whole run, which works because nothing is typed before it later.
    const std::int32_t action = text.GetSelection().mStart;
    // Makes certain the paragraph is an Action whatever Return chose, since the indent comparison
    // below means nothing for another element.
    if (text.GetElementTypeAt(action) != OVElement::kActionType)
        script.SetElementType(OVElement::kActionType, OVRangeSpec(action), true);
    QTest::keyClicks(view, "Rain on the glass.");
    SettleProbeEvents();
    const std::int32_t indentBefore =
        text.GetParagraphDesc(OVRangeSpec(action, action)).GetLeftIndent();

    QAction* elements = FindProbeMenuItem(window, QStringLiteral("Elements…"));
    ElementsCheck(elements && elements->isEnabled(), "Document > Elements… is there and enabled");
    if (!elements)
        return;
    bool shown = false;
    QString told;
    // The steps are waiting before trigger() is called, so they find the window whether trigger()
    // returns at once or only when the window closes. They write to this function's locals by
    // reference and so must run before it returns.
    WhenModal<OMEditElementsDialogController>([&](OMEditElementsDialogController& dialog) {
        shown = true;
        ElementsCheck(dialog.windowModality() == Qt::WindowModal,
                      "the Elements window is modal to the script's window");
        // Rows count from 0, so this is the third entry. The indent check after OK holds only if
        // that entry is Action.
        dialog.GetElementView()->setCurrentRow(2);
        dialog.GetLeftStepper()->stepBy(2);
        // The first new element is left as it is, and the script must later hold it as "New
        // Element". The name, shortcut and font set below go to the second.
        QTest::mouseClick(dialog.GetNewButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.GetNewButton(), Qt::LeftButton);
        // The program's message box tells that "Action" is taken.
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            // Copied out before the click, which ends the box.
            told = box.text();
            box.buttons().front()->click();
        });
        QLineEdit* name = dialog.GetElementEditField();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Action"));
        // Selecting everything again makes "Flash" replace whatever the refusal left in the field,
        // be it "Action" or the earlier name.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Flash"));
        QLineEdit* shortcut = dialog.GetShortcutKey();
        shortcut->selectAll();
        QTest::keyClicks(shortcut, QStringLiteral("j"));
        // Set up ahead of the click on Set Font…, for the same reason as the outer steps: the
        // click may not return until the font dialog is closed.
        WhenModal<OMFontDialog>([](OMFontDialog& font) {
            font.GetSizePopup()->setCurrentText(QStringLiteral("14"));
            font.GetOkButton()->click();
        });
        QTest::mouseClick(dialog.GetSetFontButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    });
    elements->trigger();
    SettleProbeEvents();
    ElementsCheck(shown, "Elements… opened the Elements window");
    // If the box never came, told is still empty and this check fails too.
    ElementsCheck(told == QStringLiteral("A style with that name already exists."),
                  "renaming to Action was refused with the program's message (" +
                      told.toStdString() + ")");
    // Kept for the Ctrl+J check further down. That is possible because no step in between changes
    // this script's elements; the reopened copy has a list of its own.
    OVElement* flash = script.GetElementList().FindByName("Flash");
    ElementsCheck(flash && flash->GetShortcut() == "j", "the script has Flash on J");
    ElementsCheck(flash && flash->GetFontSpec().GetSize() == 14, "Flash is set in 14 points");
    ElementsCheck(script.GetElementList().FindByName("New Element") != nullptr,
                  "the script has New Element");
    const std::int32_t indentAfter =
        text.GetParagraphDesc(OVRangeSpec(action, action)).GetLeftIndent();
    // The stepper was moved by 2, and 18 is expected, so one step is worth 9: an indent of 100
    // would have to become 118.
    ElementsCheck(indentAfter == indentBefore + 18, "the Action paragraph moved two steps right (" +
                                                        std::to_string(indentBefore) + " to " +
                                                        std::to_string(indentAfter) + ")");
    ElementsCheck(host->IsDocumentEdited(), "OK marked the script changed");

    // The script has no file yet, so the first save names one; the later plain save writes to the
    // same path.
    const std::filesystem::path path = home / "Elements.ovx";
    ElementsCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script is saved");
    // Looks at the raw text as well as reopening the file, because a writer and a reader that
    // shared a mistake would still agree with each other.
    const std::string saved = ElementsFileBytes(path);
    ElementsCheck(saved.find("Type=\"Flash\"") != std::string::npos &&
                      saved.find("Shortcut=\"j\"") != std::string::npos,
                  "the file's ElementSettings hold Flash and its shortcut");
    {
        // A second document, filled from the file alone, so nothing held in memory by the open
        // script can make these checks pass. The braces end it before the window is used again.
        OMSPDocument reopened;
        ElementsCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path.string()))),
                      "the file opens again");
        OVElementList& read = reopened.GetQuireDocument()->GetScript()->GetElementList();
        OVElement* again = read.FindByName("Flash");
        ElementsCheck(again && again->GetShortcut() == "j" && read.FindByName("New Element"),
                      "the reopened script has both elements and the shortcut");
    }

    // Ctrl+J in the script window.
    ActivateProbeWindow(window);
    // The dialogs took the keyboard focus; the key has to be sent with the script view holding it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_J, Qt::ControlModifier);
    SettleProbeEvents();
    // The caret is still in the second paragraph, so that is the one Ctrl+J acts on. Its style
    // sheet is compared with that of Flash, which shows the element itself was applied and not
    // merely similar formatting.
    const std::int32_t caret = text.GetSelection().mStart;
    OVParagraphDesc format = text.GetParagraphDesc(OVRangeSpec(caret, caret));
    ElementsCheck(flash && format.GetStyleSheetID() == flash->GetParagraphSpec().GetStyleSheetID(),
                  "Ctrl+J made the paragraph a Flash");

    // Production > Scene Numbers…: number the scene headings.
    QAction* numbers = FindProbeMenuItem(window, QStringLiteral("Scene Numbers…"));
    ElementsCheck(numbers && numbers->isEnabled(), "Production > Scene Numbers… is there");
    if (!numbers)
        return;
    bool numbered = false;
    WhenModal<OMParagraphNumbersDialog>([&](OMParagraphNumbersDialog& dialog) {
        numbered = true;
        ElementsCheck(dialog.GetElementsPopup()->currentIndex() == 1,
                      "Scene Numbers opens on Scene Heading");
        // click() turns the box over rather than setting it, so this step rests on the state in
        // which the dialog opens it.
        dialog.GetRenumberCheck()->click();
        dialog.GetOkButton()->click();
    });
    numbers->trigger();
    SettleProbeEvents();
    ElementsCheck(numbered, "Scene Numbers… opened its dialog");
    // Position 0 lies in the typed heading, the first paragraph. It is the one scene heading
    // typed, so its number is 1.
    ElementsCheck(text.GetTextData().mSceneNumberMgr.GetNumberString(0, OVTextPosition(0)) == "1",
                  "the scene heading is numbered 1");
    ElementsCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSave),
        "the script is saved again");
    ElementsCheck(ElementsFileBytes(path).find("SceneNumberOptions") != std::string::npos,
                  "the file holds the scene-number options");
}

} // namespace

int ElementsDialogProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("elements-dialog");
    if (home.empty())
        return 2;

    // Writable and static because argv takes char*, and QApplication needs its arguments to stay
    // valid as long as it lives. The closing null is not counted in the argument count of 1.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    // A failed check inside the run makes the program exit with 3, which then also fails the check
    // on result below. The driver runs once the program is up, and exit() is what ends its loop.
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveElements(home);
        QCoreApplication::exit(ElementsProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    ElementsCheck(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    // Removed after the program has ended, since the saved script lies in it.
    RemoveProbeHome(home);
    return ElementsProbe().Finish();
}
