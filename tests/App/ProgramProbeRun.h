#pragma once

// A probe's run of the program from its entry: the parts installed, the
// probe's steps once the program is up, and the program's answer checked.

#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QCoreApplication>

#include <filesystem>
#include <functional>
#include <string>

// One run of the program with `drive` called once it has started; the
// program answers 0 when the probe's checks held so far, 3 when not.
// `who` names the run in the check of its answer.
inline int RunProbeProgramOnce(ProgramProbe& probe, const std::function<void()>& drive,
                               const std::string& who = "the program")
{
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&probe, &drive] {
        drive();
        QCoreApplication::exit(probe.Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    probe.Check(result == 0, who + " answered 0 (it answered " + std::to_string(result) + ")");
    return result;
}

// The whole probe: a home of its own named after `homeName`, one run with
// `drive` given that home, the home removed; the probe's exit status (2
// when no home could be made).
inline int RunProgramProbe(ProgramProbe& probe, const std::string& homeName,
                           const std::function<void(const std::filesystem::path&)>& drive)
{
    const std::filesystem::path home = MakeProbeHome(homeName);
    if (home.empty())
        return 2;
    RunProbeProgramOnce(probe, [&drive, &home] { drive(home); });
    RemoveProbeHome(home);
    return probe.Finish();
}
