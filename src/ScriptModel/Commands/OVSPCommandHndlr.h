#pragma once

#include <string>

class OVCommandUIObject;
class OVDocument;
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
};
