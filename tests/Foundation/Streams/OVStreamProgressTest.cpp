/*
 * Checks what a stream tells a progress display between StartProgress and StopProgress. A fake
 * dialog factory logs the calls, so a test can compare the exact sequence: show with a total, one
 * position per read or write, then hide. Outside that span the streams must not even request a
 * display.
 */
#include "OVCoreStrings.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVStringResourceMgr.h"
#include "StFakeDialogFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds the log entry expected for showing the display; only the caption and the total vary
// between the tests.
std::string ShowCall(const OVStringResourceID& caption, int total)
{
    return "Show " + GetResourceString(caption) + " 1 " + std::to_string(total) + " 0";
}

TEST(OVStreamProgressTest, ReaderReportsItsPositionWhileProgressIsOn)
{
    StFakeDialogFactory factory;
    OVMemObject memory(16, 16);
    // Setting the length gives the reader 1000 bytes to move about in without writing them.
    memory.SetLength(1000);
    {
        OVIStream stream(memory);
        EXPECT_FALSE(stream.IsProgressOn());
        char buffer[8];
        stream.ReadBytes(buffer, 4);
        // Off: no display is even made.
        EXPECT_THAT(factory.Factory().mRequests, IsEmpty());

        stream.SetPosition(200);
        // The total is fixed here from the position: 1000 - 200 = 800.
        stream.StartProgress();
        EXPECT_TRUE(stream.IsProgressOn());
        stream.ReadBytes(buffer, 4);
        // Moving the position reports nothing by itself; 700 appears in the log through the read
        // that follows.
        stream.SetPosition(700);
        stream.ReadBytes(buffer, 4);
        stream.StopProgress();
        EXPECT_FALSE(stream.IsProgressOn());
        stream.SetPosition(900);
        stream.ReadBytes(buffer, 4);
    }
    // The total is what was left to read; the position is reported before
    // each read, and nothing after the stop.
    EXPECT_THAT(factory.mLog.mCalls, ElementsAre(ShowCall(kCoreReadingProgressStr, 800),
                                                 "SetValue 200", "SetValue 700", "Hide"));
    EXPECT_EQ(factory.mLog.mDestroyed, 1);
}

TEST(OVStreamProgressTest, WriterReportsItsPositionWhileProgressIsOn)
{
    StFakeDialogFactory factory;
    OVMemObject memory(16, 16);
    {
        OVOStream stream(memory);
        EXPECT_FALSE(stream.IsProgressOn());
        stream.WriteLong(1);
        EXPECT_THAT(factory.Factory().mRequests, IsEmpty());

        // The caller passes the total, as a writer cannot know how much is to come.
        stream.StartProgress(100);
        // Four bytes are already written, so the positions before these three writes are 4, 8 and
        // 12.
        stream.WriteLong(2).WriteLong(3).WriteLong(4);
        stream.StopProgress();
        stream.WriteLong(5);
    }
    EXPECT_THAT(factory.mLog.mCalls,
                ElementsAre(ShowCall(kCoreWritingProgressStr, 100), "SetValue 4", "SetValue 8",
                            "SetValue 12", "Hide"));
    EXPECT_EQ(factory.mLog.mDestroyed, 1);
}

TEST(OVStreamProgressTest, StoppingWithoutStartingShowsNothing)
{
    StFakeDialogFactory factory;
    OVMemObject memory(16, 16);
    OVOStream writer(memory);
    writer.StopProgress();
    OVIStream reader(memory);
    reader.StopProgress();
    EXPECT_THAT(factory.Factory().mRequests, IsEmpty());
    EXPECT_THAT(factory.mLog.mCalls, IsEmpty());
}

TEST(OVStreamProgressTest, WorksWithoutADialogFactory)
{
    // No fake factory is created in this test, so progress has no display to drive, and the values
    // must still pass through.
    OVMemObject memory(16, 16);
    OVOStream writer(memory);
    writer.StartProgress(10);
    writer.WriteLong(7);
    writer.StopProgress();
    OVIStream reader(memory);
    reader.StartProgress();
    std::int32_t value = 0;
    reader.ReadLong(value);
    reader.StopProgress();
    EXPECT_EQ(value, 7);
}

} // namespace
