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

std::unique_ptr<OVUndoObject> OVQuireUndoAtom::Undo()
{
    quire_memory_ref redo = quire_perform_undo(mText->GetQuireRef(), mRecord, true,
                                               mText->GetDrawMode(OVQuireText::kDrawBits));
    return std::make_unique<OVQuireUndoAtom>(mText, redo);
}
