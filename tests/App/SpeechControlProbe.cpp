// The program's Tools > Speech Control… from its entry, on the offscreen
// platform with a home of its own. The untitled script's one Action reads
// "Hello.": the item is enabled and shows the speech panel, active, stopped,
// with Play enabled exactly when the program has a speech engine (every
// button disabled without one); the item again brings the same window back;
// the program then quits, deleting the panel before the speech engine. With
// ORVANE_SPEECH_SHOT set, the panel is saved to that image file.

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMSpeechControlDialog.h"
#include "OMSpeechControlDialogController.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextToSpeechEngine.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& SpeechProbe()
{
    static ProgramProbe probe("speech_control");
    return probe;
}

void SpeechCheck(bool condition, const std::string& what)
{
    SpeechProbe().Check(condition, what);
}

void DriveSpeechControl()
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    SpeechCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    text.ReplaceText("Hello.", OVDocumentRangeSpec(), false, false);
    document.GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(0, 0), true);
    SpeechCheck(ActivateProbeWindow(window), "the script's window is active");

    QAction* item = FindProbeMenuItem(window, QStringLiteral("Speech Control\u2026"));
    SpeechCheck(item && item->isEnabled(), "the Tools menu has Speech Control\u2026, enabled");
    if (!item || !item->isEnabled())
        return;
    item->trigger();
    SettleProbeEvents();
    OMSpeechControlDialog* panel = OMSpeechControlDialog::GetInstance();
    OMSpeechControlDialogController* controller = panel ? panel->GetController() : nullptr;
    SpeechCheck(controller && controller->isVisible(), "Speech Control\u2026 showed the panel");
    if (!controller)
        return;
    SpeechCheck(QTest::qWaitForWindowActive(controller), "the panel is the active window");
    auto* play = controller->findChild<QPushButton*>(QStringLiteral("playButton"));
    auto* status = controller->findChild<QLabel*>(QStringLiteral("statusLabel"));
    const bool engine = OVTextToSpeechEngine::HasInstance();
    SpeechCheck(play && play->isEnabled() == engine,
                engine ? "Play is enabled over the script" : "without an engine Play is disabled");
    if (engine)
        SpeechCheck(status && status->text() == QStringLiteral("Status: Stopped"),
                    "the status reads \"Status: Stopped\"");

    if (const char* shot = std::getenv("ORVANE_SPEECH_SHOT"))
        SpeechCheck(controller->grab().save(QString::fromUtf8(shot)), "the panel's picture");

    controller->close();
    SpeechCheck(ActivateProbeWindow(window), "the script's window is active again");
    item->trigger();
    SettleProbeEvents();
    SpeechCheck(OMSpeechControlDialog::GetInstance() == panel &&
                    panel->GetController() == controller,
                "the second Speech Control\u2026 shows the same panel");
    SpeechCheck(controller->isVisible(), "the panel shows again");
}

} // namespace

int SpeechControlProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("speech-control");
    if (home.empty())
        return 2;
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [] {
        DriveSpeechControl();
        QCoreApplication::exit(SpeechProbe().Passed() ? 0 : 3);
    });
    SpeechCheck(OMSpeechControlDialog::GetInstance() == nullptr, "quitting deleted the panel");
    RemoveProgramParts();
    SpeechCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return SpeechProbe().Finish();
}
