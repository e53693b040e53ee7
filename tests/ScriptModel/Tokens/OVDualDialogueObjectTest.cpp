/*
 * Checks the stored form of a dual dialogue position, alone and in a list. A block is written to
 * memory, its bytes are compared with a literal, and the memory is rewound and read into an object
 * that already holds something else, which shows that reading replaces the old value.
 */
#include "OVDualDialogueObject.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVStreamObjectVector.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

OVDualDialogueObject At(int offset)
{
    OVDualDialogueObject block;
    block.SetPosition(offset);
    return block;
}

std::vector<int> PositionsOf(const std::vector<OVDualDialogueObject>& blocks)
{
    std::vector<int> positions;
    for (const OVDualDialogueObject& block : blocks)
        positions.push_back(block.GetPosition());
    return positions;
}

TEST(OVDualDialogueObjectTest, StoredAsOneInt32)
{
    OVDualDialogueObject block = At(0x12345);
    EXPECT_EQ(block.GetObjectID(), -1);
    OVMemObject memory(0, 16);
    {
        OVOStream writer(memory);
        block.Write(writer);
    }
    // The high byte comes first: 0x12345 is stored as 00 01 23 45, with no name or frame around
    // it.
    EXPECT_EQ(BytesOf(memory), Hex("00012345"));

    OVDualDialogueObject read = At(7);
    memory.SetPosition(0);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read.GetPosition(), 0x12345);
}

TEST(OVDualDialogueObjectTest, AListOfPositionsComesBackInOrder)
{
    // The positions are deliberately unsorted and include zero and the largest int; 812 is 0x32C
    // in the expected bytes.
    std::vector<OVDualDialogueObject> blocks = {At(812), At(10), At(0), At(2147483647)};
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        OVStreamObjectVector<OVDualDialogueObject>(&blocks).Write(writer);
    }
    // The count, then each position in its length frame.
    EXPECT_EQ(BytesOf(memory), Hex("00000004"
                                   "00000004 0000032C  00000004 0000000A"
                                   "00000004 00000000  00000004 7FFFFFFF"));

    // The old entry must vanish: reading replaces the list and does not append to it.
    std::vector<OVDualDialogueObject> read = {At(99)};
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVStreamObjectVector<OVDualDialogueObject>(&read).Read(reader);
    EXPECT_EQ(PositionsOf(read), (std::vector<int>{812, 10, 0, 2147483647}));

    std::vector<OVDualDialogueObject> none;
    OVMemObject empty(0, 16);
    {
        OVOStream writer(empty);
        OVStreamObjectVector<OVDualDialogueObject>(&none).Write(writer);
    }
    // A stored count of zero must still empty a filled list.
    std::vector<OVDualDialogueObject> cleared = {At(5)};
    empty.SetPosition(0);
    OVIStream emptyReader(empty);
    OVStreamObjectVector<OVDualDialogueObject>(&cleared).Read(emptyReader);
    EXPECT_TRUE(cleared.empty());
}

} // namespace
