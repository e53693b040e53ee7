/*
 * Moves data both ways between the pane's fields and the current note. Refresh fills the fields,
 * and CommitEdits runs the four Change methods, which compare a field with the note and write a
 * difference through CommitChange. Notify turns posted messages into SelectNote and
 * NavigateToNote. They share the raw pointers mPane, mScript, mNoteMgr and mNote, which FindTarget
 * checks before a write. The fields hold the old note's values until Refresh, so edits have to be
 * committed before those pointers move to another note.
 */
#include "OVNavScriptNoteController.h"

#include "Filter.h"
#include "OVDialogFactory.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVEdit.h"
#include "OVMessageHandler.h"
#include "OVNavScenePropertiesController.h"
#include "OVNavigateScriptNoteMessage.h"
#include "OVNavigateScriptNoteNoScrollMessage.h"
#include "OVNavigator.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNullPaneNavigator.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScenePane.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteColorUndoObject.h"
#include "OVScriptNoteEditUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteNameUndoObject.h"
#include "OVScriptNotePropertiesUndoObject.h"
#include "OVScriptNoteTypeUndoObject.h"
#include "OVScriptNotifications.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVSplitView.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "OVView.h"
#include "OVXMLStringKey.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

namespace {

constexpr const char* kNoteSceneDoubleClick = "scene double click";

// Accepts null and passes it on: a missing script and a missing text both give null, so callers
// need to test only the result.
OVScriptNoteMgr* ScriptNoteMgrOf(const OVScript* script)
{
    const OVSPText* text = script ? script->GetText() : nullptr;
    return text ? text->GetScriptNoteMgr() : nullptr;
}

std::string NotePlainText(const OVScriptNote& note)
{
    // A note without a body reads as an empty string, just like one whose body is empty;
    // ChangeText therefore tests the body itself as well.
    const OVQuireText* body = note.GetText().get();
    return body ? body->GetText(OVRangeSpec(0, body->GetTextLength()), false, false)
                : std::string();
}

// An untyped note stores an empty string but appears in the menu as "None"; ChangeType turns
// "None" back into the empty string before it compares or stores.
std::string ShownType(const std::string& type)
{
    return type.empty() ? OVNavScriptNoteController::kNoneType : type;
}

// The front script pane and its script, both or neither.
OVScriptPaneInterface* FrontScriptPaneWithScript()
{
    OVScriptPaneInterface* pane = OVNavigator::GetFrontScriptPane();
    return pane && pane->GetScript() ? pane : nullptr;
}

} // namespace

struct OVNavScriptNoteController::Target
{
    // Script and manager are plain pointers, good only for the commit that follows FindTarget; the
    // shared pointer keeps the note itself alive until that commit is done.
    OVScript* mScript = nullptr;
    OVScriptNoteMgr* mNotes = nullptr;
    std::shared_ptr<OVScriptNote> mNote;
};

OVNavScriptNoteController::OVNavScriptNoteController()
{
    // Only the pointers are set here. The fields cannot be filled yet, because Refresh calls pure
    // virtual view functions whose derived class is not constructed at this point.
    UpdateFromPane(nullptr);
}

OVNavScriptNoteController::~OVNavScriptNoteController()
{
    // Inside a destructor this call resolves to this class's StopObserving, even if a derived
    // class overrides it.
    StopObserving();
}

void OVNavScriptNoteController::StartObserving()
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->AddObserver(this, OVSelectScriptNoteMessage::kName);
    centre->AddObserver(this, OVNavigateScriptNoteMessage::kName);
    centre->AddObserver(this, OVNavigateScriptNoteNoScrollMessage::kName);
    centre->AddObserver(this, kNoteSceneDoubleClick);
}

void OVNavScriptNoteController::StopObserving()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

std::shared_ptr<OVScriptNote> OVNavScriptNoteController::GetCurrentNote() const
{
    // The remembered pointer is only compared, never followed: the note may
    // have been deleted since.
    if (!mNote || !mNoteMgr)
        return nullptr;
    // The match is by address over the whole map, and the caller gets a share in the note, so it
    // stays valid even if the manager drops it meanwhile.
    for (const auto& [id, note] : mNoteMgr->GetNoteMap())
        if (note.get() == mNote)
            return note;
    return nullptr;
}

// The order of the tests matters: the pane must be live before it is asked for its script, and
// that script must be the remembered one before mScript is followed. Only then is the manager
// compared, and GetCurrentNote may walk its map.
bool OVNavScriptNoteController::FindTarget(Target& target) const
{
    // A closed script is never reached: its panes went with it.
    if (!mScript || !OVScriptPaneInterface::IsLive(mPane) || mPane->GetScript() != mScript ||
        ScriptNoteMgrOf(mScript) != mNoteMgr)
        return false;
    target.mNote = GetCurrentNote();
    if (!target.mNote)
        return false;
    target.mScript = mScript;
    target.mNotes = mNoteMgr;
    return true;
}

void OVNavScriptNoteController::UpdateFromPane(OVScriptPaneInterface* pane)
{
    if (!pane)
        pane = OVNavigator::GetFrontScriptPane();
    OVScript* script = pane ? pane->GetScript() : nullptr;
    // All four pointers are cleared together, so no note is left without its script.
    if (!script) {
        mPane = nullptr;
        mScript = nullptr;
        mNoteMgr = nullptr;
        mNote = nullptr;
        return;
    }
    // Note and manager come from what the pane remembers, not from the script, so a pane that is
    // returned to brings back its own note.
    const OVScriptNoteNavigatorTabValues values = pane->GetScriptNoteTabValues();
    mPane = pane;
    mScript = script;
    mNoteMgr = values.mgr;
    mNote = values.note;
}

void OVNavScriptNoteController::SetCurrentNote(OVScriptNote* note, OVScriptNoteMgr* manager,
                                               OVScript* script, OVScriptPaneInterface* pane)
{
    // The four pointers change as one set. A null manager clears them here but skips the pane, so
    // the note the pane remembers survives; a null note with a manager does overwrite it.
    mNote = note;
    mNoteMgr = manager;
    mScript = script;
    mPane = script ? pane : nullptr;
    // The pane keeps it only when it shows the note's script.
    if (OVScriptPaneInterface::IsLive(pane) && manager &&
        ScriptNoteMgrOf(pane->GetScript()) == manager)
        pane->SetScriptNoteTabValues({note, manager});
}

void OVNavScriptNoteController::SetPane(OVScriptPaneInterface* pane)
{
    // This must run before UpdateFromPane: afterwards the old field values would be compared with
    // the newly loaded note and written into it.
    if (pane)
        CommitEdits();
    UpdateFromPane(pane);
    Refresh();
}

void OVNavScriptNoteController::Refresh()
{
    OVScriptPaneInterface* pane = FrontScriptPaneWithScript();
    OVScript* script = pane ? pane->GetScript() : nullptr;
    OVScriptNoteMgr* manager = ScriptNoteMgrOf(script);
    if (!manager) {
        SetCurrentNote(nullptr, nullptr, nullptr, nullptr);
    } else if (mNoteMgr != manager) {
        // Another script came forward: its first note shows.
        SetCurrentNote(nullptr, manager, script, pane);
    } else {
        // The manager is the same, so the note stays and only script and pane are updated, as when
        // a second pane on the same script comes to the front.
        mScript = script;
        mPane = pane;
    }

    std::shared_ptr<OVScriptNote> note = GetCurrentNote();
    // A note that was deleted, not found or never chosen is replaced by the manager's first, which
    // may itself be null. SelectNote(-1) ends up here too.
    if (!note && mNoteMgr) {
        note = mNoteMgr->GetFirstScriptNote();
        SetCurrentNote(note.get(), mNoteMgr, mScript, pane);
    }
    std::string name;
    std::string text;
    std::string type = kNoneType;
    int color = 0;
    if (note) {
        name = note->GetName();
        text = NotePlainText(*note);
        type = ShownType(note->GetType());
        color = OVScriptNoteMgr::GetNoteColorIndex(note->GetColor());
    }
    // Setting a field can make the view signal a change. Without this flag, a signal after the
    // name was set would commit the remaining fields, still holding the previous note's values,
    // into the new note.
    mLoading = true;
    const bool enabled = note != nullptr;
    SetNameEnabled(enabled);
    SetColorEnabled(enabled);
    SetTextEnabled(enabled);
    SetTypeEnabled(enabled);
    SetNameText(name);
    SelectColorIndex(color);
    SetNoteText(text);
    // The menu is rebuilt before SelectType, so that the note's type is already listed when it is
    // selected.
    RebuildTypeMenu(mNoteMgr ? mNoteMgr->GetNoteTypes() : std::vector<std::string>());
    SelectType(type);
    mLoading = false;
}

// Each step finds its target afresh and skips a field equal to the note's, so a commit with
// nothing edited makes no undo step. Several edited fields give one step each.
void OVNavScriptNoteController::CommitEdits()
{
    if (mLoading)
        return;
    ChangeName();
    ChangeColor();
    ChangeType();
    ChangeText();
}

void OVNavScriptNoteController::PaneDeactivated(OVScriptPaneInterface* /*pane*/)
{
    CommitEdits();
}

void OVNavScriptNoteController::EditLostFocus()
{
    CommitEdits();
}

void OVNavScriptNoteController::SetMessageHandler(std::shared_ptr<OVMessageHandler> handler)
{
    mHandler = std::move(handler);
    if (mHandler)
        if (OVEdit* edit = GetNoteTextEdit())
            mHandler->SetDispatcher(edit);
}

int OVNavScriptNoteController::GetSelectedIndex(OVScriptPaneInterface* /*pane*/)
{
    const std::shared_ptr<OVScriptNote> note = GetCurrentNote();
    // Despite the method's name this is the note's id, not its position in the list.
    return note ? note->GetId() : -1;
}

void OVNavScriptNoteController::SelectSceneFromPane()
{
    if (!mFollowCaret)
        return;
    OVScriptPaneInterface* pane = FrontScriptPaneWithScript();
    OVSPText* text = pane ? pane->GetScript()->GetText() : nullptr;
    if (!text)
        return;
    // Only the start of the selection counts, so a selection over several paragraphs follows the
    // first. The cast gives null when no paragraph run is found there. If the run carries the ids
    // 4 and 9, note 4 is chosen.
    const auto* run = dynamic_cast<const OVSPParagraphRun*>(
        text->GetTextData().mParagraphDataMgr.FindRunAt(text->GetSelection().mStart));
    if (!run || run->GetScriptNoteIDs().empty())
        return;
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    const OVSelectScriptNoteMessage message(run->GetScriptNoteIDs().front());
    centre->Post(OVNotification(&message, nullptr));
    centre->Post(OVScriptNoteMgr::kAllNoteDataUpdatedNotification, nullptr);
}

void OVNavScriptNoteController::SelectNote(int id)
{
    if (id == -1) {
        SetCurrentNote(nullptr, mNoteMgr, mScript, mPane);
    } else {
        // Pending edits go to the note they were typed for.
        CommitEdits();
        OVScriptPaneInterface* pane = FrontScriptPaneWithScript();
        OVScript* script = pane ? pane->GetScript() : nullptr;
        // An id the manager does not know gives a null note; Refresh below then picks the one to
        // show. Without a manager the pointers stay as they are and Refresh clears them.
        if (OVScriptNoteMgr* manager = ScriptNoteMgrOf(script))
            SetCurrentNote(manager->FindScriptNote(id).get(), manager, script, pane);
    }
    Refresh();
}

void OVNavScriptNoteController::NavigateToNote(int id, bool scroll)
{
    OVScriptPaneInterface* front = FrontScriptPaneWithScript();
    const OVScriptNoteMgr* manager = front ? ScriptNoteMgrOf(front->GetScript()) : nullptr;
    // The note asked for decides, not the one the pane shows.
    const std::shared_ptr<OVScriptNote> note = manager ? manager->FindScriptNote(id) : nullptr;
    // A note that is unknown or not anchored skips the move and goes straight to the text focus; a
    // missing display pane ends the call before it.
    if (note && note->IsAnchored()) {
        OVDisplayMgr* displays = OVDisplayMgr::Instance();
        OVDisplayPane* pane = displays ? displays->GetFrontDisplayPane() : nullptr;
        if (!pane)
            return;
        const std::unique_ptr<OVPaneNavigator> navigator(OVNullPaneNavigator::Create(pane));
        navigator->GoToScriptNote(id, scroll);
        if (auto* display = dynamic_cast<OVTextDisplay*>(pane))
            display->UpdateAll();
        // The pane takes the focus only when scrolling, and FocusNoteText runs afterwards, so the
        // note text has the last word.
        if (scroll)
            pane->Focus();
    }
    FocusNoteText();
}

void OVNavScriptNoteController::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == OVSelectScriptNoteMessage::kName) {
        const auto* message = dynamic_cast<const OVSelectScriptNoteMessage*>(notification.mMessage);
        if (!message)
            return;
        // The note is switched before the refresh goes out, so whoever answers that notification
        // already finds the new note current.
        SelectNote(message->GetNoteNumber());
        if (OVScriptPaneInterface* pane = FrontScriptPaneWithScript())
            OVNotificationCenter::Instance()->Post(kGeneralRefreshNavigatorNotification,
                                                   pane->GetScript()->GetSender());
    } else if (name == OVNavigateScriptNoteMessage::kName) {
        const auto* message =
            dynamic_cast<const OVNavigateScriptNoteMessage*>(notification.mMessage);
        if (!message)
            return;
        // The caret's move must not pick another note meanwhile.
        mFollowCaret = false;
        NavigateToNote(message->GetNoteNumber(), true);
        mFollowCaret = true;
    } else if (name == OVNavigateScriptNoteNoScrollMessage::kName) {
        if (const auto* message =
                dynamic_cast<const OVNavigateScriptNoteNoScrollMessage*>(notification.mMessage))
            NavigateToNote(message->GetNoteNumber(), false);
    } else if (name == kNoteSceneDoubleClick) {
        OVNavScenePropertiesController::NavigateOtherPaneToClickedScene();
    }
}

// Runs the caller's change on the note inside one undo group. The group object lives until the
// inner block ends, so the tracked edit, the change and the notification all fall within it.
template <typename Change>
void OVNavScriptNoteController::CommitChange(const Target& target, const char* usageEvent,
                                             int undoKind, Change change)
{
    PostUsageEvent(usageEvent);
    const std::int32_t id = target.mNote->GetId();
    {
        const StUndoGroup group(target.mScript, undoKind);
        // Tracking comes before the change, while the note still holds its old value.
        OVUndoable::TrackEdit(target.mScript, undoKind,
                              OVScriptNotePropertiesUndoObject::IdAsKey(id),
                              OVScriptNotePropertiesUndoObject::PositionAsText(-1));
        change(*target.mNote);
        const OVSPText* text = target.mScript->GetText();
        // The sender is passed as an untyped address, so the cast to OVTextInterface must come
        // first: a base class part can lie at another address than the whole object, and a
        // comparison of senders would then fail.
        OVNotificationCenter::Instance()->Post(
            kScriptNoteDataUpdatedNotification, std::to_string(id),
            static_cast<const void*>(static_cast<const OVTextInterface*>(text)));
    }
}

bool OVNavScriptNoteController::ChangeName()
{
    Target target;
    if (mLoading || !FindTarget(target))
        return false;
    const std::string name = GetNameText();
    // Leaving here keeps a mere loss of focus from adding an empty undo step.
    if (name == target.mNote->GetName())
        return false;
    CommitChange(target, "ScriptNote Title", OVScriptNoteNameUndoObject::kCommandId,
                 [&name](OVScriptNote& note) { note.SetName(name); });
    return true;
}

bool OVNavScriptNoteController::ChangeColor()
{
    Target target;
    if (mLoading || !FindTarget(target))
        return false;
    // The view knows only an index, so it is turned into a colour before the comparison; Refresh
    // makes the opposite conversion.
    const OVColor color = OVScriptNoteMgr::GetNoteColorForIndex(GetColorIndex());
    if (color == target.mNote->GetColor())
        return false;
    CommitChange(target, "ScriptNote Color", OVScriptNoteColorUndoObject::kCommandId,
                 [&color](OVScriptNote& note) { note.SetColor(color); });
    // This runs after CommitChange has closed its undo group, so it is not part of that step.
    target.mNotes->SetNewNoteColor(color);
    return true;
}

bool OVNavScriptNoteController::ChangeType()
{
    Target target;
    if (mLoading || !FindTarget(target))
        return false;
    // Read first, because the next call sets the menu back to the note's present type.
    const std::string chosen = GetSelectedType();
    // An abandoned choice leaves the menu as it was.
    SelectType(ShownType(target.mNote->GetType()));
    std::string type = chosen;
    if (chosen == kNewTypeItem) {
        const Filter anyText(Filter::kTextKind, Filter::kNoMaxLength);
        const OVInputDialogResult answer = OVDialogFactory::ShowInputDialog(
            OVString(OVXMLStringKey("kScriptNoteNewTypePrompt")).mString,
            OVString(OVXMLStringKey("kScriptNoteNewTypeTitle")).mString, std::string(), "OK",
            anyText, false);
        // A cancelled dialog and an empty answer both end here, with the note and the type list
        // untouched.
        if (answer.GetStatus() != OVInputDialogResult::kConfirmed || answer.mText.empty())
            return false;
        type = answer.mText;
        // "None" typed names no type; the list already holds it.
        if (type != kNoneType) {
            // The new type joins the list even if the note turns out to have it already.
            // Rebuilding the menu calls for a new selection, which stays on the note's present
            // type until the commit.
            target.mNotes->AddNoteType(type);
            RebuildTypeMenu(target.mNotes->GetNoteTypes());
            SelectType(ShownType(target.mNote->GetType()));
        }
    }
    // This undoes ShownType: "None" chosen for an untyped note becomes empty, equals the stored
    // type and returns false without an undo step.
    if (type == kNoneType)
        type.clear();
    if (type == target.mNote->GetType())
        return false;
    CommitChange(target, "ScriptNote Type", OVScriptNoteTypeUndoObject::kCommandId,
                 [&type](OVScriptNote& note) { note.SetType(type); });
    target.mNotes->SetNewNoteType(type);
    SelectType(ShownType(type));
    return true;
}

bool OVNavScriptNoteController::ChangeText()
{
    Target target;
    // Without an edit there is no typed text to compare, so the note is left alone.
    if (mLoading || !FindTarget(target) || !GetNoteTextEdit())
        return false;
    const std::string text = GetNoteText();
    OVQuireText* body = target.mNote->GetText().get();
    if (!body || text == NotePlainText(*target.mNote))
        return false;
    CommitChange(target, "ScriptNote Text", OVScriptNoteEditUndoObject::kCommandId,
                 [&text, body](OVScriptNote& note) {
                     // The range covers the whole old body, from 0 to its length (0 and 5 for five
                     // characters), so the new text is given for all of it. The lambda runs within
                     // CommitChange, while the target still holds the note.
                     note.InsertText(text, OVRangeSpec(0, body->GetTextLength()), false, true);
                 });
    return true;
}
