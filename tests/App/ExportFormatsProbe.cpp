// The program's File > Export... from its entry, on the offscreen platform
// with a home of its own: an untitled script of three pages is exported in
// the five text types through the export panel, each answered through its
// own widgets. The converter file opened again lists the script's
// paragraphs and elements; the script-based-editing file holds two form
// feeds; the HTML page one "<pre>" and one "</pre>"; the tab-delimited table
// of a script without dialogue is empty. The script keeps its title and its
// changes. A type without an exporter yet writes nothing.
#include "LargestFittingCount.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

ProgramProbe& ExportProbe()
{
    static ProgramProbe probe("export_formats");
    return probe;
}

void ExportCheck(bool condition, const std::string& what)
{
    ExportProbe().Check(condition, what);
}

std::string ExportProbeRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t ExportProbeCount(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The next save panel: the format of that description chosen, the path
// typed and the panel confirmed. Answers through the flag whether it came.
void AnswerNextExportPanel(bool& cameUp, const QString& format, const std::filesystem::path& path)
{
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, &cameUp, format, path] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel) {
            if (++*attempts > 200) {
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        timer->stop();
        cameUp = panel->windowTitle() == QStringLiteral("Export");
        for (const QString& filter : panel->nameFilters())
            if (filter.startsWith(format + QStringLiteral(" (")))
                panel->selectNameFilter(filter);
        ExportCheck(ChooseProbeFile(panel, path), "the file panel took " + path.string());
        timer->deleteLater();
        delete attempts;
    });
    timer->start(20);
}

std::vector<std::pair<int, std::string>> ExportProbeListing(OVSPText& text)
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

// A heading and as many action lines as three pages hold, the last without
// a return; answers whether the script has three pages.
bool ExportProbeFillThreePages(OVSPDocument& document)
{
    const auto fill = [&document](int count) {
        OVSPText& text = *document.GetSPText();
        std::string bytes = "INT. LIGHTHOUSE - NIGHT";
        for (int line = 1; line <= count; ++line)
            bytes += "\rThe keeper climbs, step " + std::to_string(line) + ".";
        text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
        OVTextLocker locker(&text, true);
        document.GetScript()->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
        for (std::size_t at = bytes.find('\r'); at != std::string::npos;
             at = bytes.find('\r', at + 1)) {
            const auto start = static_cast<std::int32_t>(at + 1);
            document.GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(start, start),
                                                 true);
        }
        return text.GetPageCount(true);
    };
    constexpr int kMostLines = 399;
    const int fits =
        LargestFittingCount(kMostLines, [&fill](int count) { return fill(count) <= 3; });
    return fits < kMostLines && fill(fits) == 3;
}

void DriveExport(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    OVSPDocument* script = ProbeScriptDocument(host);
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    ExportCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    ExportCheck(ExportProbeFillThreePages(*script), "the script has three pages");
    host->UpdateChangeCount(true);
    const std::string title = host->GetDisplayName();
    ExportCheck(ActivateProbeWindow(window), "the script's window is active");
    QAction* item = FindProbeMenuItem(window, QStringLiteral("Export…"));
    ExportCheck(item != nullptr, "the File menu has Export…");
    if (!item)
        return;

    const std::vector<std::pair<QString, std::string>> exports = {
        {QStringLiteral("Plain Text"), "Plain.txt"},
        {QStringLiteral("Layout Text"), "Layout.txt"},
        {QStringLiteral("HTML"), "Page.html"},
        {QStringLiteral("Script-Based Editing Text"), "Editing.txt"},
        {QStringLiteral("Converter Format"), "Script.ocf"},
        {QStringLiteral("Tab-Delimited Text"), "Tabs.txt"},
        {QStringLiteral("Script Notes XML"), "Notes.xml"},
    };
    // The alert of a refused type comes up inside the command, which waits
    // on it: it is answered as it shows, and counted.
    int alerts = 0;
    QTimer alertAnswerer;
    QObject::connect(&alertAnswerer, &QTimer::timeout, [&alerts] {
        if (auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++alerts;
            alert->close();
        }
    });
    alertAnswerer.start(20);
    for (const auto& [format, name] : exports) {
        bool cameUp = false;
        AnswerNextExportPanel(cameUp, format, home / name);
        item->trigger();
        SettleProbeEvents();
        ExportCheck(cameUp,
                    "Export… opened the panel titled \"Export\" for " + format.toStdString());
    }
    alertAnswerer.stop();
    ExportCheck(alerts == 1, "only the refused type told the writer it was not saved (alerts: " +
                                 std::to_string(alerts) + ")");

    OVSPText& text = *script->GetSPText();
    const std::string plain = ExportProbeRead(home / "Plain.txt");
    ExportCheck(plain.rfind("INT. LIGHTHOUSE - NIGHT\r\nThe keeper climbs, step 1.\r\n", 0) == 0,
                "the plain text starts with the script's first lines");
    const std::string layout = ExportProbeRead(home / "Layout.txt");
    ExportCheck(layout.find("The keeper climbs, step 1.") != std::string::npos &&
                    ExportProbeCount(layout, "\f") == 0,
                "the layout text holds the script and no form feed");
    const std::string editing = ExportProbeRead(home / "Editing.txt");
    ExportCheck(ExportProbeCount(editing, "\f") == 2,
                "the script-based-editing file holds two form feeds (it holds " +
                    std::to_string(ExportProbeCount(editing, "\f")) + ")");
    const std::string page = ExportProbeRead(home / "Page.html");
    ExportCheck(ExportProbeCount(page, "<pre>") == 1 && ExportProbeCount(page, "</pre>") == 1,
                "the HTML page holds one <pre> and one </pre>");
    ExportCheck(std::filesystem::exists(home / "Tabs.txt") &&
                    std::filesystem::file_size(home / "Tabs.txt") == 0,
                "the tab-delimited table of a script without dialogue is empty");
    ExportCheck(!std::filesystem::exists(home / "Notes.xml"),
                "script-note XML, without an exporter yet, wrote nothing");

    // The converter file opened through File > Open's road lists the same.
    OMNSDocument* opened =
        OMDocumentController::Instance()->OpenDocument((home / "Script.ocf").string());
    SettleProbeEvents();
    OVSPText* reopened = ProbeScriptText(opened);
    ExportCheck(reopened && ExportProbeListing(*reopened) == ExportProbeListing(text),
                "the converter file opened again lists the same as the script");

    ExportCheck(host->GetFileURL().empty() && host->GetDisplayName() == title,
                "the script keeps its title and has no file");
    ExportCheck(host->IsDocumentEdited(), "the script keeps its changes");
}

} // namespace

int ExportFormatsProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("export-formats");
    if (home.empty())
        return 2;

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveExport(home);
        QCoreApplication::exit(ExportProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    ExportCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return ExportProbe().Finish();
}
