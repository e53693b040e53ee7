#pragma once

class OVSPDocument;

// Hides the script's note markers for its lifetime (a print preview, a
// printout, a PDF export) and shows them again at its end. Markers already
// hidden are left alone at both ends.
class StHideScriptNotes
{
public:
    explicit StHideScriptNotes(OVSPDocument* document);
    virtual ~StHideScriptNotes();
    StHideScriptNotes(const StHideScriptNotes&) = delete;
    StHideScriptNotes& operator=(const StHideScriptNotes&) = delete;

private:
    OVSPDocument* mDocument;
    bool mHid;
};
