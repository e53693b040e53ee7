#include "ProgramEntry.h"
#include "ProgramParts.h"

int main(int argc, char** argv)
{
    InstallProgramParts();
    const int exitCode = RunOrvaneProgram(argc, argv);
    RemoveProgramParts();
    return exitCode;
}
