#include "ProgramParts.h"

#include "OMDocumentCommandResponder.h"
#include "OMImageFactory.h"
#include "OMPrintingSetup.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptUndoObjects.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
    // The script's note steps and a document's menu commands.
    OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    OMDocumentCommandResponder::Install();
    OMImageFactory::Install();
}

void RemoveProgramParts()
{
    OMPrintingSetup::Remove();
    OMImageFactory::Remove();
    OMDocumentCommandResponder::Remove();
}
