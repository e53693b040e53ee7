/*
 * Owns one engine undo record: settles it, performs it, and disposes of it at the end. Performing
 * it yields the reversing record in a new atom. The tracked offset starts at -1, which RecordKey
 * takes as not yet set.
 */
#include "OVQuireUndoAtom.h"

#include "OVQuireText.h"
#include "QuireUndo.h"

OVQuireUndoAtom::OVQuireUndoAtom(OVQuireText* text, quire_memory_ref record)
    : mText(text), mRecord(record), mTrackedOffset(-1)
{}

OVQuireUndoAtom::~OVQuireUndoAtom()
{
    if (mRecord)
        quire_dispose_undo(mRecord);
}

void OVQuireUndoAtom::Settle()
{
    quire_settle_undo(mText->GetQuireRef(), mRecord);
}

std::unique_ptr<OVUndoObject> OVQuireUndoAtom::Undo()
{
    // Only a format step gives paragraphs other formats without an edit the
    // journal hears of; where, the record does not tell.
    const std::int16_t verb = mRecord ? quire_get_undo_verb(mRecord) : 0;
    // These verbs change formats or layout areas, so paragraphs can differ although no characters
    // were edited.
    const bool formats = verb == kQuireUndoFormat || verb == kQuireUndoPageArea ||
                         verb == kQuireUndoVisArea || verb == kQuireUndoExcludeArea ||
                         verb == kQuireUndoPageSetup;
    quire_memory_ref redo = quire_perform_undo(mText->GetQuireRef(), mRecord, true,
                                               mText->GetDrawMode(OVQuireText::kDrawBits));
    // The length is read after the undo, so the note covers the whole text as it now stands.
    if (formats)
        mText->NoteFormatted(0, mText->GetTextLength());
    return std::make_unique<OVQuireUndoAtom>(mText, redo);
}
