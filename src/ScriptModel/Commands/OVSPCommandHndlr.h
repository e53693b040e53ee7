#pragma once

#include <string>

class OVCommandUIObject;
class OVDocument;
class OVElement;
class OVSPDocument;

// The script commands of a script document, acting on its own script. The
// script document is the handler and answers GetDocument with itself.
class OVSPCommandHndlr
{
public:
    // The kinds of markers SetScriptNotesHidden shows or hides.
    static constexpr int kScriptNoteMarkers = 1;
    static constexpr int kOmittedSceneMarkers = 4;

    OVSPCommandHndlr() = default;
    OVSPCommandHndlr(const OVSPCommandHndlr&) = delete;
    OVSPCommandHndlr& operator=(const OVSPCommandHndlr&) = delete;
    virtual ~OVSPCommandHndlr();

    // The script document; the same slot as the document's own
    // GetDocument, which the script document answers with itself.
    virtual OVDocument* GetDocument() = 0;

    // Sets the hide flag of the kind's markers; when it changes, the whole
    // text is laid out and drawn again.
    void SetScriptNotesHidden(bool hidden, int kind);
    // Shows hidden omitted-scene markers or hides shown ones; the document
    // is marked modified.
    void ToggleOmittedScenes();

    // Undo steps of the script commands.
    static constexpr int kUndoExtension = 16;
    static constexpr int kUndoMarkRevision = 1011;
    static constexpr int kUndoRevertParagraph = 1012;
    static constexpr int kUndoOmitScene = 1017;
    static constexpr int kUndoNewNote = 1023;

    // Fills the item of a script command (enabled, checked) and answers
    // true; any other id answers false and leaves the item alone. Secure
    // documents and documents shared in a live session take no script
    // commands; Undo and Redo are then the undo handler's.
    bool UpdateCommand(OVCommandUIObject& item);

    // Each command below records its usage event (the extensions and the
    // revert record none) and marks the document modified.

    // Shows the script-note markers when hidden, else hides them.
    void ToggleScriptNotes();
    // A new note (a script note, else a general note) anchored in the
    // paragraph of the selection, with the markers shown; one undo step.
    void AddScriptNote(bool scriptNote);
    // Omits the scene at the selection's start; an omitted scene's marker
    // is offered back instead.
    void OmitScene();
    // Omits the scene of the index, as one undo step, with the markers
    // shown; nothing for an index without a scene or an empty scene.
    void OmitSceneAt(int index);
    void ToggleRevisionMode();
    // The selection gets the active revision, as one undo step.
    void MarkRevised();
    // The selection loses its revision marks and the deleted-text places in
    // it; locked pages it wholly covers forget the revision they began in.
    void ClearRevision();
    // Adds the extension to the cue at the caret; when the cue has it
    // already, every extension goes. dropCase keeps the extension in the
    // case typed in an all-capitals paragraph. An empty extension does
    // nothing.
    void ToggleExtension(const std::string& extension, bool dropCase);
    // Adds or removes the script's CONT'D text as ToggleExtension does.
    void ToggleContinuedExtension();
    // Every selected paragraph gets its own element again, last first;
    // clearFormatting first clears their character formatting. Paragraphs
    // without element are left alone.
    void RevertParagraph(bool clearFormatting);

protected:
    OVSPDocument& GetSPDocumentOfHandler();

public:
    // ---- page locking and numbering (OVSPCommandHndlrLocking.cpp, OVSPCommandHndlrNumbering.cpp)
    // ---- Each records its usage event, asks before it changes anything and marks the document
    // modified once it did. Locking, relocking, adjusting and unlocking clear the undo history:
    // steps recorded over the old pagination cannot be undone across the new one.

    static constexpr int kLockPagesCommandId = 2500;
    static constexpr int kUnlockAPagesCommandId = 2501;
    static constexpr int kUnlockAllPagesCommandId = 2502;
    static constexpr int kRelockPagesCommandId = 2503;
    static constexpr int kAdjustLockedPageCommandId = 2504;
    static constexpr int kLockNewPageCommandId = 2505;
    static constexpr int kUnlockPageCommandId = 2506;
    static constexpr int kEditLockedPageNumberCommandId = 2507;

    // Lock Pages (2500), Unlock A-Pages (2501), Unlock All Pages, Relock,
    // Adjust (2502 to 2504) and Edit Locked Page # (2507); false, with the
    // item untouched, for any other id.
    bool UpdateLockingCommand(OVCommandUIObject& item);
    // Lock New Page (2505) and Unlock Page (2506): enabled while pages are
    // locked.
    bool UpdateLockedPagesCommand(OVCommandUIObject& item);

    // Locks the pagination and, on a first lock outside revision mode,
    // offers revision mode; a lock over locked pages says what it did.
    void LockPages();
    void UnlockAPages();
    void UnlockAllPages();
    void RelockPages();
    void AdjustCurrentLockedPage();
    // Asks for the label of the locked page at the selection.
    void EditLockedPageNumber();
    void AddLockedPage();
    void UnlockPage();

    // Ask for the scene number (the label) of the paragraph at the
    // selection; any text, an empty one too, is taken as typed.
    void EditSceneNumber();
    void Label();
    // Numbers the element's paragraphs from startText on, from the scene
    // of the selection or from the top; replacing existing numbers is asked
    // first.
    void RenumberScenes(const OVElement& element, bool keepExisting, const std::string& startText,
                        bool fromCaret);
    // Asks, then removes the scene numbers of the element's paragraphs.
    void DeleteSceneNumbers(const OVElement& element);

private:
    // Neither secure nor shared in a live session.
    bool IsFreeForLocking();
    // Asks string 6 (all) or 7 and unlocks; answers whether the user agreed.
    bool UnlockPages(bool all);
    // Asks string 9 (add) or 8 and locks or unlocks the page at the
    // selection; answers whether the user agreed.
    bool AddOrUnlockPage(bool add);
};
