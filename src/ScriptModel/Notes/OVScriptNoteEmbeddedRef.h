#pragma once

#include "OVColor.h"
#include "OVEmbeddedTextRef.h"

class OVSPText;

// The older form of a note anchor (type 1): an object embedded in the
// script text that carried the note's text itself, kept until reading a
// document turns it into a managed note. It refers to the managed note by
// id once there is one; its colours are set by the drawing hooks and never
// stored.
class OVScriptNoteEmbeddedRef : public OVEmbeddedTextRef
{
public:
    // Type 1 with a new empty text, no note yet.
    OVScriptNoteEmbeddedRef(std::int32_t noteMarkerId, std::int32_t flag, OVSPText* owner);
    // The anchor read back from the item's data block, if it has one.
    OVScriptNoteEmbeddedRef(const quire_embed_record* record, OVSPText* owner);
    // Keeps the item's handle and reads its data block.
    OVScriptNoteEmbeddedRef(quire_memory_ref handle, OVSPText* owner);
    ~OVScriptNoteEmbeddedRef() override;

    OVScriptNoteEmbeddedRef(const OVScriptNoteEmbeddedRef&) = default;
    OVScriptNoteEmbeddedRef& operator=(const OVScriptNoteEmbeddedRef&) = default;

    // The base fields, the text as a framed object, the flag, the
    // note-marker id, the rectangle (left, top, right, bottom), the note id,
    // then the reserved bytes, which reading leaves to the object's frame.
    // The text written is the managed note's body when the owner's manager
    // knows the note, else the anchor's own.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // 0.18 by 0.155 inches: 13 by 11 points.
    OVGenericDimension<int> GetSize(OVGraphics& graphics) override;
    // A framed box with a shadow and the digit 1, in the note's colour (white
    // for a note the manager does not know).
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) override;

    std::int32_t GetNoteId() const { return mNoteId; }
    void SetNoteId(std::int32_t id) { mNoteId = id; }
    std::int32_t GetNoteMarkerId() const { return mNoteMarkerId; }
    // One signed byte, kept as its value.
    std::int32_t GetFlag() const { return mFlag; }
    void SetTextColor(const OVColor& color) { mTextColor = color; }
    void SetBackgroundColor(const OVColor& color) { mBackgroundColor = color; }

private:
    OVSPText* mOwner;
    std::int32_t mNoteMarkerId;
    OVColor mTextColor;
    OVColor mBackgroundColor;
    std::int32_t mFlag;
    std::int32_t mNoteId;
};
