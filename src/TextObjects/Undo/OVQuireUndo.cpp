/*
 * Builds one undo step from the edits reported for a text, and plays it back. TrackEdit either
 * extends the last atom or has AddAtom take a new engine record. The last atom's tracked offset,
 * where typing is expected to go on, decides whether an edit extends that atom and whether
 * CanMerge lets a later command join the step. Undo performs the atoms from last to first and
 * returns a second step made of the records that reverse them, which serves as the redo.
 */
#include "OVQuireUndo.h"

#include "OVKey.h"
#include "OVMacRoman.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVQuireUndoAtom.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVStringResourceID.h"
#include "OVStringResourceMgr.h"
#include "OVTextEvent.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "QuireMemory.h"
#include "QuireSelection.h"
#include "QuireUndo.h"

#include <cctype>

namespace {

constexpr int kUndoForwardDeleteKey = 0x20006;
constexpr int kUndoBackspaceKey = 0x20005;

// Index of the kind's name in the "Core" strings. Kinds 1 to 3 share one name; 0 means no name,
// for instance for kind 12, and sends GetName to the base class.
int CoreIndexOfKind(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
        return 17;
    case 4:
        return 20;
    case 5:
        return 21;
    case 6:
        return 22;
    case 7:
        return 23;
    case 8:
        return 25;
    case 9:
        return 27;
    case 10:
        return 29;
    case 11:
        return 19;
    case 15:
        return 24;
    case 16:
        return 18;
    case 23:
        return 35;
    case 24:
        return 36;
    case 25:
        return 37;
    default:
        return 0;
    }
}

// Reads back an integer carried in a pointer parameter. Such a pointer must not be dereferenced.
std::intptr_t AsInt(const void* pointer)
{
    return reinterpret_cast<std::intptr_t>(pointer);
}

// Tells whether a typed character belongs in a typing record; white space such as a return counts.
// The cast keeps negative values away from the C character functions, which do not accept them,
// and bytes from 0x80 up are judged as Mac Roman.
bool IsRecordable(int c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80)
        return OVMacRoman::IsAlnum(byte) || OVMacRoman::IsPunct(byte) || OVMacRoman::IsSpace(byte);
    return std::isprint(byte) || std::isspace(byte);
}

// The cast to OVTextInterface comes before the one to void because the address of that base may
// differ from the object's own, and the sender is identified by the interface address.
void Post(OVQuireText* text, const char* name)
{
    OVNotificationCenter::Instance()->Post(
        name, static_cast<const void*>(static_cast<OVTextInterface*>(text)));
}

} // namespace

OVQuireUndo::OVQuireUndo(int kind, OVQuireText* text)
    : mKind(kind), mFormatOpen(false), mReturnTyped(false), mMergeAllowed(true), mText(text)
{}

OVQuireUndo::~OVQuireUndo() = default;

std::string OVQuireUndo::GetName() const
{
    const int index = CoreIndexOfKind(mKind);
    if (index == 0)
        return OVUndoObject::GetName();
    return GetResourceString(OVStringResourceID("Core", index));
}

std::int32_t OVQuireUndo::SelectionStart() const
{
    return mText->GetSelection().mStart;
}

void OVQuireUndo::AddAtom(int editKind, const OVKey* key, const std::string* text)
{
    // A format record covers the changes up to the next record's.
    CloseFormatAtom();
    quire_document_ref document = mText->GetQuireRef();
    auto atom = std::make_unique<OVQuireUndoAtom>(mText, nullptr);
    switch (editKind) {
    case 0:
        if (key) {
            RecordKey(*atom, *key);
        } else if (text && !text->empty()) {
            // The first character goes in as a key and the rest by length. With "abc" at 10,
            // RecordKey moves the tracked offset to 11 and Extend by 2 moves it to 13.
            RecordKey(*atom, OVKey(static_cast<unsigned char>((*text)[0]), 0));
            if (text->size() > 1)
                Extend(*atom, static_cast<std::int32_t>(text->size()) - 1);
        }
        break;
    case 1:
        atom->SetRecord(quire_prepare_undo(document, kQuireUndoPaste, const_cast<OVKey*>(key)));
        break;
    case 2:
        atom->SetRecord(quire_prepare_undo(document, kQuireUndoFormat, nullptr));
        break;
    case 3: {
        // Here both parameters are integers. A first value of -1 means there is no pair to pass,
        // and the engine gets null.
        std::int32_t pair[2] = {static_cast<std::int32_t>(AsInt(key)),
                                static_cast<std::int32_t>(AsInt(text))};
        atom->SetRecord(
            quire_prepare_undo(document, kQuireUndoDelete, pair[0] == -1 ? nullptr : pair));
        break;
    }
    case 4: {
        // The key carries the length and the text carries the start. A start of -1 leaves the
        // position out and passes the length alone.
        std::int32_t length = static_cast<std::int32_t>(AsInt(key));
        const std::int32_t start = static_cast<std::int32_t>(AsInt(text));
        if (start == -1) {
            atom->SetRecord(quire_prepare_undo(document, kQuireUndoInsert, &length));
        } else {
            std::int32_t pair[2] = {start, length};
            atom->SetRecord(quire_prepare_undo(document, kQuireUndoInsertAt, pair));
        }
        break;
    }
    case 5:
        atom->SetRecord(
            quire_prepare_undo(document, kQuireUndoEmbedInsert, const_cast<std::string*>(text)));
        break;
    default:
        break;
    }
    // An atom that got no record is discarded here. Setting the flag only together with the push
    // keeps the rule that an open format atom is the last one.
    if (atom->GetRecord()) {
        mFormatOpen = editKind == 2;
        mAtoms.push_back(std::move(atom));
    }
}

void OVQuireUndo::CloseFormatAtom()
{
    // The flag is true only while the last atom is a format record, so back() is valid and is the
    // atom to settle.
    if (mFormatOpen)
        mAtoms.back()->Settle();
    mFormatOpen = false;
}

void OVQuireUndo::GroupClosed()
{
    CloseFormatAtom();
}

// Passes the atom's present record, null for a new atom, to the engine and stores the one that
// comes back, so successive keys share an atom. Typing at 10 moves the tracked offset to 11,
// backspace at 10 moves it to 9, and a forward delete leaves it. A character that is not
// recordable changes neither the record nor an offset already set.
void OVQuireUndo::RecordKey(OVQuireUndoAtom& atom, const OVKey& key)
{
    if (atom.GetTrackedOffset() == -1)
        atom.SetTrackedOffset(SelectionStart());
    quire_document_ref document = mText->GetQuireRef();
    if (key.GetId() == kUndoForwardDeleteKey) {
        atom.SetRecord(quire_prepare_undo(document, kQuireUndoForwardDelete, atom.GetRecord()));
        return;
    }
    std::int16_t verb = kQuireUndoTyping;
    std::int32_t step = 1;
    if (key.GetId() == kUndoBackspaceKey) {
        verb = kQuireUndoBackspace;
        step = -1;
    } else if (!IsRecordable(key.GetChar())) {
        return;
    }
    atom.SetRecord(quire_prepare_undo(document, verb, atom.GetRecord()));
    atom.SetTrackedOffset(atom.GetTrackedOffset() + step);
}

// Adds n characters to a typing atom without going through the engine. The record grows only if it
// ends at the tracked offset, so that test must come before the offset moves: with both at 11 and
// n = 2, both become 13.
void OVQuireUndo::Extend(OVQuireUndoAtom& atom, std::int32_t n)
{
    if (quire_memory_ref record = atom.GetRecord()) {
        auto* r = static_cast<quire_undo_record*>(quire_lock_memory(record));
        if (r->end == atom.GetTrackedOffset())
            r->end += n;
        quire_unlock_memory(record);
    }
    atom.SetTrackedOffset(atom.GetTrackedOffset() + n);
}

// True if the atom is a typing record and the offset is where it left off; -1 stands for the
// selection start. The record is checked first because its verb is read next.
bool OVQuireUndo::ContinuesTyping(const OVQuireUndoAtom& atom, std::int32_t offset) const
{
    if (!atom.GetRecord())
        return false;
    const std::int16_t verb = quire_get_undo_verb(atom.GetRecord());
    if (verb != kQuireUndoTyping && verb != -kQuireUndoTyping)
        return false;
    return (offset == -1 ? SelectionStart() : offset) == atom.GetTrackedOffset();
}

void OVQuireUndo::TrackEdit(int editKind, const OVKey* key, const std::string* text)
{
    // An open format atom already covers further format changes, so a run of them adds one atom.
    if (editKind == 2) {
        if (!mFormatOpen)
            AddAtom(2, key, text);
        return;
    }
    if (editKind == 0 && !mAtoms.empty()) {
        OVQuireUndoAtom& last = *mAtoms.back();
        if (key) {
            if (ContinuesTyping(last, -1))
                RecordKey(last, *key);
            else
                AddAtom(0, key, text);
            // This key stays in the current step; the flag then makes CanMerge refuse the commands
            // that follow.
            if (key->GetId() == OVKey::kEnterKey)
                mReturnTyped = true;
        } else if (text) {
            if (ContinuesTyping(last, -1))
                Extend(last, static_cast<std::int32_t>(text->size()));
            else
                AddAtom(0, key, text);
        }
        return;
    }
    // Text inserted where typing stopped joins the typing record: with the tracked offset at 12, 5
    // characters at 12 move it to 17. Elsewhere it gets an atom of its own.
    if (editKind == 4 && !mAtoms.empty()) {
        OVQuireUndoAtom& last = *mAtoms.back();
        const auto length = static_cast<std::int32_t>(AsInt(key));
        if (ContinuesTyping(last, static_cast<std::int32_t>(AsInt(text))))
            Extend(last, length);
        else
            AddAtom(4, key, text);
        return;
    }
    AddAtom(editKind, key, text);
}

bool OVQuireUndo::IsEmpty() const
{
    return mAtoms.empty();
}

// Decides whether a new command may join the step in top. Kind 0 joins whatever is there; kinds
// above 3 never join.
bool OVQuireUndo::CanMerge(int commandKind, OVUndoObject* top)
{
    if (commandKind == 0)
        return true;
    if (commandKind < 1 || commandKind > 3)
        return false;
    auto* previous = dynamic_cast<OVQuireUndo*>(top);
    if (!previous || previous->mAtoms.empty())
        return false;
    if (commandKind != previous->mKind || !previous->mMergeAllowed) {
        // Typing may follow a deletion into its step; the deletion keys that
        // come after start a step of their own.
        if (!(commandKind == 1 && (previous->mKind == 2 || previous->mKind == 3)))
            return false;
        // The earlier step keeps its kind 2 or 3, so more typing still passes the test above,
        // while another deletion of the same kind now fails on this flag.
        previous->mMergeAllowed = false;
    }
    if (previous->mReturnTyped)
        return false;
    // The selection must be a bare caret at the last atom's tracked offset. With that offset at
    // 12, a caret at 12 merges; a caret moved to 5 or a selection from 12 to 14 does not.
    const OVGenericRange<int> selection = mText->GetSelection();
    return selection.mStart == selection.mEnd &&
           selection.mStart == previous->mAtoms.back()->GetTrackedOffset();
}

bool OVQuireUndo::RecordsTextEdits() const
{
    return true;
}

void OVQuireUndo::RestoreExtraState(OVQuireUndo& /*opposite*/) {}

// The locker's scope covers both the restoring and the notices, and ends before the redo step is
// returned.
std::unique_ptr<OVUndoObject> OVQuireUndo::Undo()
{
    std::unique_ptr<OVUndoObject> made;
    std::vector<std::unique_ptr<OVQuireUndoAtom>> redoAtoms;
    {
        OVTextLocker locker(mText, true);
        quire_set_cursor_state(mText->GetQuireRef(), 4);
        made = mText->CreateUndoObject(mKind);
        // Later edits were made on top of earlier ones, so they must come off first. Atoms A, B, C
        // are undone as C, B, A and their reversals stored in that order; the redo step also runs
        // backward, and so reapplies A, B, C.
        for (auto it = mAtoms.rbegin(); it != mAtoms.rend(); ++it) {
            std::unique_ptr<OVUndoObject> redo = (*it)->Undo();
            mText->PostTextEvent(OVTextEvent::kTextChanged, 0);
            // The cast relies on OVQuireUndoAtom::Undo returning an atom of its own class. One
            // without a record has nothing to reapply and is deleted.
            auto* atom = static_cast<OVQuireUndoAtom*>(redo.release());
            if (atom->GetRecord())
                redoAtoms.emplace_back(atom);
            else
                delete atom;
        }
        // CreateUndoObject must return an OVQuireUndo or a class derived from it, as this cast is
        // not checked.
        auto* redoObject = static_cast<OVQuireUndo*>(made.get());
        RestoreExtraState(*redoObject);
        redoObject->mAtoms = std::move(redoAtoms);
        Post(mText, kSelectionChangedNotification);
        Post(mText, kTextChangedNotification);
        mText->ScrollRangeIntoView(1, OVSelectionRangeSpec());
        mText->PostTextEvent(OVTextEvent::kTextChanged, 0);
        Post(mText, kUndoOccurredNotification);
        Post(mText, kCheckMaxScrollNotification);
    }
    return made;
}
