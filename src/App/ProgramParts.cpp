#include "ProgramParts.h"

#include "OMPrintingSetup.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "SaveAsPDFParts.h"
#include "ScriptPageBreakHooks.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
    InstallSaveAsPDFParts();
}

void RemoveProgramParts()
{
    RemoveSaveAsPDFParts();
    OMPrintingSetup::Remove();
}
