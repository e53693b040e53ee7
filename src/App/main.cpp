#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "ProgramEntry.h"
#include "ScriptPageBreakHooks.h"

int main(int argc, char** argv)
{
    // The subsystems above the shell hand their parts to the layers below
    // before anything opens: the script panes' keys, and the screenplay
    // rules by which every script text made from here on breaks its pages.
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    return RunOrvaneProgram(argc, argv);
}
