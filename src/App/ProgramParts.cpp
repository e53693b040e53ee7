#include "ProgramParts.h"

#include "OMPrintingSetup.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "ScriptPageBreakHooks.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
}

void RemoveProgramParts()
{
    OMPrintingSetup::Remove();
}
