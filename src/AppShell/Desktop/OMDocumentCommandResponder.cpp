/*
 * Runs a document window's menu commands and sets the state of their items, by two routes. An
 * action string is looked up in one static table, whose row names a condition on the document, a
 * usage event and the function to run; RespondsToAction tests the condition, and PerformAction
 * tests it again before running anything. A menu item's numeric id goes through UpdateCommand
 * instead, which tries the ids of self-validating commands first, then the script's rules or, for
 * other documents, the text rules. A false answer means the action or id was not taken here.
 */
#include "OMDocumentCommandResponder.h"

#include "CommandItemValidation.h"
#include "DocumentKinds.h"
#include "OMDocument.h"
#include "OMDocumentFeatures.h"
#include "OMModifierKeys.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMUndoManager.h"
#include "OMWindow.h"
#include "OVCollabFactory.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVLockedPageMgr.h"
#include "OVQuireDocument.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVUndoCmdHandler.h"
#include "OVUsageEvent.h"

#include <QAction>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// What a document command needs of its document.
enum class DocumentCommandNeeds
{
    kAnyDocument,
    // A script document.
    kScript,
    // A script whose text may change: not secure, not empty.
    kEditableScriptText,
    // A later feature's installed entry.
    kFeature,
    // A later feature's installed entry that works on a script alone.
    kScriptFeature,
    // The document's own command of that id, which a later feature hands
    // to it.
    kDocumentCommand,
    // The same for a command that tells itself when its item is enabled,
    // whatever the document's security.
    kOwnCommand,
};

// One row of the action table. mUsageEvent must not be null, as PerformAction reads its first
// character. mRun is empty in feature rows alone, where PerformAction calls the installed entry
// instead; in another row an empty function would throw when called. Rows that give no id keep
// mCommandId at 0.
struct DocumentCommandAction
{
    DocumentCommandNeeds mNeeds;
    // Reported before the command runs; none when empty.
    const char* mUsageEvent;
    std::function<void(OMNSDocument& document)> mRun;
    // The document command's id, or the report's command id.
    int mCommandId = 0;
};

constexpr int kDocumentRevertId = 7;
constexpr int kDocumentPrintId = 9;
constexpr int kDocumentPageLayoutId = 1205;
constexpr int kDocumentWatermarkId = 1313;
constexpr int kDocumentVersionHistoryId = 6001;
constexpr int kHostLiveCollaborationId = 6010;
constexpr int kJoinLiveCollaborationId = 6011;

std::function<bool()>& OptionKeySource()
{
    static std::function<bool()> source;
    return source;
}

bool IsOptionKeyDown()
{
    return OptionKeySource() ? OptionKeySource()() : IsModifierKeyDown(kOptionKeyCode);
}

// Dereferences without a check, so the document must already be known to be a script. The table's
// functions that use it run only after RespondsToAction has found one, and UpdateScriptCommand is
// entered only when GetOVSPDocument gave one.
OVSPDocument& ScriptOf(OMNSDocument& document)
{
    return *GetOVSPDocument(document);
}

// The handler's operation on the script document.
DocumentCommandAction ScriptOperation(DocumentCommandNeeds needs, void (OVSPCommandHndlr::*run)(),
                                      const char* usageEvent = "")
{
    return {needs, usageEvent, [run](OMNSDocument& document) { (ScriptOf(document).*run)(); }};
}

// Unlocking changes the pages the window shows.
DocumentCommandAction UnlockOperation(void (OVSPCommandHndlr::*run)())
{
    return {DocumentCommandNeeds::kScript, "", [run](OMNSDocument& document) {
                OVSPDocument& script = ScriptOf(document);
                (script.*run)();
                script.Refresh();
            }};
}

// The pointer itself is captured, not a copy of the text, so the extension must outlive the static
// table, as the string literals passed here do.
DocumentCommandAction ExtensionOperation(const char* extension, bool dropCase)
{
    return {DocumentCommandNeeds::kEditableScriptText, "",
            [extension, dropCase](OMNSDocument& document) {
                ScriptOf(document).ToggleExtension(extension, dropCase);
            }};
}

// The id is kept twice: the function runs the report with it, and mCommandId lets RespondsToAction
// ask HasReport whether that same report is there.
DocumentCommandAction ReportOperation(int commandId)
{
    return {DocumentCommandNeeds::kScript, "",
            [commandId](OMNSDocument& document) { ScriptOf(document).RunReport(commandId); },
            commandId};
}

// Runs the document's command of the id (Page Layout, Watermark).
DocumentCommandAction DocumentCommand(int commandId, const char* usageEvent = "")
{
    return {DocumentCommandNeeds::kDocumentCommand, usageEvent,
            [commandId](OMNSDocument& document) {
                if (OVQuireDocument* quire = GetOVQuireDocument(document))
                    quire->GetCommand(commandId).Execute();
            },
            commandId};
}

// The document's command of the id, enabled as the command says.
DocumentCommandAction OwnCommand(int commandId)
{
    // Keeps the id and function of DocumentCommand and changes only the need. That need drops the
    // security test in RespondsToAction and makes IsOwnCommandId claim the id, so UpdateCommand
    // lets the command set its item.
    DocumentCommandAction action = DocumentCommand(commandId);
    action.mNeeds = DocumentCommandNeeds::kOwnCommand;
    return action;
}

DocumentCommandAction FeatureEntry(const char* usageEvent = "")
{
    return {DocumentCommandNeeds::kFeature, usageEvent, nullptr};
}

DocumentCommandAction ScriptFeatureEntry(const char* usageEvent = "")
{
    return {DocumentCommandNeeds::kScriptFeature, usageEvent, nullptr};
}

void UndoOrRedo(OMNSDocument& document, bool undo)
{
    // The document's own history, whatever kind of document it is.
    if (OMUndoManager* manager = document.GetUndoManager()) {
        if (undo)
            manager->Undo();
        else
            manager->Redo();
    }
}

// Built on the first call and shared from then on, so the rows may hold nothing that belongs to
// one document. Keys are matched exactly, colon and case included: "processAddOSExtension:"
// toggles "O.S." while "processAddosExtension:" toggles "o.s.". When two rows share a key, the map
// keeps just one of them.
const std::map<std::string, DocumentCommandAction>& DocumentCommandActions()
{
    using Needs = DocumentCommandNeeds;
    static const std::map<std::string, DocumentCommandAction> actions{
        {"undo:", {Needs::kAnyDocument, "", [](OMNSDocument& d) { UndoOrRedo(d, true); }}},
        {"redo:", {Needs::kAnyDocument, "", [](OMNSDocument& d) { UndoOrRedo(d, false); }}},
        {"backup:",
         {Needs::kAnyDocument, "Backup",
          [](OMNSDocument& d) {
              if (OMDocument* platform = d.GetOMDocument())
                  platform->SaveDatedCopy();
          }}},
        {"printDocument:",
         {Needs::kAnyDocument, "Print",
          [](OMNSDocument& d) {
              if (OMDocument* platform = d.GetOMDocument())
                  platform->PrintDocument();
          }}},
        {"saveAsPDF:",
         {Needs::kAnyDocument, "",
          [](OMNSDocument& d) {
              if (OMDocument* platform = d.GetOMDocument())
                  platform->SaveDocumentAsPDF();
          }}},
        {"pageLayout:", DocumentCommand(kDocumentPageLayoutId, "Page Layout")},
        {"editWatermark:", DocumentCommand(kDocumentWatermarkId)},
        {"addToOrvaneConnect:", OwnCommand(OVQuireDocument::kAddToOnlineProjectCommandId)},
        // File > Version History...: the online projects' command, which
        // changes nothing in the document, so a secure one takes it too.
        {"showVersionHistory:",
         {Needs::kAnyDocument, "",
          [](OMNSDocument& d) {
              if (OVQuireDocument* quire = GetOVQuireDocument(d))
                  quire->GetCommand(kDocumentVersionHistoryId).Execute();
          }}},
        {"openTitlePage:",
         {Needs::kScript, "Title Page",
          [](OMNSDocument& d) {
              if (OMSPDocument* script = GetOMSPDocument(d))
                  script->OpenTitlePage();
          }}},
        {"editSceneNumber:",
         ScriptOperation(Needs::kScript, &OVSPCommandHndlr::EditSceneNumber, "Edit Scene Number")},
        {"omitScene:", ScriptOperation(Needs::kEditableScriptText, &OVSPCommandHndlr::OmitScene)},
        {"toggleScriptNotes:",
         ScriptOperation(Needs::kScript, &OVSPCommandHndlr::ToggleScriptNotes)},
        {"addNewScriptnote:",
         {Needs::kScript, "", [](OMNSDocument& d) { ScriptOf(d).AddScriptNote(true); }}},
        {"addGeneralNote:",
         {Needs::kScript, "", [](OMNSDocument& d) { ScriptOf(d).AddScriptNote(false); }}},
        {"label:", ScriptOperation(Needs::kScript, &OVSPCommandHndlr::Label)},
        {"revisionMode:", ScriptOperation(Needs::kScript, &OVSPCommandHndlr::ToggleRevisionMode)},
        {"markRevised:",
         ScriptOperation(Needs::kEditableScriptText, &OVSPCommandHndlr::MarkRevised)},
        {"clearRevision:",
         ScriptOperation(Needs::kEditableScriptText, &OVSPCommandHndlr::ClearRevision)},
        {"lockPages:", ScriptOperation(Needs::kScript, &OVSPCommandHndlr::LockPages)},
        {"relockPages:", ScriptOperation(Needs::kScript, &OVSPCommandHndlr::RelockPages)},
        {"editLockedPageNumber:",
         ScriptOperation(Needs::kScript, &OVSPCommandHndlr::EditLockedPageNumber)},
        {"addLockedPage:", ScriptOperation(Needs::kScript, &OVSPCommandHndlr::AddLockedPage)},
        {"unlockPage:", ScriptOperation(Needs::kScript, &OVSPCommandHndlr::UnlockPage)},
        {"unlockAPages:", UnlockOperation(&OVSPCommandHndlr::UnlockAPages)},
        {"unlockAllPages:", UnlockOperation(&OVSPCommandHndlr::UnlockAllPages)},
        {"adjustCurrentLockedPage:", UnlockOperation(&OVSPCommandHndlr::AdjustCurrentLockedPage)},
        {"revertParagraph:",
         {Needs::kEditableScriptText, "",
          [](OMNSDocument& d) { ScriptOf(d).RevertParagraph(IsOptionKeyDown()); }}},
        {"processAddCONTExtension:",
         ScriptOperation(Needs::kEditableScriptText, &OVSPCommandHndlr::ToggleContinuedExtension)},
        {"processAddOSExtension:", ExtensionOperation("O.S.", false)},
        {"processAddosExtension:", ExtensionOperation("o.s.", true)},
        {"processAddVOExtension:", ExtensionOperation("V.O.", false)},
        {"processAddvoExtension:", ExtensionOperation("v.o.", true)},
        {"sceneReport:", ReportOperation(OVSPDocument::kSceneReportCommandId)},
        {"scriptnoteReport:", ReportOperation(OVSPDocument::kScriptNoteReportCommandId)},
        {"scriptReport:", ReportOperation(OVSPDocument::kScriptReportCommandId)},
        {"characterReport:", ReportOperation(OVSPDocument::kCharacterReportCommandId)},
        {"locationReport:", ReportOperation(OVSPDocument::kLocationReportCommandId)},
        {"castReport:", ReportOperation(OVSPDocument::kCastReportCommandId)},
        {"statisticsReport:", ReportOperation(OVSPDocument::kStatisticsReportCommandId)},
        {"printPreviewDialogue:", FeatureEntry()},
        {"formatAssistant:", ScriptFeatureEntry("Format Assistant")},
        {"elementsDialogue:", ScriptFeatureEntry()},
        {"castListDialogue:", ScriptFeatureEntry()},
        {"highlightCharactersDialogue:", ScriptFeatureEntry()},
        {"replaceCharacter:", ScriptFeatureEntry("Replace Character")},
        {"speechControl:", FeatureEntry("Speech Control")},
        {"editActors:", ScriptFeatureEntry()},
        {"headerAndFooter:", FeatureEntry("Header and Footer")},
        {"editScribefill:", ScriptFeatureEntry()},
        {"editMacros:", FeatureEntry("Macros")},
        {"reformatDlg:", ScriptFeatureEntry()},
        {"hostLiveCollaboration:", ScriptFeatureEntry()},
        {"joinLiveCollaboration:", ScriptFeatureEntry()},
        {"scriptCompare:", ScriptFeatureEntry("ScriptCompare")},
        {"paragraphNumberDialogue:", ScriptFeatureEntry("Scene Numbers")},
        {"revisionsDialogue:", ScriptFeatureEntry()},
    };
    return actions;
}

// The names must match the rows made by ReportOperation: a report missing here would count as
// available on any script, since RespondsToAction would skip HasReport.
bool IsReportAction(const std::string& action)
{
    static const std::set<std::string> reports{
        "sceneReport:",    "scriptnoteReport:", "scriptReport:",    "characterReport:",
        "locationReport:", "castReport:",       "statisticsReport:"};
    return reports.count(action) != 0;
}

// Scans the table for a self-validating row with this id; addToOrvaneConnect: is the only such
// row. Zero is turned away first because it is the default of rows without an id.
bool IsOwnCommandId(int commandId)
{
    if (commandId == 0)
        return false;
    for (const auto& [action, command] : DocumentCommandActions())
        if (command.mNeeds == DocumentCommandNeeds::kOwnCommand && command.mCommandId == commandId)
            return true;
    return false;
}

bool HasScriptText(OVSPDocument& script)
{
    const OVSPText* text = script.GetSPText();
    return text && text->GetTextLength() > 0;
}

// Disabled until the online projects install their command.
bool UpdateVersionHistoryCommand(OVDocument& document, OVCommandUIObject& command)
{
    // The validity test comes first, so UpdateUI is not asked of a command that is not installed.
    // The answer is true either way: the id is dealt with here, and a missing command shows as a
    // disabled item.
    const OVCommand history = document.GetCommand(kDocumentVersionHistoryId);
    if (!history.IsValid() || !history.UpdateUI(command))
        command.SetEnabled(false);
    return true;
}

void BringWindowToFront(OMNSDocument& document)
{
    if (QWidget* window = document.GetWindowWidget()) {
        window->raise();
        window->activateWindow();
    }
}

} // namespace

OMDocumentCommandResponder::~OMDocumentCommandResponder() = default;

void OMDocumentCommandResponder::Install()
{
    OMDocumentCommands::Install(std::make_unique<OMDocumentCommandResponder>());
}

void OMDocumentCommandResponder::Remove()
{
    // Installing null would also drop a responder of another class, so it is done only when the
    // installed one is of this class; a null pointer fails the cast too, and then nothing happens.
    if (dynamic_cast<OMDocumentCommandResponder*>(OMDocumentCommands::Get()))
        OMDocumentCommands::Install(nullptr);
}

void OMDocumentCommandResponder::SetOptionKeySourceForTests(std::function<bool()> source)
{
    OptionKeySource() = std::move(source);
}

// Tells whether the action can run on the document now; nothing is cached, so the answer follows
// the text, the security state and the installed features. A true answer is also what the
// unchecked dereferences in PerformAction rely on.
bool OMDocumentCommandResponder::RespondsToAction(OMNSDocument& document,
                                                  const std::string& action) const
{
    const auto found = DocumentCommandActions().find(action);
    if (found == DocumentCommandActions().end() || !document.GetOMDocument())
        return false;
    OVSPDocument* script = GetOVSPDocument(document);
    switch (found->second.mNeeds) {
    case DocumentCommandNeeds::kAnyDocument:
        return true;
    case DocumentCommandNeeds::kScript:
        // A report needs the report maker, and its own report built.
        return script && (!IsReportAction(action) ||
                          OVSPDocumentHandoffs::HasReport(found->second.mCommandId));
    case DocumentCommandNeeds::kEditableScriptText:
        // All three must hold: a script with 0 characters is refused even when it is not secure,
        // and a secure one is refused whatever its length.
        return script && !script->IsSecure() && HasScriptText(*script);
    case DocumentCommandNeeds::kFeature:
        return OMDocumentFeatures::Find(action) != nullptr;
    case DocumentCommandNeeds::kScriptFeature:
        return script && OMDocumentFeatures::Find(action) != nullptr;
    case DocumentCommandNeeds::kDocumentCommand: {
        // Page Layout and Watermark change the document: a secure one takes
        // neither, whether or not its item carries the command's id.
        OVQuireDocument* quire = GetOVQuireDocument(document);
        return quire && !quire->IsSecure() && quire->GetCommand(found->second.mCommandId).IsValid();
    }
    // No IsSecure test here, unlike the case above: the command decides for itself through
    // UpdateUI, and this asks only that it is valid.
    case DocumentCommandNeeds::kOwnCommand: {
        OVQuireDocument* quire = GetOVQuireDocument(document);
        return quire && quire->GetCommand(found->second.mCommandId).IsValid();
    }
    }
    return false;
}

// True means the action was dealt with, not that it ran: a disabled item also gives true, and only
// an action RespondsToAction refuses gives false. The order is condition, item state, window,
// usage event, command, so a refused or disabled command posts no usage event and does not raise
// the window.
bool OMDocumentCommandResponder::PerformAction(OMNSDocument& document, const std::string& action,
                                               QAction* item)
{
    if (!RespondsToAction(document, action))
        return false;
    // A command its item shows disabled does nothing, however it was sent.
    if (item) {
        // Only a known id that came out disabled stops the command. With item data 0 the left side
        // of && is false, so no validation runs: enabled is false but known stays false, and the
        // command goes ahead.
        bool known = false;
        const bool enabled =
            item->data().toInt() != 0 && ValidateCommandUIItem(item, document, &known);
        if (known && !enabled)
            return true;
        BringWindowToFront(document);
    }
    const DocumentCommandAction& command = DocumentCommandActions().at(action);
    if (command.mUsageEvent[0] != '\0')
        PostUsageEvent(command.mUsageEvent);
    if (command.mNeeds == DocumentCommandNeeds::kFeature ||
        command.mNeeds == DocumentCommandNeeds::kScriptFeature)
        (*OMDocumentFeatures::Find(action))(document);
    else
        command.mRun(document);
    return true;
}

bool OMDocumentCommandResponder::UpdateCommand(OMNSDocument& document, OVCommandUIObject& command)
{
    if (!document.GetOMDocument())
        return false;
    // Tested before the script and text rules, so the command alone decides for its id. When the
    // command is not valid or its UpdateUI answers false, the item is disabled and the id still
    // counts as handled.
    if (IsOwnCommandId(command.GetTag())) {
        OVQuireDocument* quire = GetOVQuireDocument(document);
        const OVCommand own = quire ? quire->GetCommand(command.GetTag()) : OVCommand();
        if (!own.IsValid() || !own.UpdateUI(command))
            command.SetEnabled(false);
        return true;
    }
    if (GetOVSPDocument(document))
        return UpdateScriptCommand(document, command);
    return UpdateTextCommand(document, command);
}

bool OMDocumentCommandResponder::UpdateScriptCommand(OMNSDocument& document,
                                                     OVCommandUIObject& command)
{
    OVSPDocument& script = ScriptOf(document);
    // The qualified name calls the handler's own version even if the script overrides it. The
    // handler goes first, and the switch below sees only the ids it did not take.
    if (script.OVSPCommandHndlr::UpdateCommand(command))
        return true;
    switch (command.GetTag()) {
    // These are enabled here whatever the script's security or length. UpdateTextCommand differs:
    // 1103, 1306 and 1501 are disabled there, 1005 is enabled, and 18 and 1655 are not handled at
    // all.
    case 18:
    case 1005:
    case 1103:
    case 1306:
    case 1501:
    case 1655:
        command.SetEnabled(true);
        return true;
    case OVUndoCmdHandler::kRedoCommandId:
        script.UpdateRedo(command);
        return true;
    case OVUndoCmdHandler::kUndoCommandId:
        script.UpdateUndo(command);
        return true;
    case kDocumentRevertId:
        // Both are needed: without a file there is nothing to go back to, and without edits
        // nothing would change. A new document with edits but an empty URL keeps the item
        // disabled.
        command.SetEnabled(!document.GetFileURL().empty() && document.IsDocumentEdited());
        return true;
    case kDocumentPageLayoutId: {
        const OVCommand layout = script.GetCommand(kDocumentPageLayoutId);
        if (!layout.UpdateUI(command))
            command.SetEnabled(false);
        return true;
    }
    // 1313 is the id of editWatermark:, and the security test matches the one RespondsToAction
    // makes for that action.
    case 1304:
    case 1313:
        command.SetEnabled(!script.IsSecure());
        return true;
    case kDocumentVersionHistoryId:
        return UpdateVersionHistoryCommand(script, command);
    // The script's answer is passed back unchanged, so these ids count as handled only when it
    // says so.
    case OVSPCommandHndlr::kLockNewPageCommandId:
    case OVSPCommandHndlr::kUnlockPageCommandId:
        return script.UpdateLockedPagesCommand(command);
    case 1415:
        command.SetEnabled(HasScriptText(script));
        return true;
    // The tag picks the action name under which the feature is installed: 6010 looks for
    // "hostLiveCollaboration:" and 6011 for "joinLiveCollaboration:". While a session is active
    // both are disabled.
    case kHostLiveCollaborationId:
    case kJoinLiveCollaborationId:
        // One session at a time, once its feature is installed.
        command.SetEnabled(!OVCollabFactory::IsSessionActive() &&
                           OMDocumentFeatures::Find(command.GetTag() == kHostLiveCollaborationId
                                                        ? "hostLiveCollaboration:"
                                                        : "joinLiveCollaboration:") != nullptr);
        return true;
    case OVSPDocument::kSceneReportCommandId:
    case OVSPDocument::kScriptNoteReportCommandId:
    case OVSPDocument::kScriptReportCommandId:
    case OVSPDocument::kCharacterReportCommandId:
    case OVSPDocument::kLocationReportCommandId:
    case OVSPDocument::kCastReportCommandId:
    case OVSPDocument::kStatisticsReportCommandId:
        // Each report waits for the report maker to build it.
        command.SetEnabled(HasScriptText(script) &&
                           OVSPDocumentHandoffs::HasReport(command.GetTag()));
        return true;
    default:
        return false;
    }
}

// The rules for documents that are not scripts. The caller has already checked GetOMDocument,
// whose result is dereferenced here without a test.
bool OMDocumentCommandResponder::UpdateTextCommand(OMNSDocument& document,
                                                   OVCommandUIObject& command)
{
    OVDocument* text = document.GetOMDocument()->GetDocument();
    if (!text)
        return false;
    const int id = command.GetTag();
    switch (id) {
    case 1005:
    case 1006:
    case kDocumentPrintId:
        command.SetEnabled(true);
        return true;
    case kDocumentRevertId:
        command.SetEnabled(!document.GetFileURL().empty() && document.IsDocumentEdited());
        return true;
    case OVUndoCmdHandler::kRedoCommandId:
        text->UpdateRedo(command);
        return true;
    case OVUndoCmdHandler::kUndoCommandId:
        text->UpdateUndo(command);
        return true;
    case kDocumentPageLayoutId: {
        const OVCommand layout = text->GetCommand(kDocumentPageLayoutId);
        if (!layout.UpdateUI(command))
            command.SetEnabled(false);
        return true;
    }
    case 1301:
    case 1313:
        command.SetEnabled(!text->IsSecure());
        return true;
    case kDocumentVersionHistoryId:
        return UpdateVersionHistoryCommand(*text, command);
    default:
        break;
    }
    // These ids are listed so that a text document disables them and answers true; an id absent
    // from both the switch and this list is answered false with its item unchanged. So 2200 ends
    // up disabled, while 18 is left unhandled. A new script command needs its id here to be shown
    // disabled for a text document.
    static const std::set<int> kScriptOnlyIds{
        1103, 1201, 1203, 1204, 1302, 1304, 1306, 1308, 1412, 1414, 1415, 1421, 1423,
        1501, 2200, 2201, 2202, 2203, 2204, 2400, 2402, 2405, 2450, 2451, 2500, 2501,
        2502, 2503, 2504, 2505, 2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607};
    if (kScriptOnlyIds.count(id) == 0)
        return false;
    command.SetEnabled(false);
    return true;
}
