/*
 * Tests a single script note apart from any manager: its initial values, which setters touch its
 * modification time, its binary form, and what copying or a damaged stream does to it. A helper
 * builds a fully filled note whose values reappear in the expected bytes, so changing one means
 * changing the other. The body is a separate shared object, and several tests check its identity
 * as well as its text.
 */
#include "OVScriptNote.h"

#include "OVDocumentRangeSpec.h"
#include "ProductionStreamSupport.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class OVScriptNoteTest : public QuireTextTest
{
protected:
    static OVScriptNote MakeNote()
    {
        OVScriptNote note(12);
        // The body is a local, so the note has to take over its text and cannot rely on this
        // object after the helper returns.
        OVQuireText body(nullptr, nullptr);
        SetText(body, "Call the actor.\rTwice.");
        note.SetText(body);
        note.SetColor(kColorOrange);
        note.SetType("Casting");
        note.SetName("Who");
        note.SetNoteMarkerId(3);
        // Negative on purpose: the flag is stored as a signed 32-bit value, and -2 appears as
        // FFFFFFFE at the end of the image.
        note.SetFlag(-2);
        note.SetIndex(4);
        note.SetPageLabel("7A");
        note.SetSceneNumber("12");
        return note;
    }
};

TEST_F(OVScriptNoteTest, ANewNoteHasNoIdNoAnchorNoTimesAndAnEmptyBody)
{
    const OVScriptNote note;
    EXPECT_EQ(note.GetId(), -1);
    EXPECT_EQ(note.GetIndex(), -1);
    EXPECT_FALSE(note.IsAnchored());
    EXPECT_EQ(note.GetDateTime(), OVScriptNote::kNotADateTime);
    EXPECT_EQ(note.GetDateModified(), OVScriptNote::kNotADateTime);
    EXPECT_EQ(note.GetColor(), kColorBlack);
    EXPECT_EQ(note.GetType(), "");
    EXPECT_EQ(note.GetName(), "");
    EXPECT_EQ(note.GetNoteMarkerId(), 0);
    EXPECT_EQ(note.GetFlag(), 0);
    ASSERT_NE(note.GetText(), nullptr);
    EXPECT_EQ(Text(*note.GetText()), "");
}

TEST_F(OVScriptNoteTest, OnlyTheNotesOwnChangesMoveTheModificationTime)
{
    OVScriptNote note;
    note.SetId(3);
    note.SetIndex(1);
    note.SetPageLabel("1");
    note.SetSceneNumber("1");
    note.SetDateTime(5);
    note.SetNoteMarkerId(2);
    note.SetFlag(1);
    EXPECT_EQ(note.GetDateModified(), OVScriptNote::kNotADateTime);

    const std::function<void(OVScriptNote&)> changes[] = {
        [](OVScriptNote& n) { n.SetType("T"); },
        [](OVScriptNote& n) { n.SetColor(kColorRed); },
        [](OVScriptNote& n) { n.SetName("Title"); },
        [](OVScriptNote& n) { n.SetText(OVQuireText(nullptr, nullptr)); },
    };
    // A fresh note for each change, so every one of them has to move the time by itself; the
    // result must lie between the clock readings before and after.
    for (const auto& change : changes) {
        OVScriptNote changed;
        const std::int64_t before = OVScriptNote::GetCurrentTime();
        change(changed);
        EXPECT_GE(changed.GetDateModified(), before);
        EXPECT_LE(changed.GetDateModified(), OVScriptNote::GetCurrentTime());
        EXPECT_EQ(changed.GetDateTime(), OVScriptNote::kNotADateTime);
    }
}

TEST_F(OVScriptNoteTest, StoredAsTypeNameBodyColourTypeTitleMarkerAndFlag)
{
    OVScriptNote note = MakeNote();
    const Bytes image = BinaryImage(note);
    // The type name first, then the body's frame.
    const Bytes name = Hex("0000000C 4F565363726970744E6F7465");
    // Guards the indexing below: 16 bytes of type name and 4 of body length must be there before
    // bytes 16 to 19 are read.
    ASSERT_GT(image.size(), name.size() + 4);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 16), name);
    // The length is big-endian and the body follows at byte 20, so the remaining fields start at
    // 20 plus that length.
    const std::size_t bodyLength = (std::size_t{image[16]} << 24) | (std::size_t{image[17]} << 16) |
                                   (std::size_t{image[18]} << 8) | image[19];
    const Bytes tail(image.begin() + 20 + static_cast<std::ptrdiff_t>(bodyLength), image.end());
    // Three four-byte colour parts, then the type and the title, each behind its length (7 for
    // "Casting", 3 for "Who"), then marker 3 and flag -2.
    EXPECT_EQ(tail, Hex("0000FFFF 0000C8C8 00000000  00000007 43617374696E67  00000003 57686F"
                        "00000003 FFFFFFFE"));

    OVScriptNote read;
    const std::shared_ptr<OVQuireText> body = read.GetText();
    ReadBinary(read, image);
    // Reading fills the existing body object instead of replacing it, so anyone already holding
    // that pointer sees the loaded text.
    EXPECT_EQ(read.GetText(), body);
    EXPECT_EQ(Text(*read.GetText()), "Call the actor.\rTwice.");
    EXPECT_EQ(read.GetColor(), kColorOrange);
    EXPECT_EQ(read.GetType(), "Casting");
    EXPECT_EQ(read.GetName(), "Who");
    EXPECT_EQ(read.GetNoteMarkerId(), 3);
    EXPECT_EQ(read.GetFlag(), -2);
    // Neither the id nor the anchor data nor the times are stored.
    EXPECT_EQ(read.GetId(), -1);
    EXPECT_EQ(read.GetIndex(), -1);
    EXPECT_EQ(read.GetPageLabel(), "");
    EXPECT_EQ(read.GetDateTime(), OVScriptNote::kNotADateTime);
    EXPECT_EQ(read.GetDateModified(), OVScriptNote::kNotADateTime);
}

TEST_F(OVScriptNoteTest, ACopySharesTheBody)
{
    const OVScriptNote note = MakeNote();
    const OVScriptNote copy(note);
    // Same pointer, so an edit of the body through one note shows in the other, unlike a note
    // inserted by the manager, which gets its own body.
    EXPECT_EQ(copy.GetText(), note.GetText());
    EXPECT_EQ(copy.GetId(), 12);
    EXPECT_EQ(copy.GetPageLabel(), "7A");
    EXPECT_EQ(copy.GetDateModified(), note.GetDateModified());
}

TEST_F(OVScriptNoteTest, DataThatEndsEarlyKeepsTheBodyAndABadLengthIsRefused)
{
    OVScriptNote read;
    SetText(*read.GetText(), "Kept.");
    read.SetType("Old");
    // The data stops right after the type name, before the body length; what the note held before
    // must survive.
    ReadBinary(read, Hex("0000000C 4F565363726970744E6F7465"));
    EXPECT_EQ(Text(*read.GetText()), "Kept.");
    EXPECT_EQ(read.GetType(), "Old");

    OVScriptNote refused;
    // The length claims 2147483647 bytes where only one follows, so reading must report corruption
    // rather than treat it as data that ended early.
    ExpectCorrupted(
        [&] { ReadBinary(refused, Hex("0000000C 4F565363726970744E6F7465 7FFFFFFF 00")); });
}

} // namespace
