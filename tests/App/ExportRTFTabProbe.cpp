// The program's File > Export... in RTF and tab-delimited text from its
// entry, on the offscreen platform with a home of its own: the first ten
// scenes of the import tests' feature screenplay are typed into the
// untitled script, which is saved and then exported in both types through
// the export panel's own widgets. The RTF opened again as a text document
// holds the script's paragraphs; the tab-delimited file has one record of
// seven columns for each Dialogue paragraph, with the script's title, its
// file's date, the scene number, the speaker and the spoken text.
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMRTDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVOrvaneStrings.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"
#include "TypewriterScreenplay.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// The probe is built on first use and shared by the checks made inside the running program and
// those made after it has returned.
ProgramProbe& RTFTabProbe()
{
    static ProgramProbe probe("export_rtf_tab");
    return probe;
}

void RTFTabCheck(bool condition, const std::string& what)
{
    RTFTabProbe().Check(condition, what);
}

// Binary mode keeps the carriage returns and line feeds as written, which the record check depends
// on. A file that can't be opened reads as an empty string.
std::string RTFTabRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Empty parts are kept and there is at least one part: "a\t\tb" split at a tab gives "a", "" and
// "b", and an empty text gives one empty part. The separator must not be empty, or the search
// would find it at the same place without end.
std::vector<std::string> RTFTabSplit(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + separator.size();
    }
}

// The next export panel: the format of that description chosen, the path
// typed and the panel confirmed. Answers through the flag whether it came.
void RTFTabAnswerExportPanel(bool& cameUp, const QString& format, const std::filesystem::path& path)
{
    // The timer ticks after this function has returned, so the count lives on the heap and the
    // flag must still exist when the panel is answered.
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, &cameUp, format, path] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel) {
            // Only ticks without a file dialog count. At 20 ms each the wait ends on the 201st,
            // after about four seconds, and the flag stays false.
            if (++*attempts > 200) {
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        // Stopped before the panel is filled in, so that no further tick can start a second answer
        // if events are handled meanwhile.
        timer->stop();
        bool chosen = false;
        // The " (" after the description makes the match cover the whole name: a filter that
        // merely begins with the same words and goes on differently is not taken.
        for (const QString& filter : panel->nameFilters())
            if (filter.startsWith(format + QStringLiteral(" ("))) {
                panel->selectNameFilter(filter);
                chosen = true;
            }
        // The flag needs both the format among the panel's filters and the right title. A missing
        // format still lets the panel be answered below, so the menu command is not left waiting
        // on it.
        cameUp = chosen && panel->windowTitle() == QStringLiteral("Export");
        RTFTabCheck(ChooseProbeFile(panel, path), "the file panel took " + path.string());
        timer->deleteLater();
        delete attempts;
    });
    timer->start(20);
}

// Clicks the open question's button of that text as soon as it is shown.
void RTFTabAnswerOpenQuestion(const std::string& answer)
{
    const QString wanted = QString::fromStdString(answer);
    // There is no limit on the ticks here: the timer polls until a message box with the wanted
    // button is up, or until the application object takes it down as its child.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, wanted] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == wanted) {
                // The timer ends before the click, since the click closes the box and may set
                // further work going, during which no second click should come.
                timer->stop();
                timer->deleteLater();
                button->click();
                return;
            }
    });
    timer->start(20);
}

// Names outside the table, which a listing may hold, become General paragraphs instead of failing.
int RTFTabElementOf(const std::string& name)
{
    static const std::map<std::string, int> kTypes{{"Scene Heading", OVElement::kSceneHeadingType},
                                                   {"Action", OVElement::kActionType},
                                                   {"Character", OVElement::kCharacterType},
                                                   {"Parenthetical", OVElement::kParentheticalType},
                                                   {"Dialogue", OVElement::kDialogueType},
                                                   {"Transition", OVElement::kTransitionType}};
    const auto found = kTypes.find(name);
    return found == kTypes.end() ? OVElement::kGeneralType : found->second;
}

// The first ten scenes of the feature, each heading with its number.
std::vector<ScreenplayParagraph> RTFTabSampleScenes()
{
    std::vector<ScreenplayParagraph> scenes;
    int headings = 0;
    for (const ScreenplayParagraph& paragraph :
         ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt")) {
        // The eleventh heading ends the loop before it is stored, so the tenth scene is kept
        // whole. The heading test comes first, so other paragraphs don't raise the count.
        if (paragraph.mElement == "Scene Heading" && ++headings > 10)
            break;
        scenes.push_back(paragraph);
    }
    return scenes;
}

// Works in two passes: the whole text goes in first, then each paragraph gets its element and
// number by its offset in that text. The offsets hold because neither step of the second pass is
// meant to change the characters.
void RTFTabFill(OVSPDocument& document, const std::vector<ScreenplayParagraph>& scenes)
{
    OVSPText& text = *document.GetSPText();
    std::string bytes;
    // Returns go between paragraphs only, so the script's last paragraph has none. The check of
    // the reopened RTF builds on this.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        bytes += (i == 0 ? "" : "\r") + scenes[i].mText;
    text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    OVTextLocker locker(&text, true);
    std::int32_t start = 0;
    for (const ScreenplayParagraph& paragraph : scenes) {
        document.GetScript()->SetElementType(RTFTabElementOf(paragraph.mElement),
                                             OVRangeSpec(start, start), true);
        // A heading without a number in the listing is left alone; only listed numbers are set as
        // fixed strings.
        if (paragraph.mElement == "Scene Heading" && !paragraph.mSceneNumber.empty())
            text.GetTextData().mSceneNumberMgr.SetNumberString(
                OVSceneNumberMgr::kSceneNumber, paragraph.mSceneNumber, OVTextPosition(start));
        // The one added is the return between paragraphs: after "AB" at offset 0 the next
        // paragraph starts at 3. Sizes are in bytes, like the text handed to ReplaceText.
        start += static_cast<std::int32_t>(paragraph.mText.size()) + 1;
    }
}

// "MM-dd-yyyy" of the file's modification time in Greenwich time.
std::string RTFTabFileDate(const std::filesystem::path& file)
{
    // A file that can't be examined gives an empty date, which then fails the comparison with the
    // date column unless that is empty too.
    struct stat info;
    if (::stat(file.c_str(), &info) != 0)
        return std::string();
    // The day can differ from the local one: a save at 20:00 in a zone five hours behind Greenwich
    // falls on the next day.
    std::tm time{};
    ::gmtime_r(&info.st_mtime, &time);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &time);
    return text;
}

// What each Dialogue paragraph's record holds: scene number, speaker and
// spoken text.
struct RTFTabSpeech
{
    std::string mScene;
    std::string mSpeaker;
    std::string mText;
};

// Works out the expected records from the listing alone, without asking the program. Scene, cue
// and speech state carry over from paragraph to paragraph: "ANNA (V.O.)", "Hello.", a
// parenthetical and "Bye." give the speakers "ANNA (V.O.)" and then "ANNA", because only a new
// Character paragraph starts a new speech.
std::vector<RTFTabSpeech> RTFTabSpeeches(const std::vector<ScreenplayParagraph>& scenes)
{
    std::vector<RTFTabSpeech> speeches;
    std::string scene;
    std::string cue;
    bool inSpeech = false;
    for (const ScreenplayParagraph& paragraph : scenes) {
        if (paragraph.mElement == "Scene Heading") {
            scene = paragraph.mSceneNumber;
        } else if (paragraph.mElement == "Character") {
            cue = paragraph.mText;
            inSpeech = false;
        } else if (paragraph.mElement == "Dialogue") {
            // A further paragraph of the speech names the speaker without
            // the cue's extension.
            std::string speaker = cue;
            if (inSpeech) {
                // A cue without a parenthesis is taken whole, as the search then answers npos.
                // "ANNA (V.O.)" is cut to "ANNA " and the loop below drops the space.
                speaker = cue.substr(0, cue.find('('));
                while (!speaker.empty() && speaker.back() == ' ')
                    speaker.pop_back();
            }
            speeches.push_back({scene, speaker, paragraph.mText});
            inSpeech = true;
        }
    }
    return speeches;
}

void RTFTabCheckTable(const std::filesystem::path& file, const std::string& title,
                      const std::string& date, const std::vector<RTFTabSpeech>& speeches)
{
    const std::string table = RTFTabRead(file);
    // The empty test must come first, since size() - 1 would wrap around on an empty table. A line
    // break at the very end would also add an empty record to the split below.
    RTFTabCheck(!table.empty() && table.substr(table.size() - 1) != "\n",
                "the table is there and ends after its last record");
    const std::vector<std::string> lines = RTFTabSplit(table, "\r\n");
    RTFTabCheck(lines.size() == speeches.size(),
                "one record for each Dialogue paragraph (" + std::to_string(lines.size()) +
                    " records, " + std::to_string(speeches.size()) + " paragraphs)");
    int wrong = 0;
    // Stops at the shorter of the two lists; a difference in length has already been reported by
    // the check above.
    for (std::size_t i = 0; i < lines.size() && i < speeches.size(); ++i) {
        const std::vector<std::string> columns = RTFTabSplit(lines[i], "\t");
        // The column count is tested before any column is read, which keeps the indexes in range.
        // The fifth and sixth columns are counted but their contents are not compared.
        const bool same = columns.size() == 7 && columns[0] == title && columns[1] == date &&
                          columns[2] == speeches[i].mScene && columns[3] == speeches[i].mSpeaker &&
                          columns[6] == speeches[i].mText;
        // Every differing record is counted, but only the first five are printed.
        if (!same && ++wrong <= 5)
            std::cerr << "record " << i << " (" << columns.size() << " columns): " << lines[i]
                      << std::endl;
    }
    RTFTabCheck(wrong == 0, "every record has seven columns: title \"" + title + "\", date " +
                                date + ", scene, speaker, spoken text (" + std::to_string(wrong) +
                                " differ)");
}

void RTFTabCheckReopenedRTF(const std::filesystem::path& file, OVSPText& script)
{
    // Set up before the document is opened, because a modal question would hold OpenDocument until
    // someone answers it.
    RTFTabAnswerOpenQuestion(GetResourceString(kOrvaneImportButtonStr));
    OMNSDocument* opened = OMDocumentController::Instance()->OpenDocument(file.string());
    SettleProbeEvents();
    auto* rich = opened ? dynamic_cast<OMRTDocument*>(opened->GetOMDocument()) : nullptr;
    OVRTText* text = rich ? rich->GetQuireDocument()->GetRTText() : nullptr;
    RTFTabCheck(text != nullptr, "the RTF opened as a text document");
    if (!text)
        return;
    const std::string expected = script.GetText(OVDocumentRangeSpec(), false, false);
    const std::string got = text->GetText(OVDocumentRangeSpec(), false, false);
    // The file ends its last paragraph with a mark, which the text keeps.
    RTFTabCheck(got == expected + "\r",
                "the text document holds the script's paragraph texts (" +
                    std::to_string(RTFTabSplit(got, "\r").size()) + " paragraphs, " +
                    std::to_string(RTFTabSplit(expected, "\r").size()) + " in the script)");
    // Only the first character's font is looked at, not that of the whole text.
    const OVFontDesc font = text->GetFontDesc(OVRangeSpec(0, 1));
    RTFTabCheck(font.GetFont() == "Courier Orvane" && font.GetSize() == 12,
                "the text is in the script's font, \"" + font.GetFont() + "\" " +
                    std::to_string(font.GetSize()));
    // With ORVANE_EXPORT_SHOT set, the reopened RTF's window is saved there.
    if (const char* shot = std::getenv("ORVANE_EXPORT_SHOT")) {
        SettleProbeEvents();
        RTFTabCheck(opened->GetWindowWidget() &&
                        opened->GetWindowWidget()->grab().save(QString::fromLocal8Bit(shot)),
                    "the reopened RTF's window was saved");
    }
    opened->Close();
    SettleProbeEvents();
}

void DriveRTFTabExport(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    OVSPDocument* script = ProbeScriptDocument(host);
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    RTFTabCheck(script && window, "the untitled script's window is up");
    // The early returns in this function follow a check that has just failed on the same
    // condition, so leaving here still counts against the run.
    if (!script || !window)
        return;
    const std::vector<ScreenplayParagraph> scenes = RTFTabSampleScenes();
    // Guards the later comparisons, which would prove little on an empty or very short sample.
    RTFTabCheck(scenes.size() > 50, "the sample scenes were read");
    RTFTabFill(*script, scenes);
    const std::filesystem::path saved = home / "Sample.ovx";
    // Saved before exporting, because the table is compared with this file's date and with the
    // title the document has once it is saved.
    RTFTabCheck(
        host->SaveToURL(saved.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script was saved");
    RTFTabCheck(ActivateProbeWindow(window), "the script's window is active");
    QAction* item = FindProbeMenuItem(window, QStringLiteral("Export…"));
    RTFTabCheck(item != nullptr && item->isEnabled(), "the File menu has Export…, enabled");
    if (!item)
        return;

    const std::vector<std::pair<QString, std::filesystem::path>> exports = {
        {QStringLiteral("Rich Text Format (RTF)"), home / "Sample.rtf"},
        {QStringLiteral("Tab-Delimited Text"), home / "Sample dialogue.txt"},
    };
    // No alert may come: both types are written.
    int alerts = 0;
    QTimer alertAnswerer;
    // Ticks inside the modal loop of the export command, so an unexpected alert is closed instead
    // of blocking the run. The export panel is no QMessageBox and is left to its own timer.
    QObject::connect(&alertAnswerer, &QTimer::timeout, [&alerts] {
        if (auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++alerts;
            alert->close();
        }
    });
    alertAnswerer.start(20);
    for (const auto& [format, path] : exports) {
        bool cameUp = false;
        // Must be set up before the trigger, which does not return while the modal panel is open.
        RTFTabAnswerExportPanel(cameUp, format, path);
        item->trigger();
        SettleProbeEvents();
        RTFTabCheck(cameUp, "Export… offered " + format.toStdString() + " in its panel");
        RTFTabCheck(std::filesystem::exists(path), path.filename().string() + " was written");
    }
    // Has to stop before the RTF is opened again, or it could close the import question before its
    // button is clicked.
    alertAnswerer.stop();
    RTFTabCheck(alerts == 0, "no alert came up (" + std::to_string(alerts) + ")");

    // The indexes follow the order of the exports list: 0 is the RTF, 1 the tab-delimited file.
    RTFTabCheckTable(exports[1].second, host->GetDisplayName(), RTFTabFileDate(saved),
                     RTFTabSpeeches(scenes));
    OVSPText& text = *script->GetSPText();
    RTFTabCheckReopenedRTF(exports[0].second, text);
    RTFTabCheck(host->GetFileURL() == saved.string(), "the script is still Sample.ovx");
}

} // namespace

int ExportRTFTabProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("export-rtf-tab");
    if (home.empty())
        return 2;

    // The argument vector takes writable characters, so the name is an array and not a string
    // literal; a null pointer ends the vector.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveRTFTabExport(home);
        // Leaves the event loop only, so control comes back to this function for the clean-up. A
        // failed check turns into result 3, which the check on the result then reports as well.
        QCoreApplication::exit(RTFTabProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    RTFTabCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    // The home goes last, after the checks that read the exported files in it.
    RemoveProbeHome(home);
    return RTFTabProbe().Finish();
}
