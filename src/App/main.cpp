#include "OMPrintingSetup.h"
#include "ProgramEntry.h"

int main(int argc, char** argv)
{
    // Printing stands above the shell: its hand-offs go in before the
    // program starts and come out after it ends.
    OMPrintingSetup::Install();
    const int exitCode = RunOrvaneProgram(argc, argv);
    OMPrintingSetup::Remove();
    return exitCode;
}
