/*
 * Carries a script note and three offsets in and out of a stream as named values. An item made
 * from a note gets a body text of its own, while a default one starts with zero offsets for Read
 * to fill.
 */
#include "OVSPScrapNoteScrapItem.h"

#include "OVNamedValue.h"
#include "OVQuireText.h"

#include <memory>

OVSPScrapNoteScrapItem::OVSPScrapNoteScrapItem() : mRelativeOffset(0), mRunStart(0), mRunEnd(0) {}

OVSPScrapNoteScrapItem::OVSPScrapNoteScrapItem(const OVScriptNote& note,
                                               std::int32_t relativeOffset, std::int32_t runStart,
                                               std::int32_t runEnd)
    : mNote(note), mRelativeOffset(relativeOffset), mRunStart(runStart), mRunEnd(runEnd)
{
    // A copied note keeps the body it had when copied, whatever becomes of
    // the note in its script afterwards.
    mNote.SetBody(std::make_shared<OVQuireText>(nullptr, nullptr));
    // The new body has to be in place by now, since the contents go into whatever text mNote holds
    // at this point.
    mNote.GetText()->CopyFrom(*note.GetText());
}

OVSPScrapNoteScrapItem::~OVSPScrapNoteScrapItem() = default;

void OVSPScrapNoteScrapItem::Read(OVIStream& stream)
{
    ReadNamedObject(stream, "Note", mNote);
    ReadNamedValue(stream, "RelativeOffset", mRelativeOffset);
    ReadNamedValue(stream, "RunStart", mRunStart);
    ReadNamedValue(stream, "RunEnd", mRunEnd);
}

void OVSPScrapNoteScrapItem::Write(OVOStream& stream)
{
    // These names and their order are what Read asks for, so a change here needs the same change
    // there.
    WriteNamedObject(stream, "Note", mNote);
    WriteNamedValue(stream, "RelativeOffset", mRelativeOffset);
    WriteNamedValue(stream, "RunStart", mRunStart);
    WriteNamedValue(stream, "RunEnd", mRunEnd);
}
