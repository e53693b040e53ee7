#include "ProgramEntry.h"
#include "ProgramParts.h"

int main(int argc, char** argv)
{
    InstallProgramParts();
    return RunOrvaneProgram(argc, argv);
}
