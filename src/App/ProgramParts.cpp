#include "ProgramParts.h"

#include "OMPrintingSetup.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTextDrawing.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
    // Before the engine starts: the script text's drawing procedures.
    InstallScriptTextDrawing();
}

void RemoveProgramParts()
{
    OMPrintingSetup::Remove();
    RemoveScriptTextDrawing();
}
