/*
 * Supplies do-nothing answers for embedded objects: no type is claimed, sizes are zero, and
 * drawing, clicks and disposal have no effect.
 */
#include "OVEmbeddedMsgHandler.h"

#include "QuireEmbedRecord.h"

OVEmbeddedMsgHandler::~OVEmbeddedMsgHandler() = default;

bool OVEmbeddedMsgHandler::HandlesType(int)
{
    return false;
}

void OVEmbeddedMsgHandler::Draw(int, const int&, OVQuireText*, quire_embed_record*, OVGraphics&,
                                const OVGenericRect<int>&)
{}

void OVEmbeddedMsgHandler::OnMouse(int, OVQuireText*, quire_embed_record*, void*, bool) {}

OVGenericDimension<int> OVEmbeddedMsgHandler::Measure(int, OVQuireText*, quire_embed_record*, void*)
{
    return {0, 0};
}

int OVEmbeddedMsgHandler::GetDescent(OVQuireText*, quire_embed_record* record, void*)
{
    // Returning the record's own descent means a caller that stores the answer back changes
    // nothing.
    return record ? record->descent : 0;
}

void OVEmbeddedMsgHandler::Dispose(int, OVQuireText*, quire_embed_record*) {}
