#include "ProgramParts.h"

#include "OMPrintingSetup.h"
#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "SaveAsPDFParts.h"
#include "ScriptPageBreakHooks.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
    InstallSaveAsPDFParts();
    // Upkeep while the writer pauses: automatic CONT'D and cast lists.
    OVAutoContinuedsProcessor::Install();
    OVAutoCastListProcessor::Install();
}

void RemoveProgramParts()
{
    RemoveSaveAsPDFParts();
    OMPrintingSetup::Remove();
    OVAutoCastListProcessor::Remove();
    OVAutoContinuedsProcessor::Remove();
}
