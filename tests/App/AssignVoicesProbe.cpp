// Tools > Assign Voices… and Tools > Names Database… in the running program,
// on the offscreen platform with a home of its own whose resources hold a
// names file made by the build step from the shipped list. In a saved script
// where JOHN speaks, the sheet makes a new actor, names it "Deep", sets its
// speed to level 3, gives it JOHN and leaves Action unread; after OK the
// script, saved and opened again, has all of it. The same edits cancelled
// leave the saved file as it was. The names window looks up "jo" and adds
// the first name to the script's character list. With ORVANE_VOICES_SHOT
// set, the sheet is saved to that image file.

#include "OMAssignVoicesDialogController.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMNamesDatabaseDialog.h"
#include "OMNamesDatabaseDialogController.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVNameDatabase.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVScript.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// Made on the first call and shared from then on, so that the checks and the closing Finish work
// on one record.
ProgramProbe& VoicesProbe()
{
    static ProgramProbe probe("assign_voices");
    return probe;
}

// Callers that cannot go on without the condition test it again themselves and return.
void VoicesCheck(bool condition, const std::string& what)
{
    VoicesProbe().Check(condition, what);
}

std::string VoicesFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line ends untranslated, so two saves can be compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped resources, each entry linked, but for an empty "Names" folder
// for the names file; the program reads them.
bool MakeVoicesResources(const std::filesystem::path& home)
{
    namespace fs = std::filesystem;
    const fs::path shipped = ORVANE_SHIPPED_RESOURCES_DIR;
    const fs::path resources = home / "resources";
    std::error_code error;
    // "Data" and "Names" are real folders, not links. The names file is written into "Names", and
    // through a link it would end up among the shipped resources.
    fs::create_directories(resources / "Data" / "Names", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped, error))
        if (entry.path().filename() != "Data")
            fs::create_symlink(entry.path(), resources / entry.path().filename(), error);
    // "Data" was left out above because it already exists here as a real folder; its entries are
    // linked one level down, again without "Names".
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Data", error))
        if (entry.path().filename() != "Names")
            fs::create_symlink(entry.path(), resources / "Data" / entry.path().filename(), error);
    ::setenv("ORVANE_RESOURCES_DIR", resources.c_str(), 1);
    return !error;
}

// The names file the build step makes of the shipped list, where the
// program looks for it.
bool BuildVoicesNamesFile(const std::filesystem::path& home)
{
    const std::filesystem::path names = home / "resources" / "Data" / "Names";
    // Reads the shipped text list and writes the result under the probe's home.
    // MakeVoicesResources must have made the folder first.
    OVNameDatabase::Build(
        OVFile(OVFileSpec(std::string(ORVANE_SHIPPED_RESOURCES_DIR) + "/Data/Names/Names.txt")),
        OVFile(OVFileSpec((names / OVNameDatabase::kFileName).string())));
    std::error_code error;
    return std::filesystem::file_size(names / OVNameDatabase::kFileName, error) > 108;
}

// Chooses a row with a mouse click, as a user would. When no row has exactly that text nothing is
// clicked, and it is left to the later checks to notice.
void ChooseRow(QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    // The rectangle is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list itself.
    const QRect place = list.visualItemRect(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
}

// Finds the tab by its label; an unknown label leaves the current tab showing.
void ShowVoicesTab(QTabWidget& tabs, const char* name)
{
    for (int index = 0; index < tabs.count(); ++index)
        if (tabs.tabText(index) == QLatin1String(name))
            tabs.setCurrentIndex(index);
}

// Opens the sheet from the Tools menu and makes the writer's edits; answers
// the sheet, null when it did not come.
OMAssignVoicesDialogController* EditVoices(QWidget* window, bool ok)
{
    // Added to the checks' texts, since both passes run the same steps and a failure should tell
    // which one it was.
    const std::string how = ok ? " (OK)" : " (Cancel)";
    VoicesCheck(ActivateProbeWindow(window), "the script's window is active" + how);
    QAction* item = FindProbeMenuItem(window, QStringLiteral("Assign Voices\u2026"));
    VoicesCheck(item && item->isEnabled(), "the Tools menu has Assign Voices\u2026, enabled");
    if (!item || !item->isEnabled())
        return nullptr;
    item->trigger();
    // Lets pending events run, so the sheet is up before it is looked for.
    SettleProbeEvents();
    auto* sheet = FindProbeWidget<OMAssignVoicesDialogController>(window);
    VoicesCheck(sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal,
                "Assign Voices\u2026 showed its sheet on the script's window" + how);
    if (!sheet)
        return nullptr;
    QTest::mouseClick(sheet->GetNewButton(), Qt::LeftButton);
    QLineEdit& name = *sheet->GetActorName();
    // Clears whatever name the field holds for the new actor; otherwise "Deep" would be typed into
    // it and not replace it.
    name.selectAll();
    QTest::keyClick(&name, Qt::Key_Backspace);
    QTest::keyClicks(&name, QStringLiteral("Deep"));
    // Position 80 on the slider should come out as rate 3, which DriveVoices checks in the
    // reopened file.
    sheet->GetSpeedSlider()->setValue(80);
    ShowVoicesTab(*sheet->GetTabs(), "Characters");
    // JOHN's row is chosen before the actor's, so that the second click pairs the two.
    ChooseRow(*sheet->GetCharacterTable(), QStringLiteral("JOHN"));
    ChooseRow(*sheet->GetCharacterActorTable(), QStringLiteral("Deep"));
    ShowVoicesTab(*sheet->GetTabs(), "Narrator");
    for (QListWidgetItem* element :
         sheet->GetNarratorReadTable()->findItems(QStringLiteral("Action"), Qt::MatchExactly))
        element->setCheckState(Qt::Unchecked);
    // Taken after the edits and before the click that closes the sheet, and in the OK pass alone,
    // so the picture shows the finished edits.
    if (const char* shot = std::getenv("ORVANE_VOICES_SHOT"); shot && ok)
        VoicesCheck(sheet->grab().save(QString::fromUtf8(shot)), "the sheet's picture");
    QTest::mouseClick(ok ? sheet->GetOkButton() : sheet->GetCancelButton(), Qt::LeftButton);
    SettleProbeEvents();
    // The button has been clicked by now, so the caller should do no more than test this pointer
    // for null, as DriveVoices does.
    return sheet;
}

void DriveVoices(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    // Null when the front document is of another kind; the check below then ends the run.
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    VoicesCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    // The carriage return parts the two paragraphs. "JOHN" takes positions 0 to 3 and the return
    // 4, so "Hello." starts at 5; the ranges (0, 0) and (5, 5) below are therefore the starts of
    // the paragraphs.
    text.ReplaceText("JOHN\rHello.", OVDocumentRangeSpec(), false, false);
    document.GetScript()->SetElementType(OVElement::kCharacterType, OVRangeSpec(0, 0), true);
    document.GetScript()->SetElementType(OVElement::kDialogueType, OVRangeSpec(5, 5), true);
    // Passes JOHN on as a character when a handoff is installed; the sheet's character table needs
    // that row for the click in EditVoices.
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->LearnParagraph("JOHN", text, OVElement::kCharacterType);

    // Cancel goes first, while the script still has none of the edits. After an OK pass "Deep"
    // would already be there, and the cancelled pass would no longer start from a plain script.
    for (const bool ok : {false, true}) {
        const std::filesystem::path path = home / (ok ? "Voices.ovx" : "Cancelled.ovx");
        // Saving first leaves the document unedited, so the edited state checked after the sheet
        // comes from the sheet alone.
        VoicesCheck(host->SaveToURL(path.string(), kNativeDocumentType,
                                    OMNSDocument::SaveOperation::kSaveAs),
                    "the script is saved");
        const std::string before = VoicesFileBytes(path);
        if (!EditVoices(window, ok))
            return;
        VoicesCheck(host->IsDocumentEdited() == ok,
                    ok ? "OK leaves changes to save" : "Cancel leaves nothing to save");
        // Saved again after Cancel too. Comparing the two saves shows that the script in memory is
        // unchanged, not merely that nobody wrote to the file.
        VoicesCheck(host->SaveToURL(path.string(), kNativeDocumentType,
                                    OMNSDocument::SaveOperation::kSaveAs),
                    "the script is saved again");
        if (!ok) {
            VoicesCheck(VoicesFileBytes(path) == before,
                        "the cancelled edits left the file as it was");
            continue;
        }
        // A second document, read from disk, so the checks below see what the file holds and not
        // what the open script remembers.
        OMSPDocument reopened;
        VoicesCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path.string()))),
                    "the file opens again");
        const OVSPTextData& data = reopened.GetQuireDocument()->GetSPText()->GetTextData();
        // Points into the reopened document's own list, so it must not outlive this turn of the
        // loop.
        const OVActor* deep = nullptr;
        for (const OVActor& actor : data.mActors)
            if (actor.GetName() == "Deep")
                deep = &actor;
        VoicesCheck(deep && deep->GetVoiceSpec().GetRate() == 3,
                    "the reopened script has the actor \"Deep\" at speed level 3");
        // Stays false when the reopened script has no JOHN at all, so a lost character fails the
        // check as well.
        bool johnReadByDeep = false;
        for (const OVCharacter& character : data.mCharacters)
            if (character.GetName() == "JOHN")
                johnReadByDeep = character.GetActor() == "Deep";
        VoicesCheck(johnReadByDeep, "JOHN is read by \"Deep\"");
        VoicesCheck(data.mVoicePrefs.GetNarratorElements().count("ACTION") == 1,
                    "Action is passed over when reading aloud");
    }

    // The sheet had the focus until now; the window is made active again before its menu is used.
    VoicesCheck(ActivateProbeWindow(window), "the script's window is active again");
    QAction* names = FindProbeMenuItem(window, QStringLiteral("Names Database\u2026"));
    VoicesCheck(names && names->isEnabled(), "the Tools menu has Names Database\u2026, enabled");
    if (!names || !names->isEnabled())
        return;
    names->trigger();
    SettleProbeEvents();
    // Null until the names window has been made, and checked for null again once the parts are
    // removed.
    OMNamesDatabaseDialog* dialog = OMNamesDatabaseDialog::GetInstance();
    OMNamesDatabaseDialogController* namesWindow = dialog ? dialog->GetController() : nullptr;
    VoicesCheck(namesWindow && namesWindow->isVisible(), "Names Database\u2026 showed its window");
    if (!namesWindow)
        return;
    // Waits for the window to become active before typing into its field.
    VoicesCheck(QTest::qWaitForWindowActive(namesWindow), "the names window is active");
    QTest::keyClicks(namesWindow->GetNameField(), QStringLiteral("jo"));
    QTest::mouseClick(namesWindow->GetLookUpButton(), Qt::LeftButton);
    QListWidget& found = *namesWindow->GetTable();
    // The label must show the same number as the table has rows, and an empty table fails too.
    VoicesCheck(
        found.count() > 0 && namesWindow->GetCountLabel()->text() == QString::number(found.count()),
        "looking up \"jo\" lists names with their count (" + std::to_string(found.count()) + ")");
    // Row 0 is used from here on, so there has to be one.
    if (found.count() == 0)
        return;
    // The search was typed in lower case, so the capital comes from the names window and not from
    // the input.
    VoicesCheck(found.item(0)->text().startsWith(QStringLiteral("Jo")),
                "the names are title-cased");
    // The add button is checked after a row has been chosen, since it adds the chosen name.
    found.setCurrentRow(0);
    VoicesCheck(namesWindow->GetAddButton()->isEnabled(), "the add button is enabled");
    QTest::mouseClick(namesWindow->GetAddButton(), Qt::LeftButton);
    // The first name in the list, to go with row 0 chosen above.
    const std::string added = namesWindow->GetNameList().front();
    // Looks in the script that is still open; this addition is not saved.
    bool listed = false;
    for (const OVCharacter& character : text.GetTextData().mCharacters)
        listed = listed || character.GetName() == added;
    VoicesCheck(listed, "the script's character list has " + added);
}

} // namespace

int AssignVoicesProbeMain(int /*argc*/, char** /*argv*/)
{
    // Without a home nothing can be laid out, so the probe ends with 2 before the program starts.
    const std::filesystem::path home = MakeProbeHome("assign-voices");
    if (home.empty())
        return 2;
    // Comes before the program starts, because it also sets the environment variable that tells
    // the program where its resources are.
    VoicesCheck(MakeVoicesResources(home), "the probe's resources are laid out");
    static char name[] = "orvane";
    // The closing null is not counted in the argument count of 1 passed below.
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        // Built inside the running program, and before DriveVoices opens the names window that
        // needs it.
        VoicesCheck(BuildVoicesNamesFile(home), "the resources hold a names file");
        DriveVoices(home);
        // Ends the event loop. A failed check gives 3, which the caller gets back as the result
        // and checks against 0.
        QCoreApplication::exit(VoicesProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    // Asked after the parts are removed, since their removal is what should close the window.
    VoicesCheck(OMNamesDatabaseDialog::GetInstance() == nullptr,
                "the names window went with the parts");
    VoicesCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    // The home goes last, when the program and its parts no longer use the files in it.
    RemoveProbeHome(home);
    return VoicesProbe().Finish();
}
