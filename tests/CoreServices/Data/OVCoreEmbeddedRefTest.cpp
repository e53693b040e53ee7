/*
 * Streams embedded references out and back, checking the exact bytes, the keys and what a reader
 * keeps when a key is absent. The kind passed to the constructor is stored as readable text, and
 * the data follows it.
 */
#include "OVCoreEmbeddedRef.h"
#include "OVCoreStringEmbeddedRef.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

TEST(OVCoreEmbeddedRefTest, StringReferenceWithEmptyDataRoundTrips)
{
    OVCoreStringEmbeddedRef reference("", kCoreDateEmbed);
    OVMemObject memory(0, 256);
    {
        KeyRecordingOStream writer(memory);
        writer.WriteObject(reference);
        EXPECT_EQ(writer.mKeys, (std::vector<std::string>{"Type", "Data"}));
    }
    // The frame length 0x17 is 23: four bytes of length and the 15 characters of the kind, then
    // four bytes of zero length for the empty data.
    EXPECT_EQ(BytesOf(memory), Hex("00000017 0000000F 436F726520446174652045 6D626564 00000000"));

    // Starts with other values in both fields, so that even the empty data has to be read to pass.
    OVCoreStringEmbeddedRef read("stale", kCoreNoEmbed);
    OVIStream reader(memory);
    reader.ReadObject(read);
    EXPECT_EQ(read.GetType(), "Core Date Embed");
    EXPECT_EQ(read.GetData(), "");
}

TEST(OVCoreEmbeddedRefTest, KindAndDataUnderTheirKeys)
{
    OVCoreStringEmbeddedRef reference("p. 3", kCorePageEmbed);
    reference.SetData("page 4");
    EXPECT_EQ(reference.GetData(), "page 4");
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        writer.WriteObject(reference);
    }
    // A reader that finds no "Data" keeps its own text.
    KeyHidingIStream reader(memory, {"Data"});
    OVCoreStringEmbeddedRef read("mine", kCoreNoEmbed);
    reader.ReadObject(read);
    EXPECT_EQ(read.GetType(), "Core Page Embed");
    EXPECT_EQ(read.GetData(), "mine");

    OVCoreEmbeddedRef plain(kCorePictureEmbed);
    OVMemObject image(0, 256);
    {
        OVOStream writer(image);
        // Write and Read are called directly here, so no frame length surrounds the data; the two
        // calls have to match.
        plain.Write(writer);
    }
    OVCoreEmbeddedRef readPlain(kCoreStringEmbed);
    OVIStream plainReader(image);
    readPlain.Read(plainReader);
    EXPECT_EQ(readPlain.GetType(), "Core Picture Embed");
}
