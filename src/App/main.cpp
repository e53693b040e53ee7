#include "ProgramEntry.h"
#include "ScriptPageBreakHooks.h"

int main(int argc, char** argv)
{
    // Every script text made from here on breaks its pages by the
    // screenplay rules.
    InstallScriptPageBreakHooks();
    return RunOrvaneProgram(argc, argv);
}
