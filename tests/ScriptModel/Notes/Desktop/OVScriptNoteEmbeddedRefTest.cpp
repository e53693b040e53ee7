/*
 * Tests the anchor that marks a script note in the text: its stored bytes, its way through an
 * engine item and back, and the drawing of its marker. An anchor has its own text, but when the
 * note manager holds a note with the anchor's id, that note's body is written in its place.
 */
#include "OVScriptNoteEmbeddedRef.h"

#include "DualDialogueTestSupport.h"
#include "StFakeGraphicsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OVScriptNoteEmbeddedRefTest : public DualDialogueTest
{
protected:
    // The anchor with the given own text, as its stored form would be.
    static Bytes Stored(const Bytes& text, const std::string& rest)
    {
        const Bytes tail = Hex(rest);
        // The frame counts the type and a zero long as 8 bytes, then the text with its own
        // framing, the remaining fields and a 44-byte reserve.
        const auto length = static_cast<std::uint32_t>(8 + text.size() + tail.size() + 44);
        Bytes bytes = Hex("FFFFFFFF FFFFFFFF");
        // The length goes in high byte first, as the stream writes its longs.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(length >> shift));
        const Bytes type = Hex("00000001 00000000");
        bytes.insert(bytes.end(), type.begin(), type.end());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        bytes.insert(bytes.end(), 44, 0);
        return bytes;
    }
};

TEST_F(OVScriptNoteEmbeddedRefTest, StoredWithItsTextFlagKindRectAndNote)
{
    OVScriptNoteEmbeddedRef anchor(3, -2, &mText);
    EXPECT_EQ(anchor.GetType(), OVEmbeddedRef::kScriptNoteAnchor);
    EXPECT_EQ(anchor.GetNoteId(), -1);
    SetText(*anchor.GetQuireText(), "Old note.");
    // Given as left, top, width and height but stored as edges: 1 + 13 gives right 14, or 0E, and
    // 2 + 11 gives bottom 13, or 0D.
    anchor.SetRect({1, 2, 13, 11});
    anchor.SetNoteId(9);
    // Flag, kind, left, top, right, bottom, note id.
    const std::string rest = "FFFFFFFE 00000003 00000001 00000002 0000000E 0000000D 00000009";
    // The manager has no note 9 yet, so the anchor's own text is written.
    EXPECT_EQ(Written(anchor), Stored(Written(*anchor.GetQuireText()), rest));

    // A managed note with the anchor's id lends its body.
    auto note = std::make_shared<OVScriptNote>(9);
    SetText(*note->GetText(), "Managed body.");
    mText.GetScriptNoteMgr()->SetNoteMap({{9, note}});
    EXPECT_EQ(Written(anchor), Stored(Written(*note->GetText()), rest));

    mText.InsertEmbeddedRef(anchor, 0, false);
    // Read back from the inserted engine item, the text is the managed body, not the anchor's "Old
    // note.".
    OVScriptNoteEmbeddedRef read(ItemAt(0).GetHandle(), &mText);
    EXPECT_EQ(Text(*read.GetQuireText()), "Managed body.");
    EXPECT_EQ(read.GetFlag(), -2);
    EXPECT_EQ(read.GetNoteMarkerId(), 3);
    EXPECT_EQ(read.GetRect(), (OVGenericRect<int>{1, 2, 13, 11}));
    EXPECT_EQ(read.GetNoteId(), 9);
}

TEST_F(OVScriptNoteEmbeddedRefTest, TheMarkerIsAFramedDigitInTheNotesColour)
{
    OVScriptNoteEmbeddedRef anchor(0, 0, &mText);
    OVGraphics none;
    EXPECT_EQ(anchor.GetSize(none), OVGenericDimension<int>(13, 11));
    EXPECT_EQ(anchor.GetDescent(none), 2);

    OVFakeGraphicsLog log;
    OVGraphics graphics(new OVFakeGraphicsImp(log));
    anchor.Draw(graphics, {10, 20, 13, 11});
    // The calls are compared in order. The outer frame fills the 13 by 11 rectangle; the two lines
    // run down the right side at x 21 and back along the bottom at y 30.
    EXPECT_EQ(log.mCalls,
              (std::vector<std::string>{"DrawRect 10 20 13 11", "DrawTextInRect 1 12 21 8 8 1",
                                        "DrawLine 21 21 21 30", "DrawLine 21 30 12 30",
                                        "DrawRect 11 20 10 10"}));
}

} // namespace
