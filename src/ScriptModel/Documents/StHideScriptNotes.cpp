/*
 * Hides the script's note markers in the constructor and remembers in mHid whether it did, so that
 * the destructor acts only on its own change. Both ends look the note manager up afresh and do
 * nothing without one. The document is not owned and must outlive this object.
 */
#include "StHideScriptNotes.h"

#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"

namespace {

OVScriptNoteMgr* NoteMgrForHiddenNotes(OVSPDocument* document)
{
    OVSPText* text = document ? document->GetSPText() : nullptr;
    return text ? text->GetScriptNoteMgr() : nullptr;
}

} // namespace

StHideScriptNotes::StHideScriptNotes(OVSPDocument* document) : mDocument(document), mHid(false)
{
    OVScriptNoteMgr* notes = NoteMgrForHiddenNotes(mDocument);
    if (notes && !notes->GetScriptNotesHidden()) {
        mHid = true;
        mDocument->SetScriptNotesHidden(true, OVSPCommandHndlr::kScriptNoteMarkers);
    }
}

StHideScriptNotes::~StHideScriptNotes()
{
    OVScriptNoteMgr* notes = NoteMgrForHiddenNotes(mDocument);
    if (mHid && notes)
        mDocument->SetScriptNotesHidden(!notes->GetScriptNotesHidden(),
                                        OVSPCommandHndlr::kScriptNoteMarkers);
}
