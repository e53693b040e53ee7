/*
 * Streams and draws the older note anchor, which holds a text of its own and the id of a managed
 * note. Reading fills the anchor's own text, while writing and drawing look the note up by id
 * through the owner's manager and fall back when owner, manager or note is absent. The values are
 * streamed without keys, so Read and Write must keep the same order. The constructors taking a
 * record or a handle set defaults first, then read the data block over them.
 */
#include "OVScriptNoteEmbeddedRef.h"

#include "OVBrush.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPen.h"
#include "OVQuireText.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "QuireEngine.h"

namespace {

// At 72 points to the inch, 0.18 gives 12.96 and 0.155 gives 11.16, rounded to 13 and 11.
constexpr int kMarkerWidth = 13;  // 0.18 in
constexpr int kMarkerHeight = 11; // 0.155 in

// Keeps the low byte and extends its sign: 200 becomes -56 and 255 becomes -1.
std::int32_t SignedByte(std::int32_t value)
{
    return static_cast<signed char>(value & 0xFF);
}

} // namespace

OVScriptNoteEmbeddedRef::OVScriptNoteEmbeddedRef(std::int32_t noteMarkerId, std::int32_t flag,
                                                 OVSPText* owner)
    : OVEmbeddedTextRef(kScriptNoteAnchor, 0, 0), mOwner(owner), mNoteMarkerId(noteMarkerId),
      mTextColor(kColorBlack), mBackgroundColor(kColorBlack), mFlag(SignedByte(flag)), mNoteId(-1)
{}

// The base constructors read only the base fields (the object is not yet
// this class while they run), so the data is read once more, whole.
OVScriptNoteEmbeddedRef::OVScriptNoteEmbeddedRef(const quire_embed_record* record, OVSPText* owner)
    : OVEmbeddedTextRef(record), mOwner(owner), mNoteMarkerId(0), mTextColor(kColorBlack),
      mBackgroundColor(kColorBlack), mFlag(0), mNoteId(-1)
{
    ReadFromEmbedRecord(record);
}

OVScriptNoteEmbeddedRef::OVScriptNoteEmbeddedRef(quire_memory_ref handle, OVSPText* owner)
    : OVEmbeddedTextRef(handle), mOwner(owner), mNoteMarkerId(0), mTextColor(kColorBlack),
      mBackgroundColor(kColorBlack), mFlag(0), mNoteId(-1)
{
    ReadFromHandle();
}

OVScriptNoteEmbeddedRef::~OVScriptNoteEmbeddedRef() = default;

void OVScriptNoteEmbeddedRef::Read(OVIStream& stream)
{
    // Calls OVEmbeddedRef directly, passing over the immediate base OVEmbeddedTextRef, because the
    // text is streamed here as the next value.
    OVEmbeddedRef::Read(stream);
    stream.ReadObject(*GetQuireText());
    std::int32_t flag = mFlag;
    stream.ReadLong(flag);
    mFlag = SignedByte(flag);
    stream.ReadLong(mNoteMarkerId);
    OVGenericRect<int> rect = GetRect();
    stream.ReadRect(rect);
    SetRect(rect);
    stream.ReadLong(mNoteId);
}

void OVScriptNoteEmbeddedRef::Write(OVOStream& stream)
{
    OVEmbeddedRef::Write(stream);
    OVScriptNoteMgr* manager = mOwner ? mOwner->GetScriptNoteMgr() : nullptr;
    // The managed note's body takes precedence, so what is stored is the note's current text and
    // not the copy the anchor was read with.
    const std::shared_ptr<OVScriptNote> note = manager ? manager->FindScriptNote(mNoteId) : nullptr;
    if (note && note->GetText())
        stream.WriteObject(*note->GetText());
    else
        stream.WriteObject(*GetQuireText());
    stream.WriteLong(mFlag);
    stream.WriteLong(mNoteMarkerId);
    stream.WriteRect(GetRect());
    stream.WriteLong(mNoteId);
    WriteReserved(stream);
}

OVGenericDimension<int> OVScriptNoteEmbeddedRef::GetSize(OVGraphics&)
{
    return {kMarkerWidth, kMarkerHeight};
}

void OVScriptNoteEmbeddedRef::Draw(OVGraphics& graphics, const OVGenericRect<int>& rect)
{
    // Note colours show once the engine runs; before, the marker is white.
    const bool colored = GetQuireGlobals() != nullptr;
    OVColor color = kColorWhite;
    OVScriptNoteMgr* manager = mOwner ? mOwner->GetScriptNoteMgr() : nullptr;
    if (colored && manager)
        if (const std::shared_ptr<OVScriptNote> note = manager->FindScriptNote(mNoteId))
            color = note->GetColor();

    const OVPen pen(color);
    const OVBrush hollow(true, 0);
    graphics.DrawRect(rect, pen, hollow);

    const OVGenericRect<int> box(rect.mX + 2, rect.mY + 1, rect.mWidth - 5, rect.mHeight - 3);
    // Before the engine runs the digit is black, so it shows beside the white frame; afterwards it
    // shares the frame's colour.
    const OVFontSpec font("Courier Orvane", 8, 0, colored ? color : kColorBlack, kColorWhite, 0, 0);
    graphics.DrawTextInRect("1", box, 1, font);

    // For a 13 by 11 marker at (0, 0) the inner frame starts at (1, 0) and is 10 by 10, so right
    // is 11 and bottom is 10.
    const OVGenericRect<int> inner(rect.mX + 1, rect.mY, rect.mWidth - 3, rect.mHeight - 1);
    const int right = inner.mX + inner.mWidth;
    const int bottom = inner.mY + inner.mHeight;
    // The two lines form the shadow, down the right side from (11, 1) to (11, 10) and back along
    // the bottom to (2, 10) in that example.
    graphics.DrawLine({right, inner.mY + 1}, {right, bottom}, pen);
    graphics.DrawLine({right, bottom}, {inner.mX + 1, bottom}, pen);
    graphics.DrawRect(inner, pen, hollow);
}
