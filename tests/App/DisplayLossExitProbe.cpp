// The platform ends the program with exit() from inside its loop when the
// display goes. With a script open, edited and not saved, the program must
// end with the platform's code, quietly: not crash in the exit handlers.

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPlatformExitCode = 3;

ProgramProbe& DisplayLossProbe()
{
    static ProgramProbe probe("display_loss_exit");
    return probe;
}

// The program's run in this process, ended as the platform ends it.
[[noreturn]] void RunUntilTheDisplayGoes()
{
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    RunOrvaneProgram(1, programArgv, [] {
        SettleProbeEvents();
        const auto& documents = OMDocumentController::Instance()->GetDocuments();
        auto* script = documents.empty()
                           ? nullptr
                           : dynamic_cast<OMSPDocument*>(documents.front()->GetOMDocument());
        if (script)
            script->GetQuireDocument()->GetSPText()->ReplaceText("FADE IN:", OVDocumentRangeSpec(),
                                                                 false, false);
        SettleProbeEvents();
        std::exit(script ? kPlatformExitCode : 4);
    });
    // The loop ended some other way.
    std::_Exit(5);
}

} // namespace

int DisplayLossExitProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("display-loss");
    if (home.empty())
        return 2;
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0)
        RunUntilTheDisplayGoes();
    int status = 0;
    ::waitpid(child, &status, 0);
    DisplayLossProbe().Check(!WIFSIGNALED(status),
                             "the program was not ended by a signal (signal " +
                                 std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0) + ")");
    DisplayLossProbe().Check(WIFEXITED(status) && WEXITSTATUS(status) == kPlatformExitCode,
                             "the program ended with the platform's code (it ended with " +
                                 std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                                 ")");
    RemoveProbeHome(home);
    return DisplayLossProbe().Finish();
}
