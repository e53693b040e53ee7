#pragma once

#include "OVColor.h"
#include "OVNoteMarker.h"
#include "OVObserver.h"
#include "OVPeriodicAction.h"
#include "OVPeriodicActionInvoker.h"
#include "OVScriptNote.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OVEmbeddedTextWindow;
class OVQuireText;
class OVSPParagraphDataMgr;
class OVTextPosition;

// The notes of one script text by id, the note kinds of older documents,
// the note types in use, what new notes get, and the switches that hide
// note and omitted-scene markers. Only the kinds, the current kind and the
// note-marker switch are stored with the manager; the notes travel on
// their own. Changes of the document only mark the numbers stale; twice a
// second, while the user is idle, stale numbers are worked out again, so
// that a burst of edits costs one renumbering.
class OVScriptNoteMgr : public OVStreamObject, public OVObserver, public OVPeriodicAction
{
public:
    using NoteMap = std::map<std::int32_t, std::shared_ptr<OVScriptNote>>;

    explicit OVScriptNoteMgr(OVQuireText* text);
    OVScriptNoteMgr(const OVScriptNoteMgr&) = delete;
    OVScriptNoteMgr& operator=(const OVScriptNoteMgr&) = delete;
    ~OVScriptNoteMgr() override;

    // The kinds as one framed list ("NoteMarkers"), the current kind
    // ("CurrentNoteMarker"), then "ScriptNotesHidden".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Renumbers when the numbers are stale.
    virtual void UpdateIfDirty();
    virtual bool IsDirty() const { return mDirty; }
    virtual bool GetScriptNotesHidden() const { return mScriptNotesHidden; }
    virtual void SetScriptNotesHidden(bool hidden) { mScriptNotesHidden = hidden; }
    // "Undo Occurred", "Active Document Changed", "Active Document Was
    // Marked Dirty" and "Script Changed", from anyone, mark the numbers
    // stale; a change of the active document also lets the next renumbering
    // announce itself again.
    void Notify(const OVNotification& notification) override;
    // UpdateIfDirty.
    void DoPeriodicAction() override;
    // The numbers are stale; the renumbering timer sleeps otherwise.
    bool HasPendingWork() const override { return mDirty; }

    // The script text; not owned.
    OVQuireText* GetText() const { return mText; }

    const NoteMap& GetNoteMap() const { return mNotes; }
    // Replaces the notes (a copy of the map shares the note objects); the
    // notes must be numbered again.
    void SetNoteMap(const NoteMap& notes);
    std::int32_t GetScriptNoteCount() const { return static_cast<std::int32_t>(mNotes.size()); }
    // The n-th note in id order from 0; null past either end.
    std::shared_ptr<OVScriptNote> GetScriptNoteAt(std::int32_t n) const;
    // Null for -1 and ids the map lacks.
    std::shared_ptr<OVScriptNote> FindScriptNote(std::int32_t id) const;
    // The note with the lowest id; null without notes.
    std::shared_ptr<OVScriptNote> GetFirstScriptNote() const;
    // The body of the note; null for an id the map lacks.
    std::shared_ptr<OVQuireText> GetNoteText(std::int32_t id) const;
    // The 1-based place of the note's id among all ids in ascending order;
    // -1 when the map lacks it.
    std::int32_t GetIndexFromScriptNote(const std::shared_ptr<OVScriptNote>& note) const;
    // FindAnchorParagraph of the note's id; the caller selects and scrolls.
    // A note in no paragraph beeps and leaves the selection alone.
    std::int32_t GoToScriptNote(const std::shared_ptr<OVScriptNote>& note) const;
    std::int32_t GetLastId() const { return mLastId; }

    // Anchors the note in the paragraph holding the start of the text's
    // selection, giving a note without an id a new one.
    void AnchorScriptNote(const std::shared_ptr<OVScriptNote>& note);
    // Takes the note out of its paragraph; it keeps its place in the map.
    void UnanchorScriptNote(const std::shared_ptr<OVScriptNote>& note);
    // Removes the id from the first paragraph run (in paragraph order) that
    // holds it; false when none does.
    bool DetachNoteFromRun(std::int32_t id);
    // Takes the note out of its paragraph and out of the map.
    void DeleteScriptNote(const std::shared_ptr<OVScriptNote>& note);
    // A new empty note with the new-note colour and type, no title and
    // both times now, under the id (-1 takes a new one); forceAnchor anchors
    // it in the paragraph holding the start of the selection. The notes are
    // numbered again and the script's scenes rebuilt; "Select ScriptNote"
    // for the note and the note data update are posted. An id already in
    // the map keeps its note. Answers the id.
    std::int32_t NewScriptNote(bool forceAnchor, std::int32_t id);
    // The start of the first paragraph, in paragraph order, whose run holds
    // the note; -1 when none does or the text has no paragraph runs.
    std::int32_t FindAnchorParagraph(std::int32_t id) const;
    // A copy of the note with a body of its own, a new id and the creation
    // time now, anchored in the paragraph holding the offset. Null for a
    // text without paragraph runs.
    std::shared_ptr<OVScriptNote> AddScriptNoteCopy(const OVScriptNote& note, std::int32_t offset);
    // A new note with the template's id (a new one when it is below 0), the
    // template's body as plain text, flag and kind, the colour only when it
    // is a palette colour, and the title, type and times given; its type
    // joins the note types. With forceAnchor it is anchored in the
    // paragraph holding the start of the selection. Answers the id.
    std::int32_t InsertScriptNote(const OVScriptNote& note, const OVColor& color,
                                  const std::string& title, const std::string& type,
                                  std::int64_t created, std::int64_t modified, bool forceAnchor);
    // Puts the note object itself into the map under the id (an id already
    // there keeps its note) and, when forced or already anchored, anchors it
    // in the paragraph holding the start of the selection.
    void InsertNote(std::int32_t id, const std::shared_ptr<OVScriptNote>& note, bool forceAnchor);
    // InsertNote in the paragraph holding the offset; only an anchored note
    // joins (or makes) that paragraph's run.
    void InsertNoteAt(std::int32_t id, const std::shared_ptr<OVScriptNote>& note,
                      std::int32_t offset);
    // Adds the id to the run of the paragraph holding the offset; a
    // paragraph without a run is left alone.
    void AnchorNoteIdAt(std::int32_t id, std::int32_t offset);
    // InsertScriptNote of the template's id and body with the new-note
    // colour and type, no title and both times now.
    std::int32_t AddNewScriptNote(const OVScriptNote& note, bool forceAnchor);
    // Replaces the search text by the replacement in every note's title,
    // body and type: whole words, case ignored, a found word in capitals
    // taking the replacement in capitals. Only the fields that hold a match
    // change (the body through its own replace, keeping its styles), so a
    // note without a match keeps its text and times. An empty search text
    // changes nothing.
    void ReplaceInNotes(const std::string& search, const std::string& replacement);
    // After the note list changed: when the navigator shows its script-note
    // pane, its selection is cleared, the note data update posted and the
    // note of the row it had selected (or of the row before, when that was
    // the last row) selected again.
    void PostNoteUpdate();
    // The XML reader's word after each note it read; nothing to do.
    void OnScriptNoteRead(const std::shared_ptr<OVScriptNote>& note);
    // Numbers the anchored notes from 1 in paragraph order, each with the
    // page label and the scene number of its paragraph; the others get -1
    // and no label or number. Posts "All Script Note Data Updated" once
    // until the notes are numbered again from a changed state.
    void UpdateNoteIndexes();
    // Turns the note anchors an older file kept in the text (embedded
    // objects of type 1) into managed notes: each anchor's text becomes a
    // new note's body, its kind's name the note's type, and the note is
    // anchored in the anchor's paragraph; the anchor leaves the text. The
    // selection stays where it was; no undo and no revision marks.
    void AdoptEmbeddedNotes();

    std::vector<OVNoteMarker>& GetNoteMarkers() { return mNoteMarkers; }
    const std::vector<OVNoteMarker>& GetNoteMarkers() const { return mNoteMarkers; }
    std::int32_t GetCurrentNoteMarker() const { return mCurrentNoteMarker; }
    // Taken only for an index among the kinds.
    void SetCurrentNoteMarker(std::int32_t index);
    // The first kind with the id; null when none has it.
    const OVNoteMarker* FindNoteMarker(int id) const;

    bool GetOmittedScenesHidden() const { return mOmittedScenesHidden; }
    void SetOmittedScenesHidden(bool hidden) { mOmittedScenesHidden = hidden; }

    // ---- The omitted scene's window ----

    // Posts "Text Changed", then opens the window of the omitted scene at
    // the position.
    void EditOmittedSceneAt(const OVTextPosition& position);
    // Closes (and commits) any open window, then opens one on the omitted
    // scene at the offset beside the character's place on the screen. An
    // object whose data does not read opens nothing; without an installed
    // window factory nothing opens.
    void OpenOmittedSceneWindow(std::int32_t offset);
    // Writes the open window's text and frame into its object, which stays
    // open; nothing when the object has left the text.
    void CommitOmittedSceneWindow();
    // Commits, closes and forgets the open window.
    void CloseOmittedSceneWindow();
    OVEmbeddedTextWindow* GetOmittedSceneWindow() const { return mOmittedSceneWindow.get(); }

    std::vector<std::string> GetNoteTypes() const { return mNoteTypes; }
    // Appends a type not yet listed; the empty type is never listed.
    void AddNoteType(const std::string& type);
    // Removes every entry equal to the type.
    void RemoveNoteType(const std::string& type);
    OVColor GetNewNoteColor() const { return mNewNoteColor; }
    void SetNewNoteColor(const OVColor& color) { mNewNoteColor = color; }
    std::string GetNewNoteType() const { return mNewNoteType; }
    void SetNewNoteType(const std::string& type) { mNewNoteType = type; }

    // The note palette: index 0 is the default colour, 1 to 7 red, orange,
    // yellow, green, blue, purple and grey. An index outside 1 to 7 gives
    // the default colour, a colour outside the palette index 0.
    static OVColor GetNoteColorForIndex(int index);
    static int GetNoteColorIndex(const OVColor& color);
    // One of the seven palette colours; the default colour is not.
    static bool IsNoteColor(const OVColor& color);

    static constexpr const char* kAllNoteDataUpdatedNotification = "All Script Note Data Updated";
    static constexpr const char* kActiveDocumentChangedNotification = "Active Document Changed";
    // Runs of the renumbering timer per second.
    static constexpr double kRenumberRate = 2.0;

private:
    // Stores the process-wide counter's value as the last id and moves the
    // counter on.
    std::int32_t TakeId();
    // The numbers are stale: the renumbering timer wakes.
    void MarkDirty();
    // The script text's paragraph runs; null for any other text.
    OVSPParagraphDataMgr* GetRuns() const;

    std::int32_t mLastId;
    NoteMap mNotes;
    OVQuireText* mText;
    bool mScriptNotesHidden;
    bool mOmittedScenesHidden;
    std::vector<OVNoteMarker> mNoteMarkers;
    std::int32_t mCurrentNoteMarker;
    bool mDirty;
    bool mNotified;
    std::vector<std::string> mNoteTypes;
    OVColor mNewNoteColor;
    std::string mNewNoteType;
    std::unique_ptr<OVPeriodicActionInvoker> mRenumberTimer;
    std::unique_ptr<OVEmbeddedTextWindow> mOmittedSceneWindow;
    // Set while the window is being closed, so that the window's own close
    // (which asks the manager to close it) does not run twice.
    bool mClosingOmittedSceneWindow = false;
};
