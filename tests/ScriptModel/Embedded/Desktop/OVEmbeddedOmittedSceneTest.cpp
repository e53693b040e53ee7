/*
 * Checks the marker that stands in a script for an omitted scene: what a new one holds, and the
 * exact bytes it is stored as. The stored form is built by hand next to the marker's own output,
 * so a change to field order, width or byte order shows up. The same marker is then put into a
 * text and read back from the engine's item.
 */
#include "OVEmbeddedOmittedScene.h"

#include "DualDialogueTestSupport.h"
#include "OVFontDesc.h"
#include "OVFontMappingMgr.h"
#include "QuireEmbedRecord.h"

#include <gtest/gtest.h>

namespace {

class OVEmbeddedOmittedSceneTest : public DualDialogueTest
{
};

TEST_F(OVEmbeddedOmittedSceneTest, ANewMarkerHoldsAnEmptyTextInTimesTwelve)
{
    OVEmbeddedOmittedScene marker;
    EXPECT_EQ(marker.GetType(), OVEmbeddedRef::kOmittedScene);
    EXPECT_EQ(marker.GetValue1(), 0);
    EXPECT_EQ(marker.GetQuireText()->GetTextLength(), 0);
    const OVFontDesc font = marker.GetQuireText()->GetFontDesc(OVRangeSpec(0, 0));
    // Times, as this machine has it.
    ASSERT_NE(OVFontMappingMgr::Instance(), nullptr);
    EXPECT_EQ(font.GetFont(), OVFontMappingMgr::Instance()->MapFontName("Times"));
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetStyle(), 0);
    EXPECT_EQ(font.GetTextColor(), kColorBlack);
    EXPECT_EQ(font.GetBackColor(), kColorWhite);
    OVGraphics graphics;
    EXPECT_EQ(marker.GetSize(graphics), OVGenericDimension<int>(12, 12));
    EXPECT_EQ(marker.GetDescent(graphics), 2);
}

TEST_F(OVEmbeddedOmittedSceneTest, StoredAsTypeFourTheFramedTextTheRectAndTheReserve)
{
    OVEmbeddedOmittedScene marker;
    SetText(*marker.GetQuireText(), "INT. HALL\rA door.");
    // Given as left, top, width and height but stored as edges: 10 + 300 = 310 is 0x136, and 20 +
    // 200 = 220 is 0xDC.
    marker.SetRect({10, 20, 300, 200});

    const Bytes text = Written(*marker.GetQuireText());
    // Counts what follows the length itself: 8 bytes for the type and the value after it, the
    // text, 16 for four longs of rect and 44 of reserve.
    const auto length = static_cast<std::uint32_t>(8 + text.size() + 16 + 44);
    Bytes expected = Hex("FFFFFFFF FFFFFFFF");
    // High byte first, like the other longs.
    for (int shift = 24; shift >= 0; shift -= 8)
        expected.push_back(static_cast<unsigned char>(length >> shift));
    const Bytes type = Hex("00000004 00000000");
    expected.insert(expected.end(), type.begin(), type.end());
    expected.insert(expected.end(), text.begin(), text.end());
    // Left, top, right, bottom.
    const Bytes rect = Hex("0000000A 00000014 00000136 000000DC");
    expected.insert(expected.end(), rect.begin(), rect.end());
    expected.insert(expected.end(), 44, 0);
    EXPECT_EQ(Written(marker), expected);

    // Back from an engine item, as the handler reads it.
    mText.InsertEmbeddedRef(marker, 0, false);
    const quire_memory_ref handle = ItemAt(0).GetHandle();
    const auto* record = static_cast<const quire_embed_record*>(quire_lock_memory(handle));
    OVEmbeddedOmittedScene read(record);
    // The marker must have taken all it needs while the record was locked, since it is used after
    // this.
    quire_unlock_memory(handle);
    EXPECT_EQ(read.GetType(), OVEmbeddedRef::kOmittedScene);
    EXPECT_EQ(Text(*read.GetQuireText()), "INT. HALL\rA door.");
    EXPECT_EQ(read.GetRect(), (OVGenericRect<int>{10, 20, 300, 200}));
    EXPECT_EQ(OVEmbeddedOmittedScene(handle).GetHandle(), handle);
}

} // namespace
