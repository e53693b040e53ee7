/*
 * Keeps the script notes of a text and ties them to its paragraphs. A note lives in mNotes under
 * its id, while its anchor is that id stored in a paragraph run, so code that adds or deletes an
 * anchored note has to deal with both places. UpdateNoteIndexes walks the runs to number the
 * anchored notes and give them page labels and scene numbers; it runs directly after edits, or
 * later from the timer when mDirty is set. The class also manages the window that edits an omitted
 * scene, whose text is written back on closing, and turns embedded note anchors into ordinary
 * notes.
 */
#include "OVScriptNoteMgr.h"

#include "OVAssert.h"
#include "OVDocument.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVEmbeddedTextWindow.h"
#include "OVNamedValue.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPeriodicActionFactory.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVScriptNotePaletteShower.h"
#include "OVScriptNoteWindowFactory.h"
#include "OVScriptNotifications.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVStreamObjectVector.h"
#include "OVStringUtilities.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"

#include <algorithm>
#include <iterator>

namespace {

// Shared by every manager, so that ids are unique across the open scripts.
std::int32_t gNextNoteId = 1;

// Palette indices 1 to 7.
const OVColor kNotePalette[] = {
    OVColor(0xFFFF, 0, 0),           OVColor(0xFFFF, 0xC8C8, 0), OVColor(0xFFFF, 0xFFFF, 0),
    OVColor(0, 0xFFFF, 0),           OVColor(0, 0, 0xFFFF),      OVColor(0x8989, 0x5757, 0xCFCF),
    OVColor(0x8080, 0x8080, 0x8080),
};
constexpr int kPaletteSize = static_cast<int>(std::size(kNotePalette));

} // namespace

// mDirty starts true and mNotified false, so the first update that finds paragraph runs numbers
// the notes and posts the data notification.
OVScriptNoteMgr::OVScriptNoteMgr(OVQuireText* text)
    : mLastId(-1), mText(text), mScriptNotesHidden(false), mOmittedScenesHidden(false),
      mCurrentNoteMarker(0), mDirty(true), mNotified(false), mNoteTypes{"None"},
      mNewNoteColor(kColorBlack)
{
    // The centre runs on the platform's timers; without them (no platform
    // yet) there is nothing to hear.
    OVNotificationCenter* centre = OVPeriodicActionFactory::Instance()
                                       ? OVNotificationCenter::Instance()
                                       : OVNotificationCenter::FindInstance();
    if (centre)
        for (const std::string& name :
             {std::string(kUndoOccurredNotification),
              std::string(kActiveDocumentChangedNotification),
              kActiveDocumentWasMarkedDirtyNotification, std::string(kScriptChangedNotification)})
            centre->AddObserver(this, name);
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mRenumberTimer = factory->CreateRepeatingWithRate(this, kRenumberRate);
}

OVScriptNoteMgr::~OVScriptNoteMgr()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
    // Closing commits the window's text into mText, so with a window open the text must still be
    // alive here.
    CloseOmittedSceneWindow();
    mRenumberTimer.reset();
}

void OVScriptNoteMgr::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    // Lets the next UpdateNoteIndexes post the data notification once more; otherwise it stays
    // silent after its first post.
    if (name == kActiveDocumentChangedNotification)
        mNotified = false;
    if (name == kActiveDocumentChangedNotification || name == kUndoOccurredNotification ||
        name == kActiveDocumentWasMarkedDirtyNotification || name == kScriptChangedNotification)
        MarkDirty();
}

void OVScriptNoteMgr::UpdateIfDirty()
{
    if (mDirty)
        UpdateNoteIndexes();
}

void OVScriptNoteMgr::MarkDirty()
{
    mDirty = true;
    // The timer leads to DoPeriodicAction, which renumbers only if the flag is still set. A method
    // that marks dirty and then renumbers itself therefore costs no second pass. Without a timer
    // the flag waits for a call to UpdateIfDirty or UpdateNoteIndexes.
    if (mRenumberTimer)
        mRenumberTimer->Resume();
}

void OVScriptNoteMgr::DoPeriodicAction()
{
    UpdateIfDirty();
}

void OVScriptNoteMgr::Read(OVIStream& stream)
{
    // Only the markers, the current marker index and the hidden flag pass through here; mNotes is
    // left as it is. The value names have to match those in Write.
    OVStreamObjectVector<OVNoteMarker> markers(&mNoteMarkers);
    ReadNamedObject(stream, "NoteMarkers", markers);
    ReadNamedValue(stream, "CurrentNoteMarker", mCurrentNoteMarker);
    ReadNamedValue(stream, "ScriptNotesHidden", mScriptNotesHidden);
}

void OVScriptNoteMgr::Write(OVOStream& stream)
{
    OVStreamObjectVector<OVNoteMarker> markers(&mNoteMarkers);
    WriteNamedObject(stream, "NoteMarkers", markers);
    WriteNamedValue(stream, "CurrentNoteMarker", mCurrentNoteMarker);
    WriteNamedValue(stream, "ScriptNotesHidden", mScriptNotesHidden);
}

std::shared_ptr<OVScriptNote> OVScriptNoteMgr::FindScriptNote(std::int32_t id) const
{
    // -1 stands for no note. An id that is not in the map also gives null, which callers rely on
    // to skip run ids that have no note.
    if (id == -1)
        return nullptr;
    const auto found = mNotes.find(id);
    return found == mNotes.end() ? nullptr : found->second;
}

std::shared_ptr<OVScriptNote> OVScriptNoteMgr::GetScriptNoteAt(std::int32_t n) const
{
    if (n < 0 || n >= GetScriptNoteCount())
        return nullptr;
    return std::next(mNotes.begin(), n)->second;
}

void OVScriptNoteMgr::SetNoteMap(const NoteMap& notes)
{
    // The map holds shared pointers, so the notes themselves are shared with the caller's map. The
    // ids in the paragraph runs are not changed, and the renumbering is left to the timer or the
    // next update.
    mNotes = notes;
    MarkDirty();
    PostNoteUpdate();
}

std::shared_ptr<OVScriptNote> OVScriptNoteMgr::GetFirstScriptNote() const
{
    return mNotes.empty() ? nullptr : mNotes.begin()->second;
}

std::shared_ptr<OVQuireText> OVScriptNoteMgr::GetNoteText(std::int32_t id) const
{
    const std::shared_ptr<OVScriptNote> note = FindScriptNote(id);
    return note ? note->GetText() : nullptr;
}

std::int32_t
OVScriptNoteMgr::GetIndexFromScriptNote(const std::shared_ptr<OVScriptNote>& note) const
{
    OV_ASSERT(note != nullptr);
    // Gives the one-based place in the note map, or -1 for a note that is not there. This is not
    // the number UpdateNoteIndexes stores in the note, which follows the order of the paragraph
    // runs.
    const auto found = mNotes.find(note->GetId());
    if (found == mNotes.end())
        return -1;
    return static_cast<std::int32_t>(std::distance(mNotes.begin(), found)) + 1;
}

std::int32_t OVScriptNoteMgr::GoToScriptNote(const std::shared_ptr<OVScriptNote>& note) const
{
    OV_ASSERT(note != nullptr);
    // Only finds the paragraph: the offset of its start goes back to the caller, who has to move
    // the selection. An unanchored note gives -1.
    const std::int32_t start = FindAnchorParagraph(note->GetId());
    // Navigation that finds nothing beeps; the selection stays.
    if (start < 0)
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
    return start;
}

void OVScriptNoteMgr::OnScriptNoteRead(const std::shared_ptr<OVScriptNote>&) {}

void OVScriptNoteMgr::PostNoteUpdate()
{
    OVScriptNotePaletteShower* navigator = OVScriptNotePaletteShower::GetInstalled();
    if (!navigator)
        return;
    // Read before any post, since the data update below can change the rows and the selection.
    int row = navigator->GetSelectedNoteRow();
    if (!navigator->IsScriptNotePaneShown())
        return;
    auto* script = dynamic_cast<OVSPText*>(mText);
    const OVSPTextScript* owner = script ? script->GetScript() : nullptr;
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    const OVSelectScriptNoteMessage none(-1);
    // Listeners hear a selection of -1 first, then the data update, and last the note to select,
    // so the final selection is made against the updated rows.
    centre->Post(OVNotification(&none, nullptr));
    centre->Post(kAllNoteDataUpdatedNotification, owner ? owner->GetSender() : nullptr);
    // The selected row was the last one and has gone: the row before it.
    if (row == navigator->GetNoteRowCount() && row != 0)
        --row;
    std::int32_t id = -1;
    if (const std::optional<std::string> cell =
            navigator->GetNoteCell(row, OVScriptNotePaletteShower::kUniqueIdColumn)) {
        // std::stol throws on text that does not begin with a number and on values out of range;
        // the id then falls back to -1, which selects nothing.
        try {
            std::size_t used = 0;
            const long value = std::stol(*cell, &used, 10);
            id = static_cast<std::int32_t>(value);
        } catch (...) {
            id = -1;
        }
    }
    const OVSelectScriptNoteMessage select(id);
    centre->Post(OVNotification(&select, nullptr));
}

void OVScriptNoteMgr::SetCurrentNoteMarker(std::int32_t index)
{
    // An index outside the marker list is ignored and the current marker stays.
    if (index >= 0 && static_cast<std::size_t>(index) < mNoteMarkers.size())
        mCurrentNoteMarker = index;
}

const OVNoteMarker* OVScriptNoteMgr::FindNoteMarker(int id) const
{
    for (const OVNoteMarker& marker : mNoteMarkers)
        if (marker.GetID() == id)
            return &marker;
    return nullptr;
}

OVColor OVScriptNoteMgr::GetNoteColorForIndex(int index)
{
    // Indices are one-based: 1 gives the first palette entry and 7 the last, while 0 and 8 both
    // give black. GetNoteColorIndex is the inverse for palette colours and answers 0 for others,
    // which is how IsNoteColor tells them apart.
    if (index < 1 || index > kPaletteSize)
        return kColorBlack;
    return kNotePalette[index - 1];
}

int OVScriptNoteMgr::GetNoteColorIndex(const OVColor& color)
{
    for (int i = 0; i < kPaletteSize; ++i)
        if (kNotePalette[i] == color)
            return i + 1;
    return 0;
}

bool OVScriptNoteMgr::IsNoteColor(const OVColor& color)
{
    return GetNoteColorIndex(color) != 0;
}

std::int32_t OVScriptNoteMgr::TakeId()
{
    // mLastId is the id just handed out and gNextNoteId the one to come, so the first call in the
    // program returns 1.
    mLastId = gNextNoteId++;
    return mLastId;
}

OVSPParagraphDataMgr* OVScriptNoteMgr::GetRuns() const
{
    // Null when there is no text or when its paragraph data manager is of another kind. Callers
    // must check it, as notes cannot be anchored without runs.
    return mText ? dynamic_cast<OVSPParagraphDataMgr*>(mText->GetParagraphDataMgr()) : nullptr;
}

void OVScriptNoteMgr::AnchorScriptNote(const std::shared_ptr<OVScriptNote>& note)
{
    OV_ASSERT(note != nullptr);
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return;
    OVTextLocker locker(mText, true);
    // The note goes to the paragraph that holds the start of the selection, even when the
    // selection spans several.
    const std::int32_t start = mText->GetParagraphRange(mText->GetSelection().mStart).mStart;
    OVSPParagraphRun* run = runs->FindRunAt(start);
    if (!run) {
        run = runs->InsertRunAt(start);
        runs->UpdateRunRange(*run, false, 0, start);
    }
    // An id of 0 or below counts as unset here. The map is not changed, so the note gets its
    // number below only if mNotes already holds it under its id.
    if (note->GetId() <= 0)
        note->SetId(TakeId());
    run->AddScriptNoteID(note->GetId());
    UpdateNoteIndexes();
}

std::shared_ptr<OVScriptNote> OVScriptNoteMgr::AddScriptNoteCopy(const OVScriptNote& note,
                                                                 std::int32_t offset)
{
    // Checked before an id is taken or a copy made, so a failed call leaves the manager unchanged.
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return nullptr;
    auto copy = std::make_shared<OVScriptNote>(note);
    // The default copy shares the body; a pasted note is edited on its own.
    copy->SetBody(std::make_shared<OVQuireText>(nullptr, nullptr));
    copy->GetText()->CopyFrom(*note.GetText());
    // A fresh id keeps the copy apart from its source: the runs that hold the source's id go on
    // meaning the source alone.
    copy->SetId(TakeId());
    copy->SetDateTime(OVScriptNote::GetCurrentTime());
    OVTextLocker locker(mText, true);
    const std::int32_t start = mText->GetParagraphRange(offset).mStart;
    OVSPParagraphRun* run = runs->FindRunAt(start);
    // A run found at the offset may have begun in an earlier paragraph. Only one that starts
    // exactly here belongs to this paragraph; otherwise a new run is put in.
    if (!run || run->GetRange().mStart != start) {
        run = runs->InsertRunAt(start);
        runs->UpdateRunRange(*run, false, 0, start);
    }
    run->AddScriptNoteID(copy->GetId());
    mNotes[copy->GetId()] = copy;
    MarkDirty();
    UpdateNoteIndexes();
    return copy;
}

std::int32_t OVScriptNoteMgr::InsertScriptNote(const OVScriptNote& note, const OVColor& color,
                                               const std::string& title, const std::string& type,
                                               std::int64_t created, std::int64_t modified,
                                               bool forceAnchor)
{
    // The passed note serves as a template. An id of 0 or above is kept, and only a negative one
    // is replaced by a new id.
    const std::int32_t id = note.GetId() >= 0 ? note.GetId() : TakeId();
    auto inserted = std::make_shared<OVScriptNote>(id);
    // Plain text: the template's character formats stay behind.
    const OVQuireText& body = *note.GetText();
    const std::string text = body.GetText(OVRangeSpec(0, body.GetTextLength()), false, true);
    if (!text.empty())
        inserted->GetText()->InsertTextAt(text, OVTextPosition(0));
    // Colours outside the palette are dropped and the note keeps its default. This includes
    // kColorBlack, the starting value of mNewNoteColor.
    if (IsNoteColor(color))
        inserted->SetColor(color);
    inserted->SetName(title);
    inserted->SetType(type);
    AddNoteType(type);
    inserted->SetDateTime(created);
    inserted->SetFlag(note.GetFlag());
    inserted->SetNoteMarkerId(note.GetNoteMarkerId());
    InsertNote(id, inserted, forceAnchor);
    // The setters above moved it to now.
    inserted->SetDateModified(modified);
    UpdateNoteIndexes();
    return id;
}

void OVScriptNoteMgr::InsertNote(std::int32_t id, const std::shared_ptr<OVScriptNote>& note,
                                 bool forceAnchor)
{
    OV_ASSERT(note != nullptr);
    AddNoteType(note->GetType());
    OVSPParagraphDataMgr* runs = GetRuns();
    // An unanchored note, or any note when the text has no runs, skips this block but is still put
    // in the map below.
    if (runs && (forceAnchor || note->IsAnchored())) {
        OVTextLocker locker(mText, true);
        const std::int32_t start = mText->GetParagraphRange(mText->GetSelection().mStart).mStart;
        OVSPParagraphRun* run = runs->FindRunAt(start);
        // A run that covers the offset from an earlier paragraph is not this
        // paragraph's.
        if (!run || run->GetRange().mStart != start) {
            run = runs->InsertRunAt(start);
            runs->UpdateRunRange(*run, false, 0, start);
        }
        run->AddScriptNoteID(id);
    }
    // The id must not be in use: emplace keeps a note already stored under it and drops the new
    // one.
    mNotes.emplace(id, note);
    MarkDirty();
    UpdateNoteIndexes();
}

void OVScriptNoteMgr::InsertNoteAt(std::int32_t id, const std::shared_ptr<OVScriptNote>& note,
                                   std::int32_t offset)
{
    OV_ASSERT(note != nullptr);
    // Works as InsertNote does, except that the paragraph comes from the offset and the note's own
    // IsAnchored alone decides whether it is anchored.
    AddNoteType(note->GetType());
    OVSPParagraphDataMgr* runs = GetRuns();
    if (runs && note->IsAnchored()) {
        OVTextLocker locker(mText, true);
        const std::int32_t start = mText->GetParagraphRange(offset).mStart;
        OVSPParagraphRun* run = runs->FindRunAt(start);
        if (!run || run->GetRange().mStart != start) {
            // A new run still takes the selection's paragraphs.
            run = runs->InsertRunAt(start);
            run->SetRange(mText->GetParagraphRange(mText->GetSelection().mStart));
        }
        run->AddScriptNoteID(id);
    }
    mNotes.emplace(id, note);
    MarkDirty();
    UpdateNoteIndexes();
}

void OVScriptNoteMgr::AnchorNoteIdAt(std::int32_t id, std::int32_t offset)
{
    // Adds the id only to a run that starts exactly at the paragraph; without one nothing happens
    // and no run is made. It neither marks dirty nor renumbers, so the note's index changes only
    // at the next UpdateNoteIndexes.
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return;
    const std::int32_t start = mText->GetParagraphRange(offset).mStart;
    OVSPParagraphRun* run = runs->FindRunAt(start);
    if (run && run->GetRange().mStart == start)
        run->AddScriptNoteID(id);
}

std::int32_t OVScriptNoteMgr::AddNewScriptNote(const OVScriptNote& note, bool forceAnchor)
{
    // One time value serves both dates, so a new note starts with equal creation and modification
    // times. Its title is empty, and its colour and type are the current defaults for new notes.
    const std::int64_t now = OVScriptNote::GetCurrentTime();
    return InsertScriptNote(note, mNewNoteColor, std::string(), mNewNoteType, now, now,
                            forceAnchor);
}

namespace {

// The occurrences ReplaceAllNoCase would replace in the text with its
// curly quotes straightened (so that a quoted word is a whole word), each
// with its replacement, last first so that replacing them in turn keeps the
// offsets of the others. Straightening keeps every offset.
std::vector<std::pair<OVGenericRange<int>, std::string>>
NoteReplacementsOf(const std::string& original, const std::string& search,
                   const std::string& replacement)
{
    std::string text = original;
    StraightenQuotesInRange(text.data(), text.data() + text.size());
    std::vector<std::pair<OVGenericRange<int>, std::string>> found;
    const int length = static_cast<int>(search.size());
    std::string::size_type p = 0;
    // Searching "cat concat cat" for "cat" to put "dog" accepts offset 0, goes on from 3, turns
    // down offset 7 inside "concat" because it is not a whole word, and accepts 11. The reversed
    // list holds 11 before 0. The search text must not be empty, or a hit would not move p
    // forward.
    while (p + search.size() <= text.size()) {
        const std::string piece = text.substr(p, search.size());
        std::string replaced = piece;
        ReplaceAllNoCase(replaced, search, replacement, true, false);
        const int position = static_cast<int>(p);
        // The first test requires that the piece really changes, so a replacement equal to what is
        // there is not listed. The second requires the whole word to lie at exactly this position.
        if (replaced != piece && MatchWholeWords(text, search, position) ==
                                     OVGenericRange<int>(position, position + length)) {
            found.emplace_back(OVGenericRange<int>(position, position + length), replaced);
            p += search.size();
        } else {
            ++p;
        }
    }
    std::reverse(found.begin(), found.end());
    return found;
}

// The text with the replacements made; the rest of it as it was.
std::string NoteTextReplaced(const std::string& text, const std::string& search,
                             const std::string& replacement)
{
    std::string result = text;
    // Works from the end of the text to its start: a longer or shorter replacement moves only what
    // follows it, so the ranges still to come stay right.
    for (const auto& [range, replaced] : NoteReplacementsOf(text, search, replacement))
        result.replace(static_cast<std::size_t>(range.mStart),
                       static_cast<std::size_t>(range.mEnd - range.mStart), replaced);
    return result;
}

} // namespace

void OVScriptNoteMgr::ReplaceInNotes(const std::string& search, const std::string& replacement)
{
    // An empty search would keep NoteReplacementsOf from moving forward.
    if (search.empty())
        return;
    for (const auto& [id, note] : mNotes) {
        const std::string title = NoteTextReplaced(note->GetName(), search, replacement);
        // The setters move the modified date, so they are called only when the text has really
        // changed.
        if (title != note->GetName())
            note->SetName(title);

        const std::string type = NoteTextReplaced(note->GetType(), search, replacement);
        if (type != note->GetType()) {
            // The old type can leave the list at the first note that has it, because other notes
            // of that type get the same replacement in their own turn. The new name joins the end
            // of the list unless it is already there.
            RemoveNoteType(note->GetType());
            AddNoteType(type);
            note->SetType(type);
        }

        // The body is edited range by range, last one first, so text outside the matches is not
        // rewritten and the offsets found beforehand stay valid.
        OVQuireText& body = *note->GetText();
        const std::string text = body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false);
        for (const auto& [range, replaced] : NoteReplacementsOf(text, search, replacement))
            note->InsertText(replaced, OVRangeSpec(range), true, false);
    }
}

void OVScriptNoteMgr::EditOmittedSceneAt(const OVTextPosition& position)
{
    OVNotificationCenter::Instance()->Post(kTextChangedNotification, nullptr);
    if (mText)
        OpenOmittedSceneWindow(mText->GetOffset(position));
}

void OVScriptNoteMgr::OpenOmittedSceneWindow(std::int32_t offset)
{
    OVScriptNoteWindowFactory* factory = OVScriptNoteWindowFactory::Instance();
    if (!mText || !factory)
        return;
    const OVEmbeddedRef found = mText->GetEmbeddedRefAt(OVTextPosition(offset));
    if (found.GetType() != OVEmbeddedRef::kOmittedScene || !found.GetHandle())
        return;
    // Data that does not read opens nothing and leaves any open window be.
    std::shared_ptr<OVEmbeddedOmittedScene> scene;
    try {
        scene = std::make_shared<OVEmbeddedOmittedScene>(found.GetHandle());
    } catch (...) {
        return;
    }
    if (scene->GetType() != OVEmbeddedRef::kOmittedScene || !scene->GetQuireText())
        return;

    // Comes only after the new scene has been read and checked. It also commits what was typed in
    // the window that was open.
    CloseOmittedSceneWindow();
    mOmittedSceneWindow = factory->CreateScriptNoteWindow();
    if (!mOmittedSceneWindow)
        return;
    const OVGenericRect<int> character = mText->GetCharRect(OVTextPosition(offset));
    const OVGenericPoint<int> corner = mText->LocalToScreen({character.mX, character.mY});
    mOmittedSceneWindow->Open(this, scene, OVGenericRect<int>(corner.mX, corner.mY, 10, 10));
}

void OVScriptNoteMgr::CommitOmittedSceneWindow()
{
    if (!mOmittedSceneWindow || !mText)
        return;
    const std::shared_ptr<OVEmbeddedTextRef> object = mOmittedSceneWindow->GetObject();
    const std::shared_ptr<OVQuireText> text = mOmittedSceneWindow->GetText();
    if (!object || !text)
        return;
    // The object takes the window's text and frame first; the search below then decides whether
    // they are written to the text.
    object->SetText(*text);
    object->SetRect(mOmittedSceneWindow->GetFrame());
    // Only an object still in the text is written: its handle is the
    // engine's item, which a removed item no longer is.
    std::int32_t offset = 0;
    // The search moves offset to the object it finds and makes it negative when there is none,
    // which ends the loop.
    for (OVEmbeddedRef found = mText->FindEmbeddedRefOfType(false, offset, object->GetType());
         offset >= 0; found = mText->FindEmbeddedRefOfType(false, offset, object->GetType())) {
        if (found.GetHandle() == object->GetHandle()) {
            object->SaveToHandle(*object);
            return;
        }
        // An embedded object takes two offsets. If one at 10 has another handle, the search goes
        // on from 12 and can find the next at 40.
        offset += 2;
        if (offset >= mText->GetTextLength())
            return;
    }
}

void OVScriptNoteMgr::CloseOmittedSceneWindow()
{
    // The flag stops a second entry, should committing or closing the window lead back here while
    // the first call is still at work.
    if (!mOmittedSceneWindow || mClosingOmittedSceneWindow)
        return;
    mClosingOmittedSceneWindow = true;
    try {
        // The commit reads the text and the frame from the window, so it has to come before Close.
        CommitOmittedSceneWindow();
        mOmittedSceneWindow->Close();
    } catch (...) {
        // On failure the window is dropped and the flag cleared before the exception goes on; with
        // the flag left set, later calls would return at once and close nothing.
        mOmittedSceneWindow.reset();
        mClosingOmittedSceneWindow = false;
        throw;
    }
    mOmittedSceneWindow.reset();
    mClosingOmittedSceneWindow = false;
}

void OVScriptNoteMgr::UnanchorScriptNote(const std::shared_ptr<OVScriptNote>& note)
{
    OV_ASSERT(note != nullptr);
    if (!mText)
        return;
    OVTextLocker locker(mText, true);
    // The note stays in the map and loses only its anchor. If no run held its id, nothing is
    // changed or renumbered.
    if (GetRuns() && DetachNoteFromRun(note->GetId())) {
        note->SetIndex(-1);
        UpdateNoteIndexes();
        MarkDirty();
    }
}

bool OVScriptNoteMgr::DetachNoteFromRun(std::int32_t id)
{
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return false;
    for (int i = 0; OVSPParagraphRun* run = runs->GetRun(i); ++i) {
        // Takes the id out of the first run that holds it and stops, which relies on an id being
        // in one run at most. The run itself stays, even when it has no ids left.
        const std::vector<int> ids = run->GetScriptNoteIDs();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            run->RemoveScriptNoteID(id);
            return true;
        }
    }
    return false;
}

void OVScriptNoteMgr::DeleteScriptNote(const std::shared_ptr<OVScriptNote>& note)
{
    OV_ASSERT(note != nullptr);
    // The id is read first because the parameter may refer to the map's own pointer, which erase
    // destroys.
    const std::int32_t id = note->GetId();
    DetachNoteFromRun(id);
    mNotes.erase(id);
    // Renumbers before the update is posted, so listeners that read the notes find the indexes
    // already closed up.
    UpdateNoteIndexes();
    PostNoteUpdate();
}

std::int32_t OVScriptNoteMgr::NewScriptNote(bool forceAnchor, std::int32_t id)
{
    // Undo and redo pass the earlier id, so the note returns under the same one; -1 asks for a new
    // id.
    if (id == -1)
        id = TakeId();
    const std::int64_t now = OVScriptNote::GetCurrentTime();
    auto note = std::make_shared<OVScriptNote>(id);
    note->SetColor(mNewNoteColor);
    note->SetName(std::string());
    note->SetType(mNewNoteType);
    AddNoteType(mNewNoteType);
    note->SetDateTime(now);

    OVSPParagraphDataMgr* runs = GetRuns();
    if (runs && forceAnchor) {
        OVTextLocker locker(mText, true);
        const OVGenericRange<int> paragraph =
            mText->GetParagraphRange(mText->GetSelection().mStart);
        OVSPParagraphRun* run = runs->FindRunAt(paragraph.mStart);
        // A run that began in an earlier paragraph is not used, as the note would then be listed
        // under that paragraph's start.
        if (!run || run->GetRange().mStart != paragraph.mStart) {
            run = runs->InsertRunAt(paragraph.mStart);
            run->SetRange(paragraph);
        }
        run->AddScriptNoteID(id);
    }
    mNotes.emplace(id, note);
    // The setters above moved it.
    note->SetDateModified(now);
    MarkDirty();
    UpdateNoteIndexes();

    auto* script = dynamic_cast<OVSPText*>(mText);
    OVSPTextScript* owner = script ? script->GetScript() : nullptr;
    if (owner)
        owner->RebuildScenes();
    // The navigator is shown, turned to the notes tab and reloaded before the selection message is
    // posted, so that the new note has a row to select.
    if (OVScriptNotePaletteShower* navigator = OVScriptNotePaletteShower::GetInstalled()) {
        if (!navigator->IsNavigatorVisible())
            navigator->ShowNavigator();
        if (navigator->GetCurrentTab() != OVScriptNotePaletteShower::kScriptNotesTab)
            navigator->SelectTab(OVScriptNotePaletteShower::kScriptNotesTab);
        if (navigator->IsScriptNotePaneShown())
            navigator->ReloadScriptNotes();
    }
    const OVSelectScriptNoteMessage select(id);
    OVNotificationCenter::Instance()->Post(OVNotification(&select, nullptr));
    // Posted here as well because UpdateNoteIndexes stays silent once mNotified is set.
    OVNotificationCenter::Instance()->Post(kAllNoteDataUpdatedNotification,
                                           owner ? owner->GetSender() : nullptr);
    return id;
}

std::int32_t OVScriptNoteMgr::FindAnchorParagraph(std::int32_t id) const
{
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return -1;
    for (int i = 0; const OVSPParagraphRun* run = runs->GetRun(i); ++i)
        for (const int held : run->GetScriptNoteIDs()) {
            // Only ids that still have a note in the map count, so an id left in a run after its
            // note has gone gives -1.
            const std::shared_ptr<OVScriptNote> note = FindScriptNote(held);
            if (note && note->GetId() == id)
                return run->GetRange().mStart;
        }
    return -1;
}

void OVScriptNoteMgr::UpdateNoteIndexes()
{
    // Without runs nothing is numbered and mDirty stays set, so a later update tries again.
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return;
    // Clears every note first, so those that no run names end with index -1 and empty labels.
    for (const auto& [id, note] : mNotes) {
        note->SetIndex(-1);
        note->SetPageLabel("");
        note->SetSceneNumber("");
    }
    auto* script = dynamic_cast<OVSPText*>(mText);
    std::int32_t index = 1;
    // Numbers follow the order of the runs, then the order of ids within a run. If the first run
    // holds 5 and 2 and the second 9 and 3, with no note for 9, then 5 gets 1, 2 gets 2 and 3 gets
    // 3: a missing note uses up no number.
    for (int i = 0; const OVSPParagraphRun* run = runs->GetRun(i); ++i) {
        const std::int32_t start = run->GetRange().mStart;
        for (const int id : run->GetScriptNoteIDs()) {
            const std::shared_ptr<OVScriptNote> note = FindScriptNote(id);
            if (!note)
                continue;
            note->SetIndex(index++);
            // The label and the scene number are those of the run's start, so notes on the same
            // run share them.
            note->SetPageLabel(mText->GetPageLabel(start, true));
            if (script)
                note->SetSceneNumber(script->GetTextData().mSceneNumberMgr.GetSceneNumber(start));
        }
    }
    if (!mNotified) {
        const OVSPTextScript* owner = script ? script->GetScript() : nullptr;
        OVNotificationCenter::Instance()->Post(kAllNoteDataUpdatedNotification,
                                               owner ? owner->GetSender() : nullptr);
    }
    mDirty = false;
    mNotified = true;
}

void OVScriptNoteMgr::AddNoteType(const std::string& type)
{
    // The list keeps the order in which types were first met; empty names and repeats are left
    // out.
    if (!type.empty() && std::find(mNoteTypes.begin(), mNoteTypes.end(), type) == mNoteTypes.end())
        mNoteTypes.push_back(type);
}

void OVScriptNoteMgr::RemoveNoteType(const std::string& type)
{
    if (!type.empty())
        std::erase(mNoteTypes, type);
}

void OVScriptNoteMgr::AdoptEmbeddedNotes()
{
    auto* script = dynamic_cast<OVSPText*>(mText);
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!script || !runs)
        return;
    OVTextLocker locker(mText, false);
    const OVGenericRange<int> selection = mText->GetSelection();
    OVRevisionMgr& revisions = script->GetTextData().mRevisionMgr;
    const bool revisionMode = revisions.GetRevisionMode();
    // Revision mode is off while the anchors are deleted, and the earlier mode is put back on both
    // the normal and the exception path.
    revisions.SetRevisionMode(false);
    try {
        std::int32_t offset = 0;
        for (OVEmbeddedRef found =
                 mText->FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kScriptNoteAnchor);
             offset >= 0; found = mText->FindEmbeddedRefOfType(false, offset,
                                                               OVEmbeddedRef::kScriptNoteAnchor)) {
            const OVScriptNoteEmbeddedRef anchor(found.GetHandle(), script);
            // The note is filled from the anchor and tied to its run before the anchor is deleted,
            // while the handle can still be read and offset still names the right paragraph.
            auto note = std::make_shared<OVScriptNote>(TakeId());
            if (const OVQuireText* body = anchor.GetQuireText())
                note->SetText(*body);
            // If no marker has the anchor's marker id, the type stays empty and AddNoteType leaves
            // the list alone.
            std::string type;
            for (const OVNoteMarker& marker : mNoteMarkers)
                if (marker.GetID() == anchor.GetNoteMarkerId()) {
                    type = marker.GetName();
                    break;
                }
            note->SetType(type);
            AddNoteType(type);

            const OVGenericRange<int> paragraph = mText->GetParagraphRange(offset);
            OVSPParagraphRun* run = runs->FindRunAt(offset);
            if (!run) {
                run = runs->InsertRunAt(paragraph.mStart);
                run->SetRange(paragraph);
            }
            run->AddScriptNoteID(note->GetId());
            mNotes[note->GetId()] = note;
            UpdateNoteIndexes();

            // The plain engine deletion: the script text's own would take the
            // notes of a paragraph that held nothing but anchors with it.
            const std::int32_t length = mText->GetTextLength();
            // An anchor takes two offsets, cut short at the end of the text. After a deletion
            // offset stays put: with anchors at 20 and 22, removing the first moves the second to
            // 20, where the next search begins.
            const std::int32_t end = std::min(offset + 2, length);
            mText->OVQuireText::RemoveText(OVRangeSpec(offset, end));
            // An object the engine would not give up is stepped over rather
            // than found again for ever.
            if (mText->GetTextLength() == length)
                offset = end;
        }
    } catch (...) {
        revisions.SetRevisionMode(revisionMode);
        throw;
    }
    revisions.SetRevisionMode(revisionMode);
    mText->SetSelection(OVRangeSpec(selection), false);
}
