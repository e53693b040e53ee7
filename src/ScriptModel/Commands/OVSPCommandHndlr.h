#pragma once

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

protected:
    OVSPDocument& GetSPDocumentOfHandler();
};
