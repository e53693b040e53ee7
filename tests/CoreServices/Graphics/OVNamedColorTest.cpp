/*
 * Tests a colour with a name: its empty state, its comparison and its stored form. The streaming
 * tests write to a memory object, rewind it and read into an object that already holds other
 * values, so that a field left unread would show. Support streams record the keys used or hide
 * some of them, to check how missing data is read.
 */
#include "OVNamedColor.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(OVNamedColorTest, NewOneHasNoNameAndNoColour)
{
    const OVNamedColor color;
    EXPECT_EQ(color.GetName(), "");
    // Every component is -1, which keeps "no colour" distinct from black; the last comparison case
    // below relies on that.
    EXPECT_EQ(color.GetColor(), OVColor(-1, -1, -1));
    EXPECT_EQ(color.GetObjectID(), -1);
}

TEST(OVNamedColorTest, EqualityNeedsTheSameNameBytesAndComponents)
{
    struct Case
    {
        OVNamedColor a;
        OVNamedColor b;
        bool equal;
    };
    const Case cases[] = {
        {{kColorRed, "Red"}, {kColorRed, "Red"}, true},
        // Names elsewhere compare without case; colour names do not.
        {{kColorRed, "Red"}, {kColorRed, "red"}, false},
        {{kColorRed, "Red"}, {kColorRed, "Red "}, false},
        {{OVColor(1, 2, 3), "C"}, {OVColor(1, 2, 4), "C"}, false},
        {{OVColor(1, 2, 3), "C"}, {OVColor(1, 9, 3), "C"}, false},
        {{OVColor(1, 2, 3), "C"}, {OVColor(9, 2, 3), "C"}, false},
        {{}, {}, true},
        {{}, {kColorBlack, ""}, false},
    };
    // Both operators are checked for each pair, so they cannot drift apart.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetName() << " / " << c.b.GetName();
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.GetName() << " / " << c.b.GetName();
    }
}

TEST(OVNamedColorTest, BothNameFormsAndTheSettersGiveTheSameColour)
{
    const std::string name = "Granite";
    OVNamedColor set;
    set.SetName("Granite");
    set.SetColor(kColorGranite);
    EXPECT_EQ(OVNamedColor(kColorGranite, name), set);
    EXPECT_EQ(OVNamedColor(kColorGranite, "Granite"), set);
    // The cast selects the overload for C strings; a null pointer there gives an empty name.
    EXPECT_EQ(OVNamedColor(kColorGranite, static_cast<const char*>(nullptr)).GetName(), "");
}

TEST(OVNamedColorTest, StoredAsNameThenRedGreenBlue)
{
    OVNamedColor color(OVColor(65535, 51400, 0), "Or");
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        color.Write(writer);
        // The name is written without a key, so the three components are the only keyed fields.
        EXPECT_EQ(writer.mKeys, (std::vector<std::string>{"Red", "Green", "Blue"}));
    }
    // The name is a four-byte length of 2 and the bytes of "Or". Then come three four-byte
    // components, high byte first: 65535 is FFFF and 51400 is C8C8.
    EXPECT_EQ(BytesOf(memory), Hex("00000002 4F72  0000FFFF 0000C8C8 00000000"));

    OVNamedColor read(kColorBlue, "previous");
    // Writing left the position behind the data, so it must go back to the start before reading.
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read, color);
}

TEST(OVNamedColorTest, NoColourSurvivesTheRoundTrip)
{
    OVNamedColor color(kNoColor, "Caf\x8E");
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        color.Write(writer);
    }
    OVNamedColor read(kColorRed, "Red");
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "Caf\x8E");
    // The components of -1 must come back with their sign, or the colour would no longer equal a
    // new object's.
    EXPECT_EQ(read.GetColor(), OVColor(-1, -1, -1));
}

TEST(OVNamedColorTest, MissingComponentKeysReadAsZero)
{
    OVMemObject memory(0, 256);
    // A name of length 1, "A", followed by 7 for red. With the other two keys hidden, green and
    // blue become 0 and do not keep the values of the earlier white.
    Load(memory, Hex("00000001 41  00000007"));
    KeyHidingIStream reader(memory, {"Green", "Blue"});
    OVNamedColor read(kColorWhite, "previous");
    read.Read(reader);
    EXPECT_EQ(read.GetName(), "A");
    EXPECT_EQ(read.GetColor(), OVColor(7, 0, 0));
}

} // namespace
