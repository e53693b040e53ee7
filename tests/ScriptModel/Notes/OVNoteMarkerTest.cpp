/*
 * Checks the defaults, stored layout and menu title of a note kind, and the visitor that converts
 * its name and marker from one character set to another. Kinds are built by MakeMarker, written
 * through a stream into an OVMemObject and compared with a hex image, byte for byte. They are then
 * read back into another kind. The writer sits in an inner scope, so it is gone before the bytes
 * are examined, and the memory has to be set back to position 0 before a reader starts on it.
 */
#include "OVNoteMarker.h"
#include "OVNoteMarkerVisitor.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

OVNoteMarker MakeMarker(const std::string& name, char marker, int id, const OVColor& color)
{
    OVNoteMarker kind;
    kind.SetName(name);
    kind.SetMarker(marker);
    kind.SetID(id);
    kind.SetColor(color);
    return kind;
}

TEST(OVNoteMarkerTest, ANewKindHasNoMarkerIdOneAndBlack)
{
    const OVNoteMarker kind;
    EXPECT_EQ(kind.GetName(), "");
    EXPECT_EQ(kind.GetObjectID(), -1);
    EXPECT_EQ(kind.GetMarker(), '\0');
    EXPECT_EQ(kind.GetID(), 1);
    EXPECT_EQ(kind.GetColor(), kColorBlack);

    OVNoteMarker original = MakeMarker("Idea", '*', 3, kColorPink);
    // The copy must take over the object id as well as the kind's own name, marker, id and colour.
    original.SetObjectID(0x6E6F7465);
    const OVNoteMarker copy(original);
    EXPECT_EQ(copy.GetObjectID(), 0x6E6F7465);
    EXPECT_EQ(copy.GetName(), "Idea");
    EXPECT_EQ(copy.GetMarker(), '*');
    EXPECT_EQ(copy.GetID(), 3);
    EXPECT_EQ(copy.GetColor(), kColorPink);
}

TEST(OVNoteMarkerTest, StoredAsNameMarkerIdThenRedGreenBlue)
{
    OVNoteMarker kind = MakeMarker("Q", '?', 2, OVColor(65535, 51400, 0));
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        kind.Write(writer);
        EXPECT_EQ(writer.mKeys, (std::vector<std::string>{"Red", "Green", "Blue"}));
    }
    // The name is a four-byte length followed by its bytes; the marker, the id and the three
    // colour channels take four bytes each. Here '?' is 0x3F and 51400 is 0xC8C8.
    EXPECT_EQ(BytesOf(memory), Hex("00000001 51  0000003F  00000002  0000FFFF 0000C8C8 00000000"));

    // The target starts with other values in all four fields, so a field that the reader skipped
    // would show up as a stale one.
    OVNoteMarker read = MakeMarker("previous", '!', 9, kColorWhite);
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "Q");
    EXPECT_EQ(read.GetMarker(), '?');
    EXPECT_EQ(read.GetID(), 2);
    EXPECT_EQ(read.GetColor(), OVColor(65535, 51400, 0));
}

TEST(OVNoteMarkerTest, HighMarkerBytesAreStoredSignExtendedAndReadBack)
{
    struct Case
    {
        unsigned char mMarker;
        const char* mStored;
    };
    // A marker is widened to 32 bits as a signed character. 0xA5 counts as -91 and becomes
    // FFFFFFA5, while 0x7F has no high bit and is filled with zeros.
    const Case cases[] = {
        {0xA5, "FFFFFFA5"}, {0x80, "FFFFFF80"}, {0xFF, "FFFFFFFF"},
        {0x7F, "0000007F"}, {0x00, "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mStored);
        OVNoteMarker kind = MakeMarker("", static_cast<char>(c.mMarker), 7, kColorBlack);
        OVMemObject memory(0, 64);
        {
            OVOStream writer(memory);
            kind.Write(writer);
        }
        EXPECT_EQ(BytesOf(memory), Hex(std::string("00000000 ") + c.mStored +
                                       " 00000007 00000000 00000000 00000000"));
        OVNoteMarker read;
        memory.SetPosition(0);
        OVIStream reader(memory);
        read.Read(reader);
        // Plain char may be signed, and then 0xA5 would compare as -91, so the marker is made
        // unsigned first.
        EXPECT_EQ(static_cast<unsigned char>(read.GetMarker()), c.mMarker);
    }
}

TEST(OVNoteMarkerTest, OnlyTheLowByteOfAStoredMarkerCounts)
{
    // A marker stored unsigned, or with stray high bits, reads as the same
    // character.
    OVMemObject memory(0, 64);
    // An empty name, the marker 0x1A5 and the id 4. The data ends there, which is why the reader
    // is told to hide the three colour keys. Of 0x1A5 the low byte 0xA5 is kept.
    Load(memory, Hex("00000000 000001A5 00000004"));
    KeyHidingIStream reader(memory, {"Red", "Green", "Blue"});
    OVNoteMarker read = MakeMarker("x", '!', 1, kColorRed);
    read.Read(reader);
    EXPECT_EQ(static_cast<unsigned char>(read.GetMarker()), 0xA5);
    EXPECT_EQ(read.GetID(), 4);
}

TEST(OVNoteMarkerTest, MissingOrUnknownColourKeysReadBlack)
{
    OVMemObject memory(0, 64);
    Load(memory, Hex("00000002 4E42 00000021 00000005"));
    KeyHidingIStream reader(memory, {"Red", "Green", "Blue"});
    // Starting from yellow shows that absent colour keys set the colour to black rather than leave
    // the old one.
    OVNoteMarker read = MakeMarker("previous", '?', 1, kColorYellow);
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "NB");
    EXPECT_EQ(read.GetMarker(), '!');
    EXPECT_EQ(read.GetID(), 5);
    EXPECT_EQ(read.GetColor(), kColorBlack);
}

TEST(OVNoteMarkerTest, MenuTitleShowsTheMarkerInBrackets)
{
    struct Case
    {
        char mMarker;
        const char* mName;
        const char* mTitle;
    };
    // A kind without a marker gives empty brackets. A zero byte written between them would make
    // the title longer than the expected text.
    const Case cases[] = {
        {'!', "Name", "[!] - Name"},
        {'\0', "Name", "[] - Name"},
        {'*', "", "[*] - "},
        {'\xA5', "Bullet", "[\xA5] - Bullet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTitle);
        EXPECT_EQ(MakeMarker(c.mName, c.mMarker, 1, kColorBlack).GetMenuTitle(), c.mTitle);
    }
}

TEST(OVNoteMarkerVisitorTest, ConvertsNameAndMarker)
{
    // 0xE9 is e acute in Latin-1 and 0x8E is the same letter in Mac OS Roman. The id and the
    // colour have to come through the conversion unchanged.
    OVNoteMarker kind = MakeMarker("R\xE9sum\xE9", '\xE9', 4, kColorBlue);
    OVNoteMarkerVisitor visitor;
    visitor.Visit(&kind);
    EXPECT_EQ(kind.GetName(), "R\x8Esum\x8E");
    EXPECT_EQ(static_cast<unsigned char>(kind.GetMarker()), 0x8E);
    EXPECT_EQ(kind.GetID(), 4);
    EXPECT_EQ(kind.GetColor(), kColorBlue);

    // A marker without a counterpart takes the replacement character.
    OVNoteMarker unmapped = MakeMarker("x", '\x80', 1, kColorBlack);
    visitor.Visit(&unmapped);
    EXPECT_EQ(static_cast<unsigned char>(unmapped.GetMarker()), 0xC9);
}

TEST(OVNoteMarkerVisitorTest, AsciiKindsNullAndOtherNameObjectsAreSafe)
{
    OVNoteMarkerVisitor visitor;
    OVNoteMarker ascii = MakeMarker("Question", '?', 2, kColorRed);
    visitor.Visit(&ascii);
    EXPECT_EQ(ascii.GetName(), "Question");
    EXPECT_EQ(ascii.GetMarker(), '?');

    // Zero means no marker, so it has to stay zero. If it were converted like a character, the
    // menu title could show something in the brackets.
    OVNoteMarker none = MakeMarker("Plain", '\0', 1, kColorBlack);
    visitor.Visit(&none);
    EXPECT_EQ(none.GetMarker(), '\0');
    EXPECT_EQ(none.GetMenuTitle(), "[] - Plain");

    visitor.Visit(nullptr);
    // An object that has a name but is no note kind still gets its name converted.
    OVNameObject name("Caf\xE9");
    visitor.Visit(&name);
    EXPECT_EQ(name.GetName(), "Caf\x8E");
}

} // namespace
