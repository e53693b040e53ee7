// A version-4 script opened in the running program through File > Open's
// road, in a home of its own, offscreen: "Old.ovr", made by the test
// builder with three elements of version-4 names, a page layout, MORE and
// CONT'D and a header with a page-number field, opens untitled and changed
// with its paragraphs in "Scene Heading", "Action" and "Parenthetical" and
// its header showing the page number; saved as ".ovx" and reopened it is
// the same. A copy cut inside a record opens as far as it reads, with a
// warning that names it.

#include "FourFileBuilder.h"
#include "HeaderFields.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMFormatPromptDialog.h"
#include "OMNSDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVHeaderMgr.h"
#include "OVMoreContinued.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

ProgramProbe& Version4Probe()
{
    static ProgramProbe probe("version4_open");
    return probe;
}

void Version4Check(bool condition, const std::string& what)
{
    Version4Probe().Check(condition, what);
}

// The standard file of the reader's tests, as the builder writes it.
std::string Version4ProbeFileBytes()
{
    FourFileBuilder builder;
    StandardFourFile file;
    BuildStandardFourFile(builder, file);
    return builder.Bytes();
}

std::vector<int> Version4Types(OVSPText& text)
{
    std::vector<int> types;
    const std::int32_t length = text.GetTextLength();
    for (std::int32_t start = 0; start < length;) {
        types.push_back(text.GetElementTypeAt(OVTextPosition(start)));
        start = std::max(text.GetParagraphRange(start).mEnd, start + 1);
    }
    return types;
}

// The header as page 2 shows it, its fields filled in.
std::string Version4HeaderOfPage(OVSPText& text, std::int32_t page)
{
    const std::unique_ptr<OVQuireText> copy =
        text.GetHeaderMgr().CreateHeaderText(OVGenericRect<int>(0, 0, 612, 100));
    text.FillHeaderFields(*copy, page);
    return copy->GetText(OVDocumentRangeSpec(), false, true);
}

void CheckTheOpenedScript(OVSPText& text, const std::string& when)
{
    const std::vector<int> expected{OVElement::kSceneHeadingType, OVElement::kActionType,
                                    OVElement::kParentheticalType};
    std::vector<int> types = Version4Types(text);
    types.resize(std::min<std::size_t>(types.size(), 3));
    Version4Check(types == expected,
                  when + ": the paragraphs are in Scene Heading, Action and Parenthetical");
    Version4Check(text.GetText(OVDocumentRangeSpec(), false, false)
                          .rfind("INT. HALL - NIGHT\rRain on the glass.\r(softly)\r", 0) == 0,
                  when + ": the text is the file's");
    const std::string header = Version4HeaderOfPage(text, 1);
    Version4Check(header.find("Page 2.") != std::string::npos,
                  when + ": the second page's header shows its number (\"" + header + "\")");
    Version4Check(text.GetPageData().mTopMargin == 54, when + ": the top margin is the file's");
    Version4Check(text.GetMoreContinued() && text.GetMoreContinued()->GetString(
                                                 OVMoreContinued::kDialogueTop) == "(CONT'D)",
                  when + ": CONT'D is the file's");
}

// Clicks OK on the next message box, keeping its text.
void AnswerTheWarning(std::string& text)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text().toStdString();
        timer->stop();
        timer->deleteLater();
        box->buttons().front()->click();
    });
    timer->start(20);
}

std::vector<std::string> sOpenPrompts;

// Opening an ".ovr" first says that saving makes an ".ovx": each such window
// is read and answered with OK, as a writer would.
void AnswerTheOpenPrompts()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        auto* prompt = dynamic_cast<OMFormatPromptDialog*>(QApplication::activeModalWidget());
        auto* ok = prompt ? prompt->findChild<QPushButton*>(QStringLiteral("ok")) : nullptr;
        if (!ok)
            return;
        sOpenPrompts.push_back(prompt->GetText().toStdString());
        ok->click();
    });
    timer->start(20);
}

void DriveTheVersion4Open(const std::filesystem::path& home)
{
    SettleProbeEvents();
    AnswerTheOpenPrompts();
    const std::string bytes = Version4ProbeFileBytes();
    const std::filesystem::path old = home / "Old.ovr";
    std::ofstream(old, std::ios::binary) << bytes;

    OMNSDocument* document = OMDocumentController::Instance()->OpenDocument(old.string());
    SettleProbeEvents();
    OVSPText* text = ProbeScriptText(document);
    Version4Check(text != nullptr, "Old.ovr opened as a script");
    if (!text)
        return;
    Version4Check(sOpenPrompts.size() == 1 &&
                      sOpenPrompts.front().find("\"Old\"") != std::string::npos,
                  "opening Old.ovr said that saving makes an .ovx");
    CheckTheOpenedScript(*text, "Old.ovr");
    Version4Check(!document->IsDocumentEdited(), "Old.ovr opened unchanged");
    Version4Check(document->GetFileURL().empty(), "Old.ovr opened untitled");

    const std::filesystem::path saved = home / "Old.ovx";
    Version4Check(document->SaveToURL(saved.string(), kNativeDocumentType,
                                      OMNSDocument::SaveOperation::kSaveAs),
                  "the script was saved as Old.ovx");
    document->Close();
    SettleProbeEvents();
    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(saved.string());
    SettleProbeEvents();
    OVSPText* again = ProbeScriptText(reopened);
    Version4Check(again != nullptr, "Old.ovx reopened as a script");
    if (again)
        CheckTheOpenedScript(*again, "Old.ovx");
    if (reopened)
        reopened->Close();
    SettleProbeEvents();

    // Cut inside the page layout's record, after the elements'.
    const std::filesystem::path damaged = home / "Damaged.ovr";
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.find("070C0000") + 30);
    std::string warning;
    AnswerTheWarning(warning);
    OMNSDocument* partial = OMDocumentController::Instance()->OpenDocument(damaged.string());
    SettleProbeEvents();
    OVSPText* cut = ProbeScriptText(partial);
    Version4Check(cut != nullptr, "Damaged.ovr opened as far as it reads");
    Version4Check(warning.find("Damaged.ovr") != std::string::npos &&
                      warning.find("damaged") != std::string::npos,
                  "a warning named the damaged file (\"" + warning + "\")");
    if (cut)
        Version4Check(Version4Types(*cut).front() == OVElement::kSceneHeadingType,
                      "the elements read before the damage are the script's");
    if (partial)
        Version4Check(!partial->IsDocumentEdited() && partial->GetFileURL().empty(),
                      "Damaged.ovr opened untitled and unchanged; Save asks for a new file");
}

} // namespace

int Version4OpenProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("version4-open");
    if (home.empty())
        return 2;
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTheVersion4Open(home);
        QCoreApplication::exit(Version4Probe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    Version4Check(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return Version4Probe().Finish();
}
