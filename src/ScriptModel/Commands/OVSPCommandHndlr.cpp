/*
 * Sets the state of the script's menu commands and carries out the edits behind them.
 * UpdateCommand works mainly from two facts, whether the document is secure and whether it is
 * shared. The command methods fetch the document, and from it the text or script, afresh on each
 * call. Adding a note, omitting a scene, marking or clearing revisions, changing an extension and
 * reverting paragraphs open an undo group before the edit, so that each is undone as one step.
 * SetScriptNotesHidden is the common path for showing and hiding markers; adding a note and
 * omitting a scene use it too.
 */
#include "OVSPCommandHndlr.h"

#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVLockedPageMgr.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPageRun.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScrollable.h"
#include "OVStringUtilities.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "OVTextToSpeechEngine.h"
#include "OVUndoCmdHandler.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// The upper-case style bit of a character's style.
constexpr std::int32_t kUpperCaseStyle = 0x8000;

} // namespace

OVSPCommandHndlr::~OVSPCommandHndlr() = default;

OVSPDocument& OVSPCommandHndlr::GetSPDocumentOfHandler()
{
    // GetDocument must answer a document here. One of another class makes the reference cast throw
    // std::bad_cast, so callers get a reference they need not test.
    return dynamic_cast<OVSPDocument&>(*GetDocument());
}

// Answers true once the item's state has been set here; an id outside the switch answers false and
// leaves the item as it was.
bool OVSPCommandHndlr::UpdateCommand(OVCommandUIObject& item)
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    const bool secure = document.IsSecure();
    const bool shared = OVCollabFactory::IsDocumentShared(&document);
    const bool free = !secure && !shared;
    const int id = item.GetTag();
    switch (id) {
    case 1101:
        // Sharing does not matter for this command, only security and whether there is any text.
        item.SetEnabled(!secure && text && text->GetLength() > 0);
        return true;
    case 1201:
    case 1203:
    case 1204:
    case 1206:
    case 1211:
    case 1301:
    case 1308:
    case 1412:
    case 1414:
    case 2203:
    case 2204:
    case 2510:
    case 2200:
    case 2201:
        item.SetEnabled(free);
        return true;
    case 2403:
    case 2450:
    case 2451:
        // Available in a secure document, but not in a shared one.
        item.SetEnabled(!shared);
        return true;
    case 1421:
    case 1423:
        item.SetEnabled(free && OVTextToSpeechEngine::IsInitialized());
        return true;
    case 2202:
        item.SetEnabled(free);
        // The check mark shows the mode even while the item is disabled.
        item.SetChecked(text && text->GetTextData().mRevisionMgr.GetRevisionMode());
        return true;
    case 2400:
        item.SetEnabled(true);
        return true;
    case 2402: {
        // The menus show the state with a check mark rather than two titles.
        const OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
        item.SetEnabled(free);
        item.SetChecked(notes && !notes->GetScriptNotesHidden());
        return true;
    }
    case 2500:
    case 2501:
    case 2502:
    case 2503:
    case 2504:
    case 2507:
        return UpdateLockingCommand(item);
    case OVUndoCmdHandler::kUndoCommandId:
    case OVUndoCmdHandler::kRedoCommandId:
        // Undo and redo are turned off while the document is shared; otherwise the undo handler
        // sets the item and its answer is passed on.
        if (shared) {
            item.SetEnabled(false);
            return true;
        }
        return document.OVUndoCmdHandler::UpdateCommand(item);
    default:
        return false;
    }
}

// A state that already holds, or an unknown kind, returns before anything is invalidated or
// redrawn. Marking the document as changed is left to the callers.
void OVSPCommandHndlr::SetScriptNotesHidden(bool hidden, int kind)
{
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes)
        return;
    if (kind == kScriptNoteMarkers) {
        if (notes->GetScriptNotesHidden() == hidden)
            return;
        notes->SetScriptNotesHidden(hidden);
    } else if (kind == kOmittedSceneMarkers) {
        if (notes->GetOmittedScenesHidden() == hidden)
            return;
        notes->SetOmittedScenesHidden(hidden);
        // Their markers take room in the lines; the notes' anchors take
        // none, and their icons are only drawn.
        text->InvalidateOmittedSceneMarkers();
    } else {
        return;
    }
    text->Refresh();
}

void OVSPCommandHndlr::ToggleOmittedScenes()
{
    OVSPDocument* document = &GetSPDocumentOfHandler();
    OVSPText* text = document->GetSPText();
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes)
        return;
    SetScriptNotesHidden(!notes->GetOmittedScenesHidden(), kOmittedSceneMarkers);
    document->SetDirty(true);
}

void OVSPCommandHndlr::ToggleScriptNotes()
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    PostUsageEvent("ScriptNotes");
    OVSPText* text = document.GetSPText();
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (notes)
        SetScriptNotesHidden(!notes->GetScriptNotesHidden(), kScriptNoteMarkers);
    document.SetDirty(true);
}

void OVSPCommandHndlr::AddScriptNote(bool scriptNote)
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    PostUsageEvent(scriptNote ? "Script Note" : "General Note");
    OVScript* script = document.GetScript();
    OVSPText* text = document.GetSPText();
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!script || !notes)
        return;
    text->ScrollRangeIntoView(OVScrollable::kScrollWithMargins, kSelectionRangeSpec);
    // The new note's marker must show.
    SetScriptNotesHidden(false, kScriptNoteMarkers);
    StUndoGroup group(script, kUndoNewNote);
    const std::int32_t id = notes->NewScriptNote(scriptNote, -1);
    // The paragraph is looked up by the new note's id, so this can only come after the note is
    // made.
    const std::int32_t paragraph = notes->FindAnchorParagraph(id);
    // The step's integers travel in the pointer arguments.
    OVUndoable::TrackEdit(
        script, kUndoNewNote, reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(id)),
        reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(paragraph)));
    document.SetDirty(true);
}

void OVSPCommandHndlr::OmitScene()
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    PostUsageEvent("Omit Scene");
    OVScript* script = document.GetScript();
    if (script)
        OmitSceneAt(script->GetCurrentSceneIndex());
}

// Works as a toggle: a scene that already holds an omitted-scene marker is put back, any other is
// omitted.
void OVSPCommandHndlr::OmitSceneAt(int index)
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVScript* script = document.GetScript();
    OVSPText* text = document.GetSPText();
    if (!script || !text)
        return;
    script->RebuildScenes();
    // The index counts in the list just rebuilt, so it can only be checked now. This also stops a
    // negative index passed on by OmitScene.
    if (index < 0 || index >= script->GetSceneCount())
        return;
    const OVGenericRange<int> range = script->GetScene(index).GetRange();
    // A start of INT_MAX or an empty range leaves no text to omit.
    if (range.mStart == INT_MAX || range.mStart >= range.mEnd)
        return;
    // The variable goes in as the place to search from and is read back as the place found. The
    // search may run past the scene, hence the test against its end: in a scene from 100 to 180, a
    // marker at 150 means omitted, while 200 lies in later text and a negative value is no hit.
    std::int32_t marker = range.mStart;
    text->FindEmbeddedRefOfType(false, marker, OVEmbeddedRef::kOmittedScene);
    if (marker >= 0 && marker < range.mEnd) {
        // Already omitted: the user may put it back instead.
        text->UnomitSceneAt(OVTextPosition(marker));
        return;
    }
    SetScriptNotesHidden(false, kOmittedSceneMarkers);
    StUndoGroup group(text, kUndoOmitScene);
    // Looked up by its start position rather than by the index, so that it is the scene at the
    // range tested above. The rebuild that follows is needed because the list still describes the
    // text before the omission.
    script->GetScene(script->GetSceneIndexAt(range.mStart)).Omit();
    script->RebuildScenes();
    document.SetDirty(true);
}

void OVSPCommandHndlr::ToggleRevisionMode()
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    PostUsageEvent("Revision Mode");
    if (OVSPText* text = document.GetSPText()) {
        OVRevisionMgr& revisions = text->GetTextData().mRevisionMgr;
        revisions.SetRevisionMode(!revisions.GetRevisionMode());
        // The typing style follows the mode.
        text->ReselectInsertionPoint();
    }
    document.SetDirty(true);
}

void OVSPCommandHndlr::MarkRevised()
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    PostUsageEvent("Mark Revised");
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    text->ScrollRangeIntoView(OVScrollable::kScrollWithMargins, kSelectionRangeSpec);
    StUndoGroup group(text, kUndoMarkRevision);
    // The id of the active revision marks the text; ClearRevision makes the same call with 0.
    const std::int32_t revision = text->GetTextData().mRevisionMgr.GetActiveRevision().GetID();
    text->MarkRevision(revision, kSelectionRangeSpec);
    document.SetDirty(true);
}

void OVSPCommandHndlr::ClearRevision()
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    OVTextLocker locker(text, true);
    PostUsageEvent("Clear Revised");
    text->ScrollRangeIntoView(OVScrollable::kScrollWithMargins, kSelectionRangeSpec);
    StUndoGroup group(text, kUndoMarkRevision);
    text->MarkRevision(0, kSelectionRangeSpec);

    const OVGenericRange<int> selection = text->GetRange(kSelectionRangeSpec);
    OVLockedPageMgr& locked = text->GetTextData().mLockedPageMgr;
    // This is a copy: changes to its runs reach the manager only through SetLockedPagesList below,
    // which is called only if a run changed.
    std::vector<OVPageRun> pages = locked.GetLockedPagesList();
    bool changed = false;
    for (OVPageRun& run : pages) {
        const std::int32_t page = text->GetPageOfOffset(OVTextPosition(run.GetPosition()), true);
        const OVGenericRange<int> pageRange = text->GetRange(OVPageRangeSpec(page));
        // Only pages wholly inside the selection count, though the page's last character may be
        // left out: a page from 200 to 300 is covered by a selection from 200 to 299, but not by
        // one ending at 298. Runs already at -1 are passed over, so that they do not count as a
        // change.
        if (pageRange.mStart >= selection.mStart && selection.mEnd >= pageRange.mEnd - 1 &&
            run.GetRevisionIDAtPageCreation() != -1) {
            run.SetRevisionIDAtPageCreation(-1);
            changed = true;
        }
    }
    if (changed)
        locked.SetLockedPagesList(pages);
    if (OVDeletionMgr* deletions = text->GetDeletionMgr())
        deletions->RemoveDeletionRuns(-1, selection);
    document.SetDirty(true);
}

// In both directions the known extensions are stripped first; the wanted one is then added only if
// it was absent. So "(O.S.)" turns "ANNA (V.O.)" into "ANNA (O.S.)", and "(V.O.)" turns it into
// "ANNA".
void OVSPCommandHndlr::ToggleExtension(const std::string& extension, bool dropCase)
{
    // An empty text is found everywhere: it would cut the whole cue.
    if (extension.empty())
        return;
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    if (!text)
        return;
    std::string cue = text->GetText(kParagraphTextRangeSpec, true, true);
    OVTextLocker locker(text, true);
    // Must be settled before the loop below cuts the very text it looks for.
    const bool present = cue.find(extension) != std::string::npos;

    std::vector<std::string> extensions{"(O.S.)", "(o.s.)", "(V.O.)", "(v.o.)"};
    if (const OVMoreContinued* settings = text->GetMoreContinued()) {
        const std::string continued = settings->GetString(OVMoreContinued::kDialogueTop);
        // A CONT'D text without parentheses went in with them: they go too.
        if (!continued.empty() && continued.front() != '(')
            extensions.push_back("(" + continued + ")");
        // The bare text has to follow its form in parentheses. Tried first, it would cut "ANNA
        // (CONT'D)" to "ANNA (" and leave the parenthesis behind.
        extensions.push_back(continued);
    }
    for (const std::string& known : extensions) {
        if (known.empty())
            continue;
        // The cut runs to the end of the cue, so whatever follows the extension goes too: "ANNA
        // (V.O.) (CONT'D)" is cut at "(V.O.)" and loses both at once.
        const std::string::size_type at = cue.find(known);
        if (at != std::string::npos)
            cue.erase(at);
    }
    TrimRightChars(cue, "\t\r ");

    // Both ways are one undo step, so that undo finds the text it recorded.
    StUndoGroup group(text, kUndoExtension);
    text->ReplaceText(cue, kParagraphTextRangeSpec, false, false);
    if (!present) {
        // The name is already in place and the selection now stands at its end, so the style
        // change is made for the addition and not for the name.
        text->SetSelection(kParagraphTextEndSpec, false);
        if (dropCase)
            text->SetFontDesc(OVFontDesc::MakeRemoveStyles(kUpperCaseStyle), kSelectionRangeSpec,
                              true, true);
        // "(V.O.)" becomes " (V.O.)" and "CONT'D" becomes " (CONT'D)". Reading the first character
        // is possible because an empty extension returned at the top.
        const std::string addition =
            extension.front() == '(' ? " " + extension : " (" + extension + ")";
        text->ReplaceText(addition, kSelectionRangeSpec, false, false);
    }
    GetSPDocumentOfHandler().SetDirty(true);
}

void OVSPCommandHndlr::ToggleContinuedExtension()
{
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    const OVMoreContinued* settings = text ? text->GetMoreContinued() : nullptr;
    // If the settings hold an empty text, ToggleExtension returns without an edit.
    if (settings)
        ToggleExtension(settings->GetString(OVMoreContinued::kDialogueTop), true);
}

// Applies each selected paragraph's own element to it again, after clearing its formatting if
// asked. The walk goes from the last paragraph to the first, so an edit does not shift the
// positions of the paragraphs still to come.
void OVSPCommandHndlr::RevertParagraph(bool clearFormatting)
{
    OVSPDocument& document = GetSPDocumentOfHandler();
    OVSPText* text = document.GetSPText();
    if (!text)
        return;
    const OVGenericRange<int> selection = text->GetRange(kSelectionRangeSpec);
    // The selection's end is exclusive: 10 to 50 looks at position 49, so a selection that stops
    // right where the next paragraph starts leaves that paragraph out. A bare caret uses its own
    // position.
    const std::int32_t last =
        selection.mStart < selection.mEnd ? selection.mEnd - 1 : selection.mEnd;
    OVTextLocker locker(text, true);
    StUndoGroup group(text, kUndoRevertParagraph);
    OVGenericRange<int> paragraph = text->GetParagraphTextRange(last);
    for (;;) {
        // Copied before the formatting is cleared, so that what is applied again is the element
        // the paragraph had on entry. A paragraph with the empty element is left as it is, and the
        // walk goes on.
        OVElement element = text->GetElementCopyAt(OVTextPosition(paragraph.mStart));
        if (!(element == gEmptyElement)) {
            const OVRangeSpec range(paragraph.mStart, paragraph.mEnd);
            if (clearFormatting)
                text->ClearFormatting(range);
            text->ApplyElement(element, range, false);
        }
        // Nothing comes before position 0, and the step back below would ask for -1.
        if (paragraph.mStart <= 0)
            break;
        paragraph = text->GetParagraphTextRange(paragraph.mStart - 1);
        // Ends the walk at the first paragraph that stops at or before the selection's start. With
        // a start of 120, a paragraph from 80 to 119 ends it, while one from 100 to 130 is still
        // done.
        if (selection.mStart >= paragraph.mEnd)
            break;
    }
    // The lock ends here, while the undo group is still open; the locker was declared first, so
    // left to the end of the scope it would outlast the group.
    locker.Unlock(true);
    document.SetDirty(true);
}
