#include "ProgramParts.h"

#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "ScriptPageBreakHooks.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
}
