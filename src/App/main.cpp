/*
 * Installs the parts before the program runs, removes them afterwards and returns its exit code.
 */
#include "OMFirstPaintReport.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"

int main(int argc, char** argv)
{
    OMFirstPaintReport::NoteProgramStart();
    InstallProgramParts();
    const int exitCode = RunOrvaneProgram(argc, argv);
    RemoveProgramParts();
    return exitCode;
}
