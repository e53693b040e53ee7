#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "ProgramEntry.h"

int main(int argc, char** argv)
{
    // The subsystems above the shell hand their parts to the layers below
    // before anything opens.
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    return RunOrvaneProgram(argc, argv);
}
