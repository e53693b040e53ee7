#include "ProgramParts.h"

#include "OMDocumentCommandResponder.h"
#include "OMImageFactory.h"
#include "OMPrintingSetup.h"
#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "SaveAsPDFParts.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTextDrawing.h"
#include "ScriptUndoObjects.h"

// Aliases typed into the script and the omitted scene's window.
#include "OMFormatAssistantWindow.h"
#include "OMScriptNoteWindow.h"
#include "OMScriptNoteWindowFactory.h"
#include "OVMacroHandler.h"
#include "OVMacroParser.h"

#include <optional>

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
    // Aliases typed into the script, and the omitted scene's window, which
    // opens clear of a showing format assistant.
    OVMacroParser::Install();
    OMScriptNoteWindowFactory::Install();
    OMScriptNoteWindow::SetFormatAssistantFrameSource([]() -> std::optional<OVGenericRect<int>> {
        const OMFormatAssistantWindow& assistant = OMFormatAssistantWindow::GetInstance();
        if (!assistant.IsVisible())
            return std::nullopt;
        return assistant.GetFrame();
    });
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
    OMScriptNoteWindow::SetFormatAssistantFrameSource(nullptr);
    OMScriptNoteWindowFactory::Remove();
    OVMacroHandler::InstallMaker(nullptr);
}
