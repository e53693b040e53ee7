#include "ProgramParts.h"

#include "DocumentKinds.h"
#include "FindReplaceParts.h"
#include "OMDocumentCommandResponder.h"
#include "OMDocumentFeatures.h"
#include "OMFormatAssistantWindow.h"
#include "OMImageFactory.h"
#include "OMPrintingSetup.h"
#include "OMQuireCommandFactory.h"
#include "OMRevisionsSheet.h"
#include "OMSPDocument.h"
#include "OMScribefillWindow.h"
#include "OMScriptNoteWindow.h"
#include "OMScriptNoteWindowFactory.h"
#include "OMSpellCheckDialog.h"
#include "OMTextContextMenu.h"
#include "OMThesaurusDialogController.h"
#include "OMXPCMainLoopDispatcher.h"
#include "OVAppToolHandoffs.h"
#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVMacroHandler.h"
#include "OVMacroParser.h"
#include "OVOrvaneLaunchServices.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "PlainTextImport.h"
#include "RTFAndConverterImport.h"
#include "SaveAsPDFParts.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTextDrawing.h"
#include "ScriptUndoObjects.h"

#include <memory>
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
    // The services the application starts after launching: usage tracking.
    OVAppLaunchServices::Install(std::make_unique<OVOrvaneLaunchServices>());
    // Production > Revisions...: the revisions window on the script's window.
    OMDocumentFeatures::Install("revisionsDialogue:", [](OMNSDocument& document) {
        if (OMSPDocument* script = GetOMSPDocument(document))
            OMRevisionsSheet::Open(*script);
    });
    // The Find/Replace window: made at start-up, shown by Find, Go To and
    // the placards.
    InstallFindReplaceParts();
    // The text views' context menu and Dual Dialogue rule, and the command
    // factory of the menus whose items carry values.
    OMTextContextMenu::Install();
    OMQuireCommandFactory::Install();
    // Plain-text files open through the document factory's import question;
    // the importers teach and ask the Scribefill lists.
    OVScribefillMgr::Install();
    InstallPlainTextImporters();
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
    // RTF files open through the same question; converter files as scripts.
    InstallRTFAndConverterImporters();
    // Tools > Spelling...: the one Spelling window over the front text.
    OVAppToolHandoffs::Get().mShowSpellingWindow = [] {
        OMSpellCheckDialog::ShowSpellingWindow(true);
    };
    // Scribefill's pop-up list, made when the launch starts Scribefill.
    OMScribefillWindow::Install();
    // Tools > Thesaurus...: the one Thesaurus window over the front text.
    OVAppToolHandoffs::Get().mShowThesaurusWindow = [] {
        OMThesaurusDialogController::ShowThesaurusWindow();
    };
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
    // Whatever the helper still answers is dropped with the loop gone.
    OVAppLaunchServices::Install(nullptr);
    OMXPCMainLoopDispatcher::Remove();
    OMDocumentFeatures::Remove("revisionsDialogue:");
    RemoveFindReplaceParts();
    OMTextContextMenu::Remove();
    OMQuireCommandFactory::Remove();
    RemovePlainTextImporters();
    OVScribefillMgr::Remove();
    OMScriptNoteWindow::SetFormatAssistantFrameSource(nullptr);
    OMScriptNoteWindowFactory::Remove();
    OVMacroHandler::InstallMaker(nullptr);
    RemoveRTFAndConverterImporters();
    OVAppToolHandoffs::Get().mShowSpellingWindow = nullptr;
    OMSpellCheckDialog::DestroyInstance();
    OVScribefillWindow::SetMaker(nullptr);
    OVAppToolHandoffs::Get().mShowThesaurusWindow = nullptr;
    OMThesaurusDialogController::DestroySharedInstance();
}
