#include "ProgramParts.h"

#include "DocumentKinds.h"
#include "FindReplaceParts.h"
#include "OMColorMenuMgrFactory.h"
#include "OMDocumentCommandResponder.h"
#include "OMDocumentFeatures.h"
#include "OMFormatAssistantWindow.h"
#include "OMHighlightCharactersDlgFactory.h"
#include "OMImageFactory.h"
#include "OMNSDocument.h"
#include "OMPrintingSetup.h"
#include "OMQuireCommandFactory.h"
#include "OMRevisionsSheet.h"
#include "OMSPDocument.h"
#include "OMScribefillWindow.h"
#include "OMScriptCastListDlgController.h"
#include "OMScriptNoteWindow.h"
#include "OMScriptNoteWindowFactory.h"
#include "OMSpellCheckDialog.h"
#include "OMTextContextMenu.h"
#include "OMXPCMainLoopDispatcher.h"
#include "OVAppToolHandoffs.h"
#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVHighlightCharactersDlgFactory.h"
#include "OVMacroHandler.h"
#include "OVMacroParser.h"
#include "OVOrvaneLaunchServices.h"
#include "OVSPDocument.h"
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
    // Document > Cast List... and Highlight Characters...: the cast list
    // dialog, and the sheet with its colour menu.
    OMColorMenuMgrFactory::Install();
    OMHighlightCharactersDlgFactory::Install();
    OMDocumentFeatures::Install("castListDialogue:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetScript())
            OMScriptCastListDlgController::DoScriptCastListDlg(*quire->GetScript(),
                                                               document.GetWindowWidget());
    });
    OMDocumentFeatures::Install("highlightCharactersDialogue:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetScript() && OVHighlightCharactersDlgFactory::Instance())
            OVHighlightCharactersDlgFactory::Instance()->ShowDialog(quire->GetScript());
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
    OMDocumentFeatures::Remove("castListDialogue:");
    OMDocumentFeatures::Remove("highlightCharactersDialogue:");
    OMHighlightCharactersDlgFactory::Remove();
    OMColorMenuMgrFactory::Remove();
}
