// A version-4 script holding every program key, opened in the running
// program through File > Open's road, in a home of its own, offscreen:
// "Every.ovr", made by the test builder, opens with the builder's
// paragraphs, scene numbers, locked pages, notes, dual-dialogue block,
// Scribefill lists, macros, revision sets and title page; saved as ".ovx"
// and reopened it lists the same.

#include "FourFileBuilder.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMFormatPromptDialog.h"
#include "OMNSDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

ProgramProbe& WholeProbe()
{
    static ProgramProbe probe("version4_whole");
    return probe;
}

void WholeCheck(bool condition, const std::string& what)
{
    WholeProbe().Check(condition, what);
}

// What the builder's file holds, as the listing shows it; the locked pages'
// labels depend on the pages, and are compared between the two openings.
const char* const kWholeExpected = "[Scene Heading] INT. HALL - NIGHT #1 'Hall' 'Opening'\n"
                                   "[Action] Rain on the glass.\n"
                                   "[Parenthetical] (softly)\n"
                                   "[Scene Heading] EXT. YARD - DAY #2 'Yard' ''\n"
                                   "[General] <ANN\rWho is there? | BEN\rOnly me.>\n"
                                   "[Action] They wait. \n"
                                   "note '' Nobody's.\n"
                                   "note 'Idea' Check .\n"
                                   "character ANN\n"
                                   "character BEN\n"
                                   "transition CUT TO:\n"
                                   "transition FADE OUT.\n"
                                   "macro Heading 'INT. ' Scene Heading/Action 0101 ''\n"
                                   "macro Aside '(aside)' Parenthetical/Action  'as'\n"
                                   "revision Blue 1 style 4 colour 0,0,65535\n"
                                   "revision Pink 2 style 1 colour 65535,32768,32768\n";

// The listing split into the locked pages and the rest, the title page
// checked for the file's three blocks.
struct WholeListing
{
    std::string mRest;
    std::vector<std::string> mLockedPages;
    bool mTitlePage = false;
};

WholeListing ListWhole(OVSPDocument& document)
{
    WholeListing listing;
    std::istringstream lines(FourFileListing(document));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("locked page ", 0) == 0)
            listing.mLockedPages.push_back(line);
        else if (line.rfind("title page ", 0) == 0)
            listing.mTitlePage = line.find("THE NIGHT\rby\rAnn Writer") != std::string::npos &&
                                 line.find("Ann Writer\r1 Lane") != std::string::npos;
        else
            listing.mRest += line + "\n";
    }
    return listing;
}

// Opening an ".ovr" first says that saving makes an ".ovx": answered with
// OK, as a writer would.
void AnswerTheWholePrompts()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        auto* prompt = dynamic_cast<OMFormatPromptDialog*>(QApplication::activeModalWidget());
        if (auto* ok = prompt ? prompt->findChild<QPushButton*>(QStringLiteral("ok")) : nullptr)
            ok->click();
    });
    timer->start(20);
}

void DriveTheWholeOpen(const std::filesystem::path& home)
{
    SettleProbeEvents();
    AnswerTheWholePrompts();
    const std::filesystem::path old = home / "Every.ovr";
    {
        FourFileBuilder builder;
        EveryKeyFourFile file;
        BuildEveryKeyFourFile(builder, file);
        std::ofstream(old, std::ios::binary) << builder.Bytes();
    }
    OMNSDocument* document = OMDocumentController::Instance()->OpenDocument(old.string());
    SettleProbeEvents();
    OVSPDocument* script = ProbeScriptDocument(document);
    WholeCheck(script != nullptr, "Every.ovr opened as a script");
    if (!script)
        return;
    const WholeListing opened = ListWhole(*script);
    WholeCheck(opened.mRest == kWholeExpected,
               "Every.ovr lists the builder's script (it lists\n" + opened.mRest + ")");
    WholeCheck(opened.mLockedPages.size() == 2, "Every.ovr has its two locked pages");
    WholeCheck(opened.mTitlePage, "Every.ovr has the file's title page");

    const std::filesystem::path saved = home / "Every.ovx";
    WholeCheck(document->SaveToURL(saved.string(), kNativeDocumentType,
                                   OMNSDocument::SaveOperation::kSaveAs),
               "the script was saved as Every.ovx");
    document->Close();
    SettleProbeEvents();
    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(saved.string());
    SettleProbeEvents();
    OVSPDocument* again = ProbeScriptDocument(reopened);
    WholeCheck(again != nullptr, "Every.ovx reopened as a script");
    if (!again)
        return;
    const WholeListing read = ListWhole(*again);
    WholeCheck(read.mRest == kWholeExpected,
               "Every.ovx lists the builder's script (it lists\n" + read.mRest + ")");
    WholeCheck(read.mLockedPages == opened.mLockedPages,
               "Every.ovx keeps the locked pages and their labels");
    WholeCheck(read.mTitlePage, "Every.ovx keeps the title page");
    reopened->Close();
    SettleProbeEvents();
}

} // namespace

int Version4WholeProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("version4-whole");
    if (home.empty())
        return 2;
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTheWholeOpen(home);
        QCoreApplication::exit(WholeProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    WholeCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return WholeProbe().Finish();
}
