/*
 * Checks how voice preferences are held in memory and laid out in a stream. Writing turns the set
 * of element names into framed members with their flags off, followed by the narrator's frame;
 * reading goes the other way and adds to the names already held. Expected bytes are spelled in hex
 * and either compared with a memory object or loaded into one, so the layout itself is pinned as
 * well as the round trip. Damaged counts and lengths have to be reported as corrupted data.
 */
#include "OVVoicePrefs.h"

#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// A set of the one name ACTION with its flag off, as a plain stream frames
// it (the set's list inside the set's frame), then a narrator read by Alex.
const char* const kActionSet = "00000018 00000014 00000001 0000000C 00000006 414354494F4E 0000";
// The frame's length of 12 covers a name length of 0, an actor length of 4 and the four letters of
// Alex.
const char* const kAlexNarrator = "0000000C 00000000 00000004 416C6578";

OVCharacter NarratorReadBy(const std::string& actor)
{
    OVCharacter narrator;
    narrator.SetActor(actor);
    return narrator;
}

class OVVoicePrefsTest : public testing::Test
{
protected:
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

TEST_F(OVVoicePrefsTest, ANewScriptLeavesNothingOutAndHasNoNarrator)
{
    const OVVoicePrefs prefs;
    EXPECT_EQ(prefs.GetObjectID(), -1);
    EXPECT_TRUE(prefs.GetNarratorElements().empty());
    EXPECT_EQ(prefs.GetNarrator().GetName(), "");
    EXPECT_EQ(prefs.GetNarrator().GetActor(), "");
}

TEST_F(OVVoicePrefsTest, StoredAsASetOfFlagsOffThenTheNarrator)
{
    OVVoicePrefs prefs;
    prefs.SetNarratorElements({"ACTION"});
    prefs.SetNarrator(NarratorReadBy("Alex"));
    OVMemObject memory(0, 128);
    {
        // The inner block destroys the writer before the bytes are compared.
        OVOStream writer(memory);
        prefs.Write(writer);
    }
    EXPECT_EQ(BytesOf(memory), Hex(std::string(kActionSet) + kAlexNarrator));

    // A name that slipped in lower case is stored upper-cased.
    prefs.SetNarratorElements({"action"});
    OVMemObject lower(0, 128);
    {
        OVOStream writer(lower);
        prefs.Write(writer);
    }
    EXPECT_EQ(BytesOf(lower), BytesOf(memory));
}

TEST_F(OVVoicePrefsTest, ElementsAndNarratorComeBackThroughADataStream)
{
    OVVoicePrefs source;
    source.SetNarratorElements({"ACTION", "SCENE HEADING", "TRANSITION"});
    OVCharacter narrator = NarratorReadBy("Sam");
    narrator.SetObjectID(0x11223344);
    source.SetNarrator(narrator);
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        writer.WriteObject(source);
    }
    OVIDataStream reader(memory);
    ASSERT_TRUE(reader.HasSignature());
    // ReadObject has to start at the front of the stream, so the reader goes back there once the
    // signature has been checked.
    reader.Rewind();
    OVVoicePrefs read;
    reader.ReadObject(read);
    EXPECT_EQ(read.GetNarratorElements(), (Names{"ACTION", "SCENE HEADING", "TRANSITION"}));
    EXPECT_EQ(read.GetNarrator().GetActor(), "Sam");
    EXPECT_EQ(read.GetNarrator().GetName(), "");
}

TEST_F(OVVoicePrefsTest, ReadingAddsOnlyMembersWithTheFlagOffToTheNamesHeld)
{
    // ACTION with the flag off, GENERAL with it on.
    const Bytes bytes = Hex("00000029 00000025 00000002"
                            "0000000C 00000006 414354494F4E 0000"
                            "0000000D 00000007 47454E4552414C 0001" +
                            std::string(kAlexNarrator));
    // The lengths nest: ACTION takes 12 bytes and GENERAL 13, each behind a 4-byte length, so with
    // the 4-byte count the list has 16 + 17 + 4 = 37 (0x25), and the set's frame has 4 more, 41
    // (0x29).
    OVMemObject memory(0, 128);
    Load(memory, bytes);
    OVIStream reader(memory);
    OVVoicePrefs read;
    read.SetNarratorElements({"SHOT"});
    read.Read(reader);
    EXPECT_EQ(read.GetNarratorElements(), (Names{"ACTION", "SHOT"}));
    EXPECT_EQ(read.GetNarrator().GetActor(), "Alex");
}

TEST_F(OVVoicePrefsTest, DataThatEndsAfterTheSetKeepsTheNarrator)
{
    OVMemObject memory(0, 128);
    // The outer length of 0x1C, 28, is the set's 4-byte length plus its 24 bytes, so the object
    // ends where the narrator would begin.
    Load(memory, Hex(std::string("0000001C") + kActionSet));
    OVIStream reader(memory);
    OVVoicePrefs read;
    read.SetNarrator(NarratorReadBy("Kept"));
    reader.ReadObject(read);
    EXPECT_EQ(read.GetNarratorElements(), (Names{"ACTION"}));
    EXPECT_EQ(read.GetNarrator().GetActor(), "Kept");
}

TEST_F(OVVoicePrefsTest, BadCountsAndLengthsAreCorrupted)
{
    // In the second sample the 12-byte frame less its two 4-byte lengths leaves 4 bytes for the
    // actor, while the length asks for 9.
    const char* const damaged[] = {
        // A member count of 2^31-1.
        "00000008 00000004 7FFFFFFF",
        // The actor's length runs past the narrator's frame.
        "00000008 00000004 00000000  0000000C 00000000 00000009 416C6578",
    };
    OVMemObject memory(0, 128);
    for (const char* hex : damaged) {
        SCOPED_TRACE(hex);
        Load(memory, Hex(hex));
        OVIStream reader(memory);
        OVVoicePrefs read;
        ExpectCorrupted([&] { read.Read(reader); });
    }

    // A negative count is damaged data too.
    Load(memory, Hex(std::string("00000008 00000004 FFFFFFFF") + kAlexNarrator));
    OVIStream reader(memory);
    OVVoicePrefs read;
    ExpectCorrupted([&] { read.Read(reader); });
}

} // namespace
