#include "ProgramParts.h"

#include "OMDocumentCommandResponder.h"
#include "OMImageFactory.h"
#include "OMPrintingSetup.h"
#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "PlainTextImport.h"
#include "SaveAsPDFParts.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTextDrawing.h"
#include "ScriptUndoObjects.h"

void InstallProgramParts()
{
    OVScriptPaneKeyHandlerFactoryMaker::Install();
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
    // Before the engine starts: the script text's drawing procedures.
    InstallScriptTextDrawing();
    InstallSaveAsPDFParts();
    // Upkeep while the writer pauses: automatic CONT'D and cast lists.
    OVAutoContinuedsProcessor::Install();
    OVAutoCastListProcessor::Install();
    // The script's note steps and a document's menu commands.
    OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    OMDocumentCommandResponder::Install();
    OMImageFactory::Install();
    // Plain-text files open through the document factory's import question;
    // the importers teach and ask the Scribefill lists.
    OVScribefillMgr::Install();
    InstallPlainTextImporters();
}

void RemoveProgramParts()
{
    RemoveSaveAsPDFParts();
    OMPrintingSetup::Remove();
    RemoveScriptTextDrawing();
    OVAutoCastListProcessor::Remove();
    OVAutoContinuedsProcessor::Remove();
    OMImageFactory::Remove();
    OMDocumentCommandResponder::Remove();
    RemovePlainTextImporters();
    OVScribefillMgr::Remove();
}
