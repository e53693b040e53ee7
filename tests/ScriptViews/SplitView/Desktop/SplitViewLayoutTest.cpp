/*
 * Checks the conversion between a live split view and its stored layout state, in both directions.
 * Capture reads a fake view into a state, whose fields and written bytes are compared, and ApplyTo
 * replays a state onto a fake view, whose log shows the calls in order. That order is part of what
 * is tested.
 */
#include "SplitViewLayout.h"

#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVSplitViewCommandFactory.h"
#include "SplitViewTestSupport.h"
#include "StTestNotificationCenter.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The inner block destroys the stream before the bytes are read, so whatever it writes on closing
// is included.
Bytes Written(OVSplitViewState& state)
{
    OVMemObject memory(0, 64);
    {
        OVOStream stream(memory);
        state.Write(stream);
    }
    return BytesOf(memory);
}

TEST(SplitViewLayoutTest, CaptureTakesTheLayoutAsItStandsUnsigned)
{
    SplitViewTesting::RecordingSplitView splitView;
    splitView.Split(OVView::kIndexCardPanel, OVView::kScriptPanel);
    splitView.mFirst->mDisplayPane.mMode = 4;
    splitView.mSecond->mDisplayPane.mMode = 2;
    splitView.mOrientation = OVSplitView::kStacked;
    splitView.mExtent = 250;
    splitView.mActive = 2;

    OVSplitViewState state = SplitViewLayout::Capture(splitView);
    EXPECT_EQ(state.mSignature, 0);
    EXPECT_EQ(state.mVersion, 0);
    EXPECT_EQ(state.mDividerPosition, 250);
    EXPECT_EQ(state.mOrientation, 1);
    EXPECT_EQ(state.mFirstType, 3);
    EXPECT_EQ(state.mFirstMode, 4);
    EXPECT_EQ(state.mSecondType, 1);
    EXPECT_EQ(state.mSecondMode, 2);
    EXPECT_EQ(state.mActivePane, 2);
    EXPECT_FALSE(state.mPanelLock);
    EXPECT_EQ(state.GetActivePanelType(), 1);
    // Eight zero bytes where a layout built from values is signed.
    EXPECT_EQ(Written(state), Hex("00000000 00000000 00fa 0021 0003 0001 00000004 00000002"));
}

// A second type of 0 stands for no second pane, and such a state is valid although it is unsigned.
TEST(SplitViewLayoutTest, CaptureOfOnePaneHasNoSecondPaneAndNoDivider)
{
    SplitViewTesting::RecordingSplitView splitView;
    splitView.mFirst = std::make_unique<SplitViewTesting::FakeView>(OVView::kScriptPanel, 1);
    const OVSplitViewState state = SplitViewLayout::Capture(splitView);
    EXPECT_EQ(state.mDividerPosition, 0);
    EXPECT_EQ(state.mOrientation, 0);
    EXPECT_EQ(state.mFirstType, 1);
    EXPECT_EQ(state.mFirstMode, 1);
    EXPECT_EQ(state.mSecondType, 0);
    EXPECT_EQ(state.mActivePane, 1);
    EXPECT_TRUE(state.IsValid());
}

TEST(SplitViewLayoutTest, ApplyToSplitsSetsTheDividerThePanesAndTheActivePaneThenTheLock)
{
    StTestNotificationCenter center;
    SplitViewTesting::RecordingSplitView splitView;
    splitView.mFirst = std::make_unique<SplitViewTesting::FakeView>(OVView::kScriptPanel, 1);
    // The arguments are divider, orientation, first type, second type, active pane, first mode,
    // second mode. So 1 and 0 become "SetPanel 1 1 0", and 5 and 5 become "SetPanel 2 5 5".
    OVSplitViewState state(300, 2, 1, 5, 2, 0, 5);
    state.mPanelLock = true;

    SplitViewLayout::ApplyTo(state, splitView);
    EXPECT_EQ(splitView.mLog,
              (std::vector<std::string>{"SetSplitOrientation 2", "SetDividerPosition 300",
                                        "SetPanel 1 1 0", "SetPanel 2 5 5", "ActivatePane 2"}));
    EXPECT_TRUE(splitView.GetCommandFactory().mLocked);

    // An unsplit layout puts no second pane and clears the lock.
    splitView.mLog.clear();
    // The view is still split from the first call. With second type 0 there is no SetPanel for
    // pane 2, and the new state's lock, left unset, replaces the earlier one.
    SplitViewLayout::ApplyTo(OVSplitViewState(0, 0, 1, 0, 1, 2, 0), splitView);
    EXPECT_EQ(splitView.mLog,
              (std::vector<std::string>{"SetSplitOrientation 0", "SetDividerPosition 0",
                                        "SetPanel 1 1 2", "ActivatePane 1"}));
    EXPECT_FALSE(splitView.GetCommandFactory().mLocked);
}

TEST(SplitViewLayoutTest, ApplyToMakesTheFirstPaneBeforeSplittingAWindowWithoutOne)
{
    StTestNotificationCenter center;
    SplitViewTesting::RecordingSplitView splitView;
    // The first pane is set twice: once up front because the view has none yet, then again in the
    // usual sequence after the divider. Active pane 0 names no pane, so no ActivatePane follows.
    SplitViewLayout::ApplyTo(OVSplitViewState(200, 1, 3, 1, 0, 3, 1), splitView);
    EXPECT_EQ(splitView.mLog, (std::vector<std::string>{"SetPanel 1 3 3", "SetSplitOrientation 1",
                                                        "SetDividerPosition 200", "SetPanel 1 3 3",
                                                        "SetPanel 2 1 1"}));
    ASSERT_NE(splitView.mSecond, nullptr);
    EXPECT_EQ(splitView.mSecond->mType, 1);
}

TEST(SplitViewLayoutTest, TheActivePanelTypeIsTheSecondUnlessTheFirstIsActive)
{
    EXPECT_EQ(OVSplitViewState(300, 2, 1, 5, 1, 0, 5).GetActivePanelType(), 1);
    EXPECT_EQ(OVSplitViewState(300, 2, 1, 5, 2, 0, 5).GetActivePanelType(), 5);
    // Active pane 0 counts as not the first, so the answer is the second type, here 0, even though
    // the first pane has type 3.
    EXPECT_EQ(OVSplitViewState(0, 0, 3, 0, 0, 3, 0).GetActivePanelType(), 0);
}

} // namespace
