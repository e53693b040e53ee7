// The program's templates and versions 5 to 7 formats from its entry, on the
// offscreen platform with a home of its own: an untitled script is saved
// through File > Save As..., exported through File > Export... as versions 5
// to 7 document (its prompt answered with the box ticked), as versions 5 to 7
// template (no prompt) and as XML template; the versions 5 to 7 files are
// the same bytes, the template carries "Template" "Yes" and File >
// Save then writes the script with "No". File > Open... of the ".ovr" shows
// the open prompt naming the file and opens a script that lists like the
// original, marked changed; the ".ovt" opens alike.
#include "OMDocumentController.h"
#include "OMFormatPromptDialog.h"
#include "OMNSDocument.h"
#include "OVColor.h"
#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVPreference.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScripts.h"
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The static inside is built on the first call and shared after that, so LegacyCheck and
// RunProgramProbe work with the same probe object.
ProgramProbe& LegacyProbe()
{
    static ProgramProbe probe("legacy_formats");
    return probe;
}

void LegacyCheck(bool condition, const std::string& what)
{
    LegacyProbe().Check(condition, what);
}

// Answers the file's raw bytes; binary mode keeps line ends untranslated. A file that cannot be
// opened gives an empty string and no error, so two equal reads prove something only once one of
// them is known to hold bytes.
std::string LegacyProbeRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LegacyTemplateAttribute(const std::string& xml)
{
    const std::string key = "Template=\"";
    const std::size_t at = xml.find(key);
    if (at == std::string::npos)
        return "<none>";
    const std::size_t start = at + key.size();
    return xml.substr(start, xml.find('"', start) - start);
}

// What the writer does at each modal window the commands bring up.
struct LegacyProbeWriter
{
    // The next file panel: the type of that description (none: as it is)
    // and the path.
    std::optional<std::pair<QString, std::filesystem::path>> mPanel;
    // Counts the file panels answered so far; the run lambda compares it before and after a
    // command to tell whether that command opened its panel.
    int mPanels = 0;
    bool mTickSavePrompt = true;
    // Object name and text of each prompt in order of appearance, save and open prompts together,
    // so the expected sizes below count both kinds.
    std::vector<std::pair<std::string, QString>> mPrompts;
    int mAlerts = 0;

    // Called on each timer tick, also while a modal window's own event loop is running. With no
    // modal window up, all three casts give null and nothing happens.
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* panel = qobject_cast<QFileDialog*>(modal)) {
            // A panel with no plan set is left as it is. This also keeps later ticks from
            // answering a panel a second time, since the plan is cleared on first use.
            if (!mPanel)
                return;
            // An empty description keeps the panel's own choice of type. Otherwise the " (" added
            // to the description makes the whole name match, so a longer name that merely begins
            // the same way is not picked.
            if (!mPanel->first.isEmpty())
                for (const QString& filter : panel->nameFilters())
                    if (filter.startsWith(mPanel->first + QStringLiteral(" (")))
                        panel->selectNameFilter(filter);
            // Without this option, choosing an existing file could bring up a further question on
            // top of the panel.
            panel->setOption(QFileDialog::DontConfirmOverwrite);
            // The path is copied before the reset destroys it, and the plan is cleared before the
            // file is chosen, so a tick arriving during ChooseProbeFile finds nothing left to
            // answer.
            const std::filesystem::path chosen = mPanel->second;
            mPanel.reset();
            ++mPanels;
            LegacyCheck(ChooseProbeFile(panel, chosen), "the file panel took " + chosen.string());
        } else if (auto* prompt = dynamic_cast<OMFormatPromptDialog*>(modal)) {
            // The name and text are recorded before any click, because OK may close the prompt. A
            // prompt that stayed open would be recorded again on each tick and upset the counts.
            const std::string name = prompt->objectName().toStdString();
            mPrompts.emplace_back(name, prompt->GetText());
            auto* box = prompt->findChild<QCheckBox*>(QStringLiteral("suppressMessageCheck"));
            auto* ok = prompt->findChild<QPushButton*>(QStringLiteral("ok"));
            // Only the save prompt is ticked. A click toggles the box, so this relies on the box
            // starting out unticked.
            if (box && name == "OVRSavePrompt" && mTickSavePrompt)
                box->click();
            if (ok)
                ok->click();
        } else if (auto* alert = qobject_cast<QMessageBox*>(modal)) {
            // Alerts are counted and closed so that a failed save shows up as a failed check and
            // does not hold up the run.
            ++mAlerts;
            alert->close();
        }
    }
};

// Splits the text at carriage returns and pairs each paragraph with the element type at its first
// character. For "AB\rC" the starts are 0 and 3; the next start, 5, is past the size of 4 and ends
// the loop. Because the test is <=, an empty text gives one empty paragraph, and so does a
// trailing return.
std::vector<std::pair<int, std::string>> LegacyProbeListing(OVSPText& text)
{
    std::vector<std::pair<int, std::string>> listing;
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        listing.emplace_back(
            text.GetElementTypeAt(OVTextPosition(static_cast<std::int32_t>(start))),
            all.substr(start, end - start));
        start = end + 1;
    }
    return listing;
}

void LegacyProbeFill(OVSPDocument& document)
{
    const std::vector<std::pair<int, std::string>> paragraphs = {
        {OVElement::kSceneHeadingType, "INT. LIGHTHOUSE - NIGHT"},
        {OVElement::kActionType, "The keeper climbs the stairs."},
        {OVElement::kCharacterType, "KEEPER"},
        {OVElement::kDialogueType, "Who left the lamp out?"},
        {OVElement::kActionType, "Wind answers."}};
    // The return goes in front of each paragraph but the first, so no empty paragraph is left at
    // the end of the text.
    std::string bytes;
    for (const auto& paragraph : paragraphs)
        bytes += (bytes.empty() ? "" : "\r") + paragraph.second;
    OVSPText& text = *document.GetSPText();
    text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    OVTextLocker locker(&text, true);
    // Offset of the current paragraph, advanced by its length plus one for the return. The heading
    // has 23 characters, so the second paragraph starts at 24; that one has 29, so the third
    // starts at 54.
    std::int32_t start = 0;
    for (const auto& paragraph : paragraphs) {
        document.GetScript()->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
        start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
    }
    // A scene summary, which each write puts into the text as an item, and a
    // note on the keeper's line.
    document.GetScript()->RebuildScenes();
    document.GetScript()->GetScene(0).SetSummary("The lamp is out.");
    OVScriptNote note;
    note.GetText()->InsertTextAt("Check the oil.", OVTextPosition(0));
    // Offset 30 lies in the second paragraph, which runs from 24 to 52. The selection is set first
    // because the insert call below is given no position.
    text.SetSelectionRange(OVRangeSpec(30, 30), false);
    text.GetScriptNoteMgr()->InsertScriptNote(note, OVColor(0, 0, 65535), "Oil", "Props", 0, 0,
                                              true);
}

// Each note's body and type, with the start of its paragraph.
std::vector<std::string> LegacyProbeNotes(OVSPText& text)
{
    // The id serves only to find the anchor and stays out of the string, so a reopened script may
    // number its notes differently and still compare equal. The order of the notes does count.
    std::vector<std::string> notes;
    const OVScriptNoteMgr& manager = *text.GetScriptNoteMgr();
    for (const auto& [id, note] : manager.GetNoteMap())
        notes.push_back(std::to_string(manager.FindAnchorParagraph(id)) + " " +
                        note->GetText()->GetText(OVDocumentRangeSpec(), false, false) + "|" +
                        note->GetType());
    return notes;
}

// Fills the untitled script, keeps a listing of it for comparison, then runs the menu commands in
// a fixed order: Save As gives the script its file, the exports follow, and the exported files are
// opened last.
void DriveLegacyFormats(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    OVSPDocument* script = ProbeScriptDocument(host);
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    LegacyCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    LegacyProbeFill(*script);
    host->UpdateChangeCount(true);
    // Both lists are copies taken before the first save, so they are the reference for the scripts
    // read back later.
    const auto listing = LegacyProbeListing(*script->GetSPText());
    const auto notes = LegacyProbeNotes(*script->GetSPText());
    LegacyCheck(ActivateProbeWindow(window), "the script's window is active");

    // Declared before the timer, whose callback holds a reference to it; locals are destroyed in
    // reverse order, so the timer goes first.
    LegacyProbeWriter writer;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&writer] { writer.Answer(); });
    // Has to be running before the first command, because a modal window may keep trigger() from
    // returning until it is answered.
    answerer.start(20);
    // Runs one File menu command. The panel's answer is set before the trigger, and the count must
    // then have risen by exactly one; without a path no panel is planned or checked.
    const auto run = [&](const QString& item, const QString& format,
                         const std::optional<std::filesystem::path>& path) {
        QAction* action = FindProbeMenuItem(window, item);
        LegacyCheck(action != nullptr, "the File menu has " + item.toStdString());
        if (!action)
            return;
        const int panels = writer.mPanels;
        if (path)
            writer.mPanel = std::make_pair(format, *path);
        // An answered dialog or a newly opened script may have taken the activation, so the first
        // script's window is made active again before each command.
        ActivateProbeWindow(window);
        action->trigger();
        SettleProbeEvents();
        if (path)
            LegacyCheck(writer.mPanels == panels + 1,
                        item.toStdString() + " opened its panel for " + path->filename().string());
    };

    run(QStringLiteral("Save As…"), QString(), home / "Pilot.ovx");
    LegacyCheck(LegacyTemplateAttribute(LegacyProbeRead(home / "Pilot.ovx")) == "No",
                "Save As wrote the script with Template \"No\"");
    run(QStringLiteral("Export…"), QStringLiteral("Orvane 5-7 Document"), home / "Pilot.ovr");
    LegacyCheck(writer.mPrompts.size() == 1 && writer.mPrompts.front().first == "OVRSavePrompt",
                "the versions 5-7 export showed its prompt once (prompts: " +
                    std::to_string(writer.mPrompts.size()) + ")");
    // Starts as true, so the check passes only if the stored preference really sets it to false.
    bool wanted = true;
    OVPreference().GetBool("Show Export To Orvane 5-7 Document", wanted);
    LegacyCheck(!wanted, "the ticked box stored \"Show Export To Orvane 5-7 Document\" false");
    run(QStringLiteral("Export…"), QStringLiteral("Orvane 5-7 Template"), home / "Pilot.ovt");
    run(QStringLiteral("Export…"), QStringLiteral("Orvane 5-7 Document"), home / "Again.ovr");
    LegacyCheck(writer.mPrompts.size() == 1, "no prompt came for the template or once ticked");
    const std::string document = LegacyProbeRead(home / "Pilot.ovr");
    // Requiring more than the four leading bytes also gives the comparisons below their meaning,
    // since two unreadable files would both read as empty and match.
    LegacyCheck(document.size() > 4 && document.compare(0, 4, "\xA7\xA7\xA7\xA7") == 0,
                "the versions 5-7 document was written");
    // The template is the document byte for byte, and so is a second export
    // of the unchanged script after idle work; each is also read back below.
    LegacyCheck(LegacyProbeRead(home / "Pilot.ovt") == document,
                "the versions 5-7 template and document are the same bytes");
    LegacyCheck(LegacyProbeRead(home / "Again.ovr") == document,
                "a second versions 5-7 export of the unchanged script gives the same bytes");

    run(QStringLiteral("Export…"), QStringLiteral("Orvane Template"), home / "Pilot.ovxt");
    LegacyCheck(LegacyTemplateAttribute(LegacyProbeRead(home / "Pilot.ovxt")) == "Yes",
                "the XML template carries Template \"Yes\"");
    // Marks the script changed again ahead of Save, which is run without a planned panel because
    // Save As has already given the script its path.
    host->UpdateChangeCount(true);
    run(QStringLiteral("Save"), QString(), std::nullopt);
    LegacyCheck(LegacyTemplateAttribute(LegacyProbeRead(home / "Pilot.ovx")) == "No",
                "Save after the template export wrote Template \"No\"");
    LegacyCheck(writer.mAlerts == 0,
                "no save failed (alerts: " + std::to_string(writer.mAlerts) + ")");

    // Taken once for both openings: the first must bring the count to before + 1, the second to
    // before + 2.
    const std::size_t before = OMDocumentController::Instance()->GetDocuments().size();
    run(QStringLiteral("Open…"), QString(), home / "Pilot.ovr");
    const std::vector<OMNSDocument*>& open = OMDocumentController::Instance()->GetDocuments();
    LegacyCheck(writer.mPrompts.size() == 2 && writer.mPrompts.back().first == "OVRImportPrompt",
                "opening the .ovr showed the open prompt");
    if (writer.mPrompts.size() == 2)
        LegacyCheck(writer.mPrompts.back().second.startsWith(QStringLiteral(
                        "The document \"Pilot\" is in an older file format (.ovr).")),
                    "the open prompt names the document \"Pilot\": " +
                        writer.mPrompts.back().second.toStdString());
    // The last document is used only if exactly one was added; otherwise the pointer stays null
    // and the checks fail without looking at another script.
    OMNSDocument* opened = open.size() == before + 1 ? open.back() : nullptr;
    OVSPText* reopened = ProbeScriptText(opened);
    LegacyCheck(reopened && LegacyProbeListing(*reopened) == listing,
                "the .ovr opened again lists like the script");
    // The size test keeps two empty lists from passing as equal.
    LegacyCheck(reopened && notes.size() == 1 && LegacyProbeNotes(*reopened) == notes,
                "the .ovr opened again has the script's note in its paragraph");
    LegacyCheck(opened && !opened->IsDocumentEdited() && opened->GetFileURL().empty(),
                "the opened .ovr is untitled and not marked changed");
    run(QStringLiteral("Open…"), QString(), home / "Pilot.ovt");
    const std::vector<OMNSDocument*>& all = OMDocumentController::Instance()->GetDocuments();
    OVSPText* fromTemplate = all.size() == before + 2 ? ProbeScriptText(all.back()) : nullptr;
    LegacyCheck(fromTemplate && LegacyProbeListing(*fromTemplate) == listing,
                "the .ovt opened lists like the script");
    answerer.stop();
}

} // namespace

int LegacyFormatsProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(LegacyProbe(), "legacy-formats", DriveLegacyFormats);
}
