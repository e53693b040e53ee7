/*
 * Keeps an omitted scene's text inside an embedded object and draws the marker that stands in its
 * place. Read and Write go through the base fields, the text and the rectangle in the same order,
 * so a change to one needs the same change in the other. The marker's size is fixed, whatever the
 * text holds.
 */
#include "OVEmbeddedOmittedScene.h"

#include "OVBrush.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPen.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"

OVEmbeddedOmittedScene::OVEmbeddedOmittedScene()
    : OVEmbeddedTextRef(kOmittedScene, 0, 0), mTextColor(kColorBlack), mBackgroundColor(kColorBlack)
{
    OVFontDesc font;
    font.SetFont("Times");
    font.SetSize(12);
    font.SetStyle(0);
    font.SetTextColor(kColorBlack);
    font.SetBackColor(kColorWhite);
    GetQuireText()->SetFontDesc(font, kSelectionRangeSpec, true, false);
}

// The base constructors read only the base fields (the object is not yet
// this class while they run), so the data is read once more, whole.
OVEmbeddedOmittedScene::OVEmbeddedOmittedScene(const quire_embed_record* record)
    : OVEmbeddedTextRef(record), mTextColor(kColorBlack), mBackgroundColor(kColorBlack)
{
    ReadFromEmbedRecord(record);
}

OVEmbeddedOmittedScene::OVEmbeddedOmittedScene(quire_memory_ref handle)
    : OVEmbeddedTextRef(handle), mTextColor(kColorBlack), mBackgroundColor(kColorBlack)
{
    ReadFromHandle();
}

OVEmbeddedOmittedScene::~OVEmbeddedOmittedScene() = default;

void OVEmbeddedOmittedScene::Read(OVIStream& stream)
{
    OVEmbeddedRef::Read(stream);
    stream.ReadObject(*GetQuireText());
    // The rectangle is read into a local copy and reaches the object only through SetRect.
    OVGenericRect<int> rect = GetRect();
    stream.ReadRect(rect);
    SetRect(rect);
}

void OVEmbeddedOmittedScene::Write(OVOStream& stream)
{
    OVEmbeddedRef::Write(stream);
    stream.WriteObject(*GetQuireText());
    stream.WriteRect(GetRect());
    WriteReserved(stream);
}

OVGenericDimension<int> OVEmbeddedOmittedScene::GetSize(OVGraphics&)
{
    return {kMarkerSize, kMarkerSize};
}

void OVEmbeddedOmittedScene::Draw(OVGraphics& graphics, const OVGenericRect<int>& rect)
{
    // The box comes first, since it would cover the triangle if drawn after it.
    graphics.DrawRect(rect, OVPen(mBackgroundColor), OVBrush(mBackgroundColor));
    const OVPen pen(mTextColor);
    const int left = rect.mX + 3;
    // Six vertical lines, each shorter by one point at both ends, form the triangle: in a
    // rectangle at (0, 0), i = 0 runs from (3, 0) to (3, 10), i = 3 from (6, 3) to (6, 7), and i =
    // 5 is the single point (8, 5).
    for (int i = 0; i <= 5; ++i)
        graphics.DrawLine({left + i, rect.mY + i}, {left + i, rect.mY + 10 - i}, pen);
}
