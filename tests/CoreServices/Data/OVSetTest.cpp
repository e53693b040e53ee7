/*
 * Exercises a set of names that each carry an on/off flag. Names are turned into capitals on the
 * way in and on lookup, so any spelling finds the same member, and members stay in the order they
 * were added. The streaming tests check the bytes, the keys and the result of a missing key, using
 * the layout of kTwoMembers below.
 */
#include "OVSet.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVTestApp.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using Members = std::vector<std::pair<std::string, bool>>;

// Flattens the members to plain pairs so that names, flags and order are compared in one go.
Members MembersOf(const OVSet& set)
{
    Members members;
    for (const OVSetMember& member : set.GetMembers())
        members.emplace_back(member.mName, member.mFlag);
    return members;
}

// The set {"A" off, "B" on} as a framed object of a plain stream: the list
// object, its count, then each member framed as name and flag.
const char* const kTwoMembers = "0000001E 0000001A 00000002"
                                "00000007 00000001 41 0000"
                                "00000007 00000001 42 0001";

} // namespace

TEST(OVSetTest, NamesAreKeptInCapitalsInTheOrderFirstAdded)
{
    OVSet set;
    set.AddName("Scene Heading");
    set.AddName("action");
    // Only the case differs from the first name, so no third member appears and the first keeps
    // its place.
    set.AddName("SCENE HEADING");
    EXPECT_EQ(MembersOf(set), (Members{{"SCENE HEADING", true}, {"ACTION", true}}));
    EXPECT_TRUE(set.Contains("Action"));
    EXPECT_TRUE(set.IsOn("sCeNe heading"));
}

TEST(OVSetTest, FlagQueriesAndChanges)
{
    OVSet set;
    // Contains and IsOn answer false for an unknown name without adding it, unlike GetFlag below.
    EXPECT_FALSE(set.Contains("Dialogue"));
    EXPECT_FALSE(set.IsOn("Dialogue"));
    EXPECT_TRUE(set.GetMembers().empty());
    // Asking for the flag of a new name adds it, on.
    EXPECT_TRUE(set.GetFlag("Dialogue"));
    EXPECT_TRUE(set.Contains("DIALOGUE"));

    // Turning off an unknown name adds it as off. A known one is changed where it stands, so
    // DIALOGUE stays ahead of SHOT.
    set.TurnOff("Shot");
    set.TurnOff("dialogue");
    EXPECT_EQ(MembersOf(set), (Members{{"DIALOGUE", false}, {"SHOT", false}}));
    EXPECT_FALSE(set.GetFlag("shot"));
    EXPECT_FALSE(set.IsOn("Shot"));
    set.TurnOn("Shot");
    set.SetFlag("Transition", false);
    EXPECT_EQ(MembersOf(set),
              (Members{{"DIALOGUE", false}, {"SHOT", true}, {"TRANSITION", false}}));
}

TEST(OVSetTest, AccentedNamesTakeTheirMacRomanCapitals)
{
    OVSet set;
    // Mac OS Roman e-acute 0x8E pairs with 0x83, i-diaeresis 0x95 with 0xEC.
    set.AddName("caf\x8E");
    set.AddName("na\x95ve");
    EXPECT_EQ(MembersOf(set), (Members{{"CAF\x83", true}, {"NA\xECVE", true}}));
    EXPECT_TRUE(set.Contains("CAF\x83"));
    EXPECT_TRUE(set.Contains("Caf\x8E"));
    // Only case is folded: the accented letter does not match the bare one.
    EXPECT_FALSE(set.Contains("CAFE"));
}

TEST(OVSetTest, StreamsAsAListOfMembers)
{
    OVSet set;
    set.TurnOff("a");
    set.TurnOn("b");
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        writer.WriteObject(set);
        EXPECT_EQ(writer.mKeys, (std::vector<std::string>{"VectorSize", "Object_1", "Object_2"}));
    }
    // Each member takes 4 + 7 bytes, the 7 being a name length, one character and a two-byte flag.
    // With the four-byte count the list has 4 + 2 * 11 = 26 bytes (0x1A), and its own length makes
    // that 30 (0x1E).
    EXPECT_EQ(BytesOf(memory), Hex(kTwoMembers));

    OVSet read;
    // Reading replaces the contents, so this name must be gone afterwards.
    read.AddName("old");
    OVIStream reader(memory);
    reader.ReadObject(read);
    EXPECT_EQ(MembersOf(read), (Members{{"A", false}, {"B", true}}));
}

TEST(OVSetTest, RoundTripsInADataStream)
{
    auto app = std::make_unique<OVTestApp>();
    OVSet set;
    set.TurnOn("General");
    set.TurnOff("Action");
    set.TurnOn("Cast List");
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        writer.WriteObject(set);
    }
    OVSet read;
    OVIDataStream reader(memory);
    reader.ReadObject(read);
    EXPECT_EQ(MembersOf(read), MembersOf(set));
}

TEST(OVSetTest, AMemberWithoutItsKeyComesBackEmptyAndOn)
{
    OVMemObject memory(0, 256);
    Load(memory, Hex(kTwoMembers));
    // The plain stream has no keys in its bytes, so hiding one leaves that member's data unread.
    // The count of 2 still holds: the first member keeps its initial state, and the second reads
    // the bytes of "A".
    KeyHidingIStream reader(memory, {"Object_1"});
    OVSet read;
    reader.ReadObject(read);
    // The stored first member is then taken as the second.
    EXPECT_EQ(MembersOf(read), (Members{{"", true}, {"A", false}}));
}
