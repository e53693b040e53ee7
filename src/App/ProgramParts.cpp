#include "ProgramParts.h"

#include "CollaborationParts.h"
#include "DocumentKinds.h"
#include "ExportFormats.h"
#include "FindReplaceParts.h"
#include "FormattingDialogParts.h"
#include "FourFileReaderInstall.h"
#include "LegacyFormatParts.h"
#include "OMAssignVoicesDialog.h"
#include "OMAutoUpdater.h"
#include "OMCharacterPickerDlgFactory.h"
#include "OMColorMenuMgrFactory.h"
#include "OMDocumentCommandResponder.h"
#include "OMDocumentFeatures.h"
#include "OMFindDialog.h"
#include "OMFormatAssistantFactory.h"
#include "OMFormatAssistantWindow.h"
#include "OMHeaderSheet.h"
#include "OMHighlightCharactersDlgFactory.h"
#include "OMImageFactory.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMNamesDatabaseDialog.h"
#include "OMNavigationKeyHandlerFactory.h"
#include "OMNavigatorWindow.h"
#include "OMPageSetup.h"
#include "OMPreference.h"
#include "OMPrintPreviewDialog.h"
#include "OMPrintingSetup.h"
#include "OMQuireCommandFactory.h"
#include "OMReformatDialog.h"
#include "OMReplaceCharacterDlgFactory.h"
#include "OMReportFactory.h"
#include "OMRevisionsSheet.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMScribefillWindow.h"
#include "OMScriptCastListDlgController.h"
#include "OMScriptCompareController.h"
#include "OMScriptNoteWindow.h"
#include "OMScriptNoteWindowFactory.h"
#include "OMScriptViewController.h"
#include "OMSpeechControlDialog.h"
#include "OMSpellCheckDialog.h"
#include "OMTextContextMenu.h"
#include "OMThesaurusDialogController.h"
#include "OMTitlePageWindow.h"
#include "OMXPCMainLoopDispatcher.h"
#include "OVAppToolHandoffs.h"
#include "OVAutoCastListProcessor.h"
#include "OVAutoContinuedsProcessor.h"
#include "OVCastList.h"
#include "OVDialogFactory.h"
#include "OVDualDialogueExpander.h"
#include "OVFindDialog.h"
#include "OVHighlightCharactersDlgFactory.h"
#include "OVMacroHandler.h"
#include "OVMacroParser.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVOrvaneLaunchServices.h"
#include "OVQuireDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVScriptNoteWindow.h"
#include "OVScriptPaneInterface.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVScriptTextSpanAdjuster.h"
#include "OVShowHideNavigatorCommand.h"
#include "OVShowNavigatorTabCommand.h"
#include "OVStringResource.h"
#include "PlainTextImport.h"
#include "RTFAndConverterImport.h"
#include "SaveAsPDFParts.h"
#include "SceneViewsInstall.h"
#include "ScriptNoteTabParts.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTextDrawing.h"
#include "ScriptUndoObjects.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace {

// Follows nothing: settings that could not be written.
constexpr int kSettingsNotSavedText = 65064;

} // namespace

void InstallProgramParts()
{
    // Settings that could not be written are kept and written at the next
    // change; the writer hears of it once, on the main thread, after the
    // command that changed them.
    OMPreference::SetWriteFailureTeller([](const std::string&) {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                OVDialogFactory::ShowMessageBox(OVStringResource(kSettingsNotSavedText).GetString(),
                                                std::string(), OVDialogFactory::kOKButtons,
                                                kStopDialogType);
            },
            Qt::QueuedConnection);
    });
    // A settings file far larger than settings ever are is not read (it
    // would hold the program up for as long): the writer hears why the
    // settings are the usual ones, once, on the main thread.
    OMPreference::SetRefusedStoreTeller([](const std::string& path) {
        QMetaObject::invokeMethod(
            qApp,
            [path] {
                OVDialogFactory::ShowMessageBox(
                    "Your settings file could not be read.",
                    "\"" + path +
                        "\" is far larger than a settings file ever is. Orvane runs with its "
                        "usual settings and leaves the file as it is; changes to your settings "
                        "are not saved until it is moved away.",
                    OVDialogFactory::kOKButtons, kStopDialogType);
            },
            Qt::QueuedConnection);
    });
    // A settings file the settings class could not read whole is set aside
    // by the next write, which puts a sound one in its place: the writer
    // hears where the old one went, once, on the main thread, or at the
    // next start when that write came at quit.
    OMPreference::SetDamagedStoreTeller([](const std::string& path) {
        QMetaObject::invokeMethod(
            qApp,
            [path] {
                if (!OMPreference::SetAsideTold(path))
                    return;
                OVDialogFactory::ShowMessageBox(
                    "Your settings file was damaged.",
                    "Orvane kept every setting it could still read and saved them in a new "
                    "settings file. The damaged file was set aside as \"" +
                        path + "\".",
                    OVDialogFactory::kOKButtons, kCautionDialogType);
            },
            Qt::QueuedConnection);
    });
    // Script panes move the caret as every text pane does.
    OVScriptPaneKeyHandlerFactoryMaker::Install([] { return new OMNavigationKeyHandlerFactory; });
    InstallScriptPageBreakHooks();
    OMPrintingSetup::Install();
    // Document > Page Layout..., Watermark... and Header and Footer...
    OMPageSetup::Install();
    OMDocumentFeatures::Install("headerAndFooter:", [](OMNSDocument& document) {
        if (OVQuireDocument* quire = GetOVQuireDocument(document))
            OMHeaderSheet::Open(document.GetWindowWidget(), quire, quire->GetMultiPageText(),
                                false);
    });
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
    // The Find/Replace window: made when first asked for, shown by Find, Go To
    // and the placards.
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
    // ... and of the Find/Replace window.
    OMScriptNoteWindow::SetFindPanelFrameSource([]() -> std::optional<OVGenericRect<int>> {
        auto* find = dynamic_cast<OMFindDialog*>(OVFindDialog::FindApplicationDialog());
        if (!find || !find->GetWindow() || !find->GetWindow()->isVisible())
            return std::nullopt;
        return find->GetFrame();
    });
    // RTF files open through the same question; converter files as scripts.
    InstallRTFAndConverterImporters();
    // Older version-4 scripts open through File > Open... as the others do.
    InstallFourFileReader();
    // File > Export... and Save As: the export factory and the text, HTML,
    // converter and script-based-editing formats.
    InstallExportFormats();
    // The XML and versions 5 to 7 templates in the export lists, the
    // versions 5 to 7 save prompt and the prompt before such a file opens.
    InstallLegacyFormatParts();
    // Tools > Spelling...: the one Spelling window over the front text.
    OVAppToolHandoffs::Get().mShowSpellingWindow = [] {
        OMSpellCheckDialog::ShowSpellingWindow(true);
    };
    // Scribefill's pop-up list, made when the launch starts Scribefill.
    OMScribefillWindow::Install();
    // Typing over a cue and its dialogue keeps the speech whole.
    static OVScriptTextSpanAdjuster replacedSelectionAdjuster;
    OVReplacedSelectionAdjuster::Install(&replacedSelectionAdjuster);
    // A double click on a dual-dialogue block expands it.
    static OVDualDialogueExpander dualDialogueExpander;
    OVScriptMouseActionRunner::Install(&dualDialogueExpander);
    // The update check after start-up and from Help > Check for Updates…
    OVAutoUpdater::SetInstance(new OMAutoUpdater);
    // Tools > Speech Control...: the one speech panel, deleted before the
    // speech engine goes.
    OMDocumentFeatures::Install("speechControl:",
                                [](OMNSDocument&) { OMSpeechControlDialog::Show(); });
    OVAppToolHandoffs::Get().mDeleteSpeechControl = [] { OMSpeechControlDialog::DeleteInstance(); };
    // Tools > Assign Voices...: the voices sheet on the script's window.
    OMDocumentFeatures::Install("editActors:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetSPText())
            OMAssignVoicesDialog::EditActors(document.GetWindowWidget(), *quire->GetSPText());
    });
    // Tools > Names Database...: the one names window, answered by the
    // script view.
    OMScriptViewController::SetNamesDatabaseShower([] { ShowNamesDatabaseDialog(); });
    // View > Index Cards: the script window's panes of index cards.
    InstallSceneViews();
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
    // Tools > Replace Character...: the rename over the script's document.
    OMReplaceCharacterDlgFactory::Install();
    OMDocumentFeatures::Install("replaceCharacter:", [](OMNSDocument& document) {
        OMSPDocument* script = GetOMSPDocument(document);
        OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
        if (quire && quire->GetScript() && OMReplaceCharacterDlgFactory::Instance())
            OMReplaceCharacterDlgFactory::Instance()->RunDialog(quire->GetScript());
    });
    // Tools > Thesaurus...: the one Thesaurus window over the front text.
    OVAppToolHandoffs::Get().mShowThesaurusWindow = [] {
        OMThesaurusDialogController::ShowThesaurusWindow();
    };
    // The navigator palette: made by the launch services' step, toggled by
    // item 1439 and shown at a tab by the Navigator menu.
    OMNavigatorWindow::Install();
    // An omitted scene's window opens clear of the navigator while it shows.
    OVScriptNoteWindow::SetNavigatorFrameSource([]() -> std::optional<OVGenericRect<int>> {
        OVNavigator* navigator = OVNavigator::FindInstance();
        OVNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr;
        if (!window || !window->IsVisible())
            return std::nullopt;
        return window->GetFrame();
    });
    OVAppToolHandoffs::Get().mShowHideNavigatorCommand = [] {
        return OVCommand(new OVShowHideNavigatorCommand);
    };
    OVAppToolHandoffs::Get().mShowNavigatorTabCommand = [](int tab) {
        return OVCommand(OVShowNavigatorTabCommand::Create(tab));
    };
    // The navigator's Characters tab asks for a character column's
    // character; a cast list whose script is not known sorts in the order of
    // the front pane's script.
    OMCharacterPickerDlgFactory::Install();
    OVCastList::SetSortKindSource([] {
        OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
        OVScript* script = pane ? pane->GetScript() : nullptr;
        return script ? script->GetCastListSortOrder() : OVCastList::kSortByName;
    });
    // Tools > Format Assistant...: the one Format Assistant window, also
    // opened by the scan before printing; its options and the question
    // asked before printing. Tools > Reformat...: the paragraph walk over
    // the script's window.
    // The scan before printing hands over while the print dialogs are
    // still going: the window opens once the script's window is in front
    // again, so that it walks that script.
    OMFormatAssistantFactory::Install(
        [] { QTimer::singleShot(0, qApp, [] { ShowFormatAssistant(); }); });
    OMDocumentFeatures::Install("formatAssistant:", [](OMNSDocument&) { ShowFormatAssistant(); });
    OMDocumentFeatures::Install("reformatDlg:", [](OMNSDocument& document) {
        RunReformatDialog(GetOMSPWindow(document), document.GetWindowWidget());
    });
    // Tools > ScriptCompare…: the front script against a chosen file, into a
    // new window.
    OMDocumentFeatures::Install("scriptCompare:", [](OMNSDocument& document) {
        if (OMSPDocument* script = GetOMSPDocument(document)) {
            OMScriptCompareController controller(script);
            controller.Execute();
        }
    });
    // The Script Notes tab's buttons, note icons and the note finder.
    InstallScriptNoteTabParts();
    // Tools > Reports: the sheets of the reports built, and their new windows.
    OMReportFactory::Install();
    // The font dialog, Document > Elements... and Production > Scene Numbers...
    InstallFormattingDialogParts();
    // File > Print Preview...: the modal preview over the document's pages.
    OMDocumentFeatures::Install("printPreviewDialogue:", [](OMNSDocument& document) {
        if (OMDocument* platform = document.GetOMDocument())
            OMPrintPreviewDialog::ShowPrintPreview(*platform, document.GetWindowWidget());
    });
    // Document > Title Page: its window has the menu bar of the document
    // windows, whose items its chain answers.
    OMTitlePageWindow::InstallMenuBar([](QWidget* window) { OMMainMenuBar::InstallFor(window); });
    // File > Sign In to Orvane Connect... and the online project client.
    InstallCollaborationParts();
}

void RemoveProgramParts()
{
    RemoveCollaborationParts();
    OMReportFactory::Remove();
    OMPreference::SetWriteFailureTeller(nullptr);
    OMPreference::SetRefusedStoreTeller(nullptr);
    OMPreference::SetDamagedStoreTeller(nullptr);
    RemoveSaveAsPDFParts();
    OMPrintingSetup::Remove();
    OMPageSetup::Remove();
    OMDocumentFeatures::Remove("headerAndFooter:");
    RemoveScriptTextDrawing();
    OVAutoCastListProcessor::Remove();
    OVAutoContinuedsProcessor::Remove();
    OMImageFactory::Remove();
    OMDocumentCommandResponder::Remove();
    // Whatever the helper still answers is dropped with the loop gone.
    OVAppLaunchServices::Install(nullptr);
    OMXPCMainLoopDispatcher::Remove();
    OMDocumentFeatures::Remove("revisionsDialogue:");
    OMDocumentFeatures::Remove("printPreviewDialogue:");
    OMTitlePageWindow::InstallMenuBar({});
    RemoveFindReplaceParts();
    OMTextContextMenu::Remove();
    OMQuireCommandFactory::Remove();
    RemovePlainTextImporters();
    OVScribefillMgr::Remove();
    OMScriptNoteWindow::SetFormatAssistantFrameSource(nullptr);
    OMScriptNoteWindow::SetFindPanelFrameSource(nullptr);
    OMScriptNoteWindowFactory::Remove();
    OVMacroHandler::InstallMaker(nullptr);
    RemoveRTFAndConverterImporters();
    RemoveLegacyFormatParts();
    RemoveFourFileReader();
    RemoveExportFormats();
    OVAppToolHandoffs::Get().mShowSpellingWindow = nullptr;
    OMSpellCheckDialog::DestroyInstance();
    OVScribefillWindow::SetMaker(nullptr);
    OVReplacedSelectionAdjuster::Install(nullptr);
    OVScriptMouseActionRunner::Install(nullptr);
    OVAutoUpdater::DeleteInstance();
    OMDocumentFeatures::Remove("speechControl:");
    OMSpeechControlDialog::DeleteInstance();
    OVAppToolHandoffs::Get().mDeleteSpeechControl = nullptr;
    OMDocumentFeatures::Remove("editActors:");
    OMScriptViewController::SetNamesDatabaseShower(nullptr);
    OMNamesDatabaseDialog::DeleteInstance();
    RemoveSceneViews();
    OMDocumentFeatures::Remove("castListDialogue:");
    OMDocumentFeatures::Remove("highlightCharactersDialogue:");
    OMHighlightCharactersDlgFactory::Remove();
    OMDocumentFeatures::Remove("replaceCharacter:");
    OMReplaceCharacterDlgFactory::Remove();
    OMColorMenuMgrFactory::Remove();
    OVAppToolHandoffs::Get().mShowThesaurusWindow = nullptr;
    OMThesaurusDialogController::DestroySharedInstance();
    OVAppToolHandoffs::Get().mShowHideNavigatorCommand = nullptr;
    OVAppToolHandoffs::Get().mShowNavigatorTabCommand = nullptr;
    OVCastList::SetSortKindSource(nullptr);
    OMCharacterPickerDlgFactory::Remove();
    RemoveScriptNoteTabParts();
    OVScriptNoteWindow::SetNavigatorFrameSource(nullptr);
    OMNavigatorWindow::Remove();
    OMDocumentFeatures::Remove("formatAssistant:");
    OMDocumentFeatures::Remove("reformatDlg:");
    OMFormatAssistantWindow::Destroy();
    OMFormatAssistantFactory::Remove();
    OMDocumentFeatures::Remove("scriptCompare:");
    RemoveFormattingDialogParts();
}
