/*
 * Keeps a header field's label beside the reference data of its base class and draws it as a
 * framed box. Reading and writing run the base part first and then the label, so the two must keep
 * the same order.
 */
#include "OVEmbeddedHeaderObject.h"

#include "HeaderFields.h"
#include "OVBrush.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPen.h"

namespace {

// The frame's corner argument; the graphics round the line caps only.
constexpr int kFrameCorner = 8;
constexpr int kCentred = 1;

} // namespace

OVEmbeddedHeaderObject::OVEmbeddedHeaderObject(const std::string& label, std::int32_t kind)
    : OVEmbeddedRef(kHeaderField, kind, 0), mLabel(label)
{}

// The base constructor reads with its own Read; read again so that the label
// comes along.
OVEmbeddedHeaderObject::OVEmbeddedHeaderObject(const quire_embed_record* record)
    : OVEmbeddedRef(record)
{
    ReadFromEmbedRecord(record);
}

OVEmbeddedHeaderObject::OVEmbeddedHeaderObject(quire_memory_ref handle) : OVEmbeddedRef(handle)
{
    // While the base constructor runs, virtual calls do not reach this class's Read, so the label
    // needs this second pass.
    ReadFromHandle();
}

OVEmbeddedHeaderObject::~OVEmbeddedHeaderObject() = default;

void OVEmbeddedHeaderObject::Read(OVIStream& stream)
{
    OVEmbeddedRef::Read(stream);
    stream.ReadStdString(mLabel);
}

void OVEmbeddedHeaderObject::Write(OVOStream& stream)
{
    OVEmbeddedRef::Write(stream);
    stream.WriteStdString(mLabel);
    WriteReserved(stream);
}

OVGenericDimension<int> OVEmbeddedHeaderObject::GetSize(OVGraphics& graphics)
{
    return graphics.MeasureText(mLabel, GetHeaderFieldFont());
}

void OVEmbeddedHeaderObject::Draw(OVGraphics& graphics, const OVGenericRect<int>& rect)
{
    graphics.DrawRect(rect, OVPen(kColorWhite), OVBrush(kColorWhite));
    // One unit in on each side, which leaves a white edge around the frame: a 100 by 20 rectangle
    // at 10, 10 gives 98 by 18 at 11, 11.
    const OVGenericRect<int> inset(rect.mX + 1, rect.mY + 1, rect.mWidth - 2, rect.mHeight - 2);
    graphics.DrawRoundCapRect(inset, kFrameCorner, OVPen(kColorBlack), kHollowBrush);
    // A copy, because the header-field font is one object shared by the whole process.
    OVFontSpec font = GetHeaderFieldFont();
    font.SetTextColor(kColorBlack);
    font.SetBackColor(OVFontDesc().GetBackColor());
    graphics.DrawTextInRect(mLabel, inset, kCentred, font);
}
