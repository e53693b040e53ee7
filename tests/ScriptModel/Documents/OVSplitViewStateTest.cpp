/*
 * Pins down the stored form of a split view's layout: what the constructors fill in, which
 * combinations count as valid, and which bytes pass between Write and Read. Written and ReadFrom
 * carry a state through a memory object, so cases can compare or supply raw bytes as hex. The two
 * directions differ: Write refuses an invalid layout, while Read takes what it finds. Whoever
 * restores a stored layout therefore has to ask IsValid afterwards.
 */
#include "OVSplitViewState.h"

#include "OVAssert.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

namespace {

Bytes Written(OVSplitViewState& state)
{
    OVMemObject memory(0, 64);
    {
        // The writer is gone before the bytes are taken, so nothing can still be waiting in it.
        OVOStream stream(memory);
        state.Write(stream);
    }
    return BytesOf(memory);
}

OVSplitViewState ReadFrom(const Bytes& bytes)
{
    OVMemObject memory(0, 64);
    Load(memory, bytes);
    OVIStream stream(memory);
    OVSplitViewState state;
    state.Read(stream);
    return state;
}

TEST(OVSplitViewStateTest, TheConstructorsSignOnlyALayoutBuiltFromValues)
{
    const OVSplitViewState none;
    EXPECT_EQ(none.mSignature, 0);
    EXPECT_EQ(none.mVersion, 0);
    EXPECT_EQ(none.mFirstType, 0);
    EXPECT_EQ(none.GetObjectID(), -1);
    EXPECT_FALSE(none.mPanelLock);

    // The arguments run divider, orientation, first type, second type, active pane, first mode,
    // second mode, which is the key to the table in the next case.
    const OVSplitViewState built(120, 2, 1, 3, 2, 4, 5);
    EXPECT_EQ(built.mSignature, 0x53706C74);
    EXPECT_EQ(built.mVersion, 1);
    EXPECT_EQ(built.mDividerPosition, 120);
    EXPECT_EQ(built.mOrientation, 2);
    EXPECT_EQ(built.mFirstType, 1);
    EXPECT_EQ(built.mSecondType, 3);
    EXPECT_EQ(built.mActivePane, 2);
    EXPECT_EQ(built.mFirstMode, 4);
    EXPECT_EQ(built.mSecondMode, 5);
}

TEST(OVSplitViewStateTest, IsValidTakesOnlyConsistentLayouts)
{
    struct Case
    {
        OVSplitViewState mState;
        bool mValid;
    };
    // Divider, orientation and second type have to agree: 200, 1 and 5 make two panes, and all
    // three at 0 make one. Types 1 and 5 pass while 6 and -1 fail, and pane 2 may be active only
    // if there is a second pane.
    const Case cases[] = {
        {OVSplitViewState(0, 0, 1, 0, 0, 0, 0), true},     // one pane
        {OVSplitViewState(0, 0, 5, 0, 1, 0, 0), true},     // one pane, active
        {OVSplitViewState(200, 1, 1, 5, 2, 0, 0), true},   // two panes
        {OVSplitViewState(), false},                       // nothing given
        {OVSplitViewState(0, 0, 6, 0, 0, 0, 0), false},    // unknown first type
        {OVSplitViewState(0, 0, 1, 0, 2, 0, 0), false},    // second pane active, none there
        {OVSplitViewState(0, 1, 1, 0, 0, 0, 0), false},    // split without a second pane
        {OVSplitViewState(0, 2, 1, 1, 1, 0, 0), false},    // second pane without a divider
        {OVSplitViewState(200, 0, 1, 1, 1, 0, 0), false},  // second pane without orientation
        {OVSplitViewState(200, 3, 1, 1, 1, 0, 0), false},  // unknown orientation
        {OVSplitViewState(200, 1, 1, 6, 1, 0, 0), false},  // unknown second type
        {OVSplitViewState(200, 1, 1, 1, 3, 0, 0), false},  // unknown active pane
        {OVSplitViewState(-5, 0, 1, 0, 0, 0, 0), false},   // negative divider
        {OVSplitViewState(0, 0, -1, 0, 0, 0, 0), false},   // negative type
        {OVSplitViewState(200, 1, 1, -1, 1, 0, 0), false}, // negative second type
        {OVSplitViewState(0, 0, 1, 0, -1, 0, 0), false},   // negative active pane
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.mState.IsValid(), c.mValid)
            << c.mState.mDividerPosition << " " << c.mState.mOrientation << " "
            << c.mState.mFirstType << " " << c.mState.mSecondType << " " << c.mState.mActivePane;
}

TEST(OVSplitViewStateTest, WritesTheFieldsWithOrientationAndActivePanePacked)
{
    OVSplitViewState state(300, 2, 1, 3, 2, 7, -1);
    // Numbers are stored high byte first. The divider 300 is 012c, and 0022 packs the active pane
    // times 16 plus the orientation, 2 * 16 + 2. Types take two bytes and modes four, so the mode
    // -1 fills ffffffff.
    EXPECT_EQ(Written(state), Hex("53706c74 00000001 012c 0022 0001 0003 00000007 ffffffff"));

    const OVSplitViewState read = ReadFrom(Written(state));
    EXPECT_EQ(read.mSignature, state.mSignature);
    EXPECT_EQ(read.mVersion, 1);
    EXPECT_EQ(read.mDividerPosition, 300);
    EXPECT_EQ(read.mOrientation, 2);
    EXPECT_EQ(read.mActivePane, 2);
    EXPECT_EQ(read.mFirstType, 1);
    EXPECT_EQ(read.mSecondType, 3);
    EXPECT_EQ(read.mFirstMode, 7);
    EXPECT_EQ(read.mSecondMode, -1);
}

TEST(OVSplitViewStateTest, WritingAnInvalidLayoutIsAnInternalErrorAndWritesNothing)
{
    OVSplitViewState none;
    OVMemObject memory(0, 64);
    OVOStream stream(memory);
    EXPECT_THROW(none.Write(stream), OVAssert);
    // The check comes before the first field goes out; made any later, it would leave part of a
    // record behind.
    EXPECT_EQ(memory.GetLength(), 0);
}

TEST(OVSplitViewStateTest, ReadingUpgradesTheOlderPanelTypeAndChecksNothing)
{
    // Both panes of the older type 4; no signature, an unknown orientation.
    const OVSplitViewState read =
        ReadFrom(Hex("00000000 00000000 0064 0017 0004 0004 00000001 00000002"));
    // 0017 splits into active pane 1 and orientation 7, which is kept although IsValid would
    // refuse it. Type 4 becomes 5 in both panes, and the stored modes 1 and 2 are both replaced by
    // 5.
    EXPECT_EQ(read.mSignature, 0);
    EXPECT_EQ(read.mOrientation, 7);
    EXPECT_EQ(read.mActivePane, 1);
    EXPECT_EQ(read.mFirstType, 5);
    EXPECT_EQ(read.mFirstMode, 5);
    EXPECT_EQ(read.mSecondType, 5);
    EXPECT_EQ(read.mSecondMode, 5);

    // Other types keep their values.
    const OVSplitViewState kept =
        ReadFrom(Hex("53706c74 00000001 0064 0011 0003 0002 00000001 00000002"));
    EXPECT_EQ(kept.mFirstType, 3);
    EXPECT_EQ(kept.mFirstMode, 1);
    EXPECT_EQ(kept.mSecondType, 2);
    EXPECT_EQ(kept.mSecondMode, 2);

    // Only the second pane of the older type: the first keeps its values.
    const OVSplitViewState second =
        ReadFrom(Hex("53706c74 00000001 012c 0012 0001 0004 00000002 00000001"));
    // The upgrade is decided pane by pane. The first keeps type 1 and mode 2; the second goes from
    // type 4 and mode 1 to 5 and 5, and the result is a layout that IsValid accepts.
    EXPECT_EQ(second.mFirstType, 1);
    EXPECT_EQ(second.mFirstMode, 2);
    EXPECT_EQ(second.mSecondType, 5);
    EXPECT_EQ(second.mSecondMode, 5);
    EXPECT_TRUE(second.IsValid());
}

} // namespace
