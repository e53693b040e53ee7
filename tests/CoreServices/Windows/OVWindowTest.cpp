/*
 * Checks the platform-neutral window base class and the state object it stores. RecordingWindow
 * stands in for a real window and logs the changes made to it, so the tests see both what was
 * applied and in which order. Write puts the state into a stream as a nested object; Read takes it
 * out and applies frame and mode but not visibility. Helpers turn a window into bytes and bytes
 * back into calls on a window. The null window answers with defaults and ignores changes.
 */
#include "OVWindow.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVNullWindow.h"
#include "OVOStream.h"
#include "OVWindowState.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that remembers its frame, mode and visibility and logs every
// change made to it.
class RecordingWindow : public OVWindow
{
public:
    OVGenericRect<int> GetFrame() const override { return mFrame; }
    void SetFrame(const OVGenericRect<int>& frame) override
    {
        mFrame = frame;
        mLog.push_back("SetFrame");
    }
    void Show() override
    {
        mVisible = true;
        mLog.push_back("Show");
    }
    void Hide() override
    {
        mVisible = false;
        mLog.push_back("Hide");
    }
    bool IsVisible() const override { return mVisible; }
    std::string GetTitle() const override { return "Title"; }
    OVWindowState GetState() const override { return OVWindowState(mMode, mFrame, mVisible); }
    std::int32_t GetMode() const override { return mMode; }
    void SetMode(std::int32_t mode) override
    {
        // Logged before the test of the mode, so a call with a mode that is then ignored shows in
        // the log too.
        mLog.push_back("SetMode " + std::to_string(mode));
        if (mode == OVWindowState::kMinimizedMode || mode == OVWindowState::kNormalMode)
            mMode = mode;
    }

    // Neither empty nor used as a saved frame by a test, so an unwanted SetFrame can be told from
    // no change.
    OVGenericRect<int> mFrame{1, 2, 3, 4};
    std::int32_t mMode = OVWindowState::kNormalMode;
    bool mVisible = false;
    std::vector<std::string> mLog;
};

Bytes WindowBytesWritten(OVWindow& window)
{
    OVMemObject memory(0, 64);
    {
        // The inner scope ends the writer before the bytes are taken from memory.
        OVOStream writer(memory);
        window.Write(writer);
    }
    return BytesOf(memory);
}

void ReadInto(OVWindow& window, const Bytes& bytes)
{
    OVMemObject memory(0, 64);
    Load(memory, bytes);
    OVIStream reader(memory);
    window.Read(reader);
}

} // namespace

TEST(OVWindowStateTest, DefaultIsUnsetEmptyAndHidden)
{
    const OVWindowState state;
    EXPECT_EQ(state.GetObjectID(), -1);
    EXPECT_EQ(state.GetMode(), OVWindowState::kUnsetMode);
    EXPECT_EQ(state.GetLocation(), OVGenericRect<int>());
    EXPECT_FALSE(state.IsVisible());
    EXPECT_FALSE(state.IsValid());
    // Validity hangs on the mode alone: an empty frame and a hidden window are valid with mode 0
    // or 2.
    EXPECT_TRUE(OVWindowState(0, {}, false).IsValid());
    EXPECT_TRUE(OVWindowState(2, {}, false).IsValid());
}

TEST(OVWindowStateTest, StreamsFrameAsLeftTopRightBottomThenModeAndVisibility)
{
    OVWindowState state(OVWindowState::kMinimizedMode, {10, -20, 300, 400}, true);
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        state.Write(writer);
    }
    // The frame is given as left, top, width and height but stored by its edges: right is 10 + 300
    // = 310 = 0x136 and bottom is -20 + 400 = 380 = 0x17C. The top of -20 is FFFFFFEC in two's
    // complement. The mode takes four bytes and the visibility two.
    EXPECT_EQ(BytesOf(memory), Hex("0000000A FFFFFFEC 00000136 0000017C"
                                   "00000002 0001"));

    OVWindowState back;
    memory.SetPosition(0);
    OVIStream reader(memory);
    back.Read(reader);
    // The reader has to turn the edges back into a size, 310 - 10 = 300 and 380 - (-20) = 400.
    EXPECT_EQ(back, state);
}

TEST(OVWindowStateTest, RoundTripsThroughXMLStreams)
{
    OVWindowState state(OVWindowState::kNormalMode, {7, 8, 640, 480}, false);
    OVMemObject memory(0, 256);
    {
        OVXMLOStream writer("WindowState", memory);
        state.Write(writer);
    }
    OVXMLIStream reader(memory);
    OVWindowState back;
    back.Read(reader);
    EXPECT_EQ(back, state);
}

TEST(OVWindowTest, WindowNumbersStartAtOneAndRunConsecutively)
{
    RecordingWindow first;
    RecordingWindow second;
    // Earlier tests in the same process may have used up numbers, so just the lower bound is fixed
    // here and the steps are checked below.
    EXPECT_GE(first.GetWindowNumber(), 1);
    EXPECT_EQ(second.GetWindowNumber(), first.GetWindowNumber() + 1);
    OVNullWindow third;
    // The null window draws from the same sequence as other windows.
    EXPECT_EQ(third.GetWindowNumber(), second.GetWindowNumber() + 1);
}

TEST(OVWindowTest, WritesItsStateAsANestedObject)
{
    RecordingWindow window;
    window.mFrame = {5, 6, 100, 200};
    window.mMode = OVWindowState::kMinimizedMode;
    window.mVisible = true;
    // The leading 0x16 is the length of the nested state: five values of four bytes and one of two
    // make 22. The edges are 5 + 100 = 105 = 0x69 and 6 + 200 = 206 = 0xCE.
    EXPECT_EQ(WindowBytesWritten(window), Hex("00000016"
                                              "00000005 00000006 00000069 000000CE 00000002 0001"));
}

TEST(OVWindowTest, RoundTripKeepsFrameAndModeButNotVisibility)
{
    RecordingWindow saved;
    saved.mFrame = {30, 40, 500, 600};
    saved.mMode = OVWindowState::kMinimizedMode;
    saved.mVisible = true;

    RecordingWindow restored;
    ReadInto(restored, WindowBytesWritten(saved));
    EXPECT_EQ(restored.mFrame, saved.mFrame);
    EXPECT_EQ(restored.mMode, OVWindowState::kMinimizedMode);
    // The saved state says visible, yet the restored window keeps its own hidden state; showing it
    // is a separate step for the caller.
    EXPECT_FALSE(restored.mVisible);
    // The frame first, then the mode; nothing shows the window.
    EXPECT_EQ(restored.mLog, (std::vector<std::string>{"SetFrame", "SetMode 2"}));
}

TEST(OVWindowTest, UnsetStateChangesNothing)
{
    RecordingWindow saved;
    saved.mFrame = {30, 40, 500, 600};
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        OVWindowState unset(OVWindowState::kUnsetMode, {30, 40, 500, 600}, true);
        // Written directly, because a RecordingWindow's own mode starts as normal and would give a
        // valid state.
        writer.WriteObject(unset);
    }
    RecordingWindow window;
    ReadInto(window, BytesOf(memory));
    EXPECT_TRUE(window.mLog.empty());
    EXPECT_EQ(window.mFrame, (OVGenericRect<int>{1, 2, 3, 4}));

    // The default state is unset, so applying it must be as empty an act as reading an unset one.
    window.ApplyState(window.GetDefaultState());
    EXPECT_TRUE(window.mLog.empty());
}

TEST(OVWindowTest, AbsentStateChangesNothing)
{
    RecordingWindow window;
    // Stands where the length of the nested state would be; all bits set, or -1, marks that no
    // object follows.
    ReadInto(window, Hex("FFFFFFFF"));
    EXPECT_TRUE(window.mLog.empty());
}

TEST(OVWindowTest, DefaultStateIsUnsetEmptyAndHidden)
{
    RecordingWindow window;
    EXPECT_EQ(window.GetDefaultState(), OVWindowState());
}

TEST(OVNullWindowTest, AnswersNeutrallyAndWritesTheDefaultState)
{
    OVNullWindow window;
    window.SetFrame({1, 2, 3, 4});
    window.SetMode(OVWindowState::kMinimizedMode);
    window.Show();
    EXPECT_EQ(window.GetFrame(), OVGenericRect<int>());
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.GetTitle(), "");
    EXPECT_EQ(window.GetMode(), OVWindowState::kUnsetMode);
    EXPECT_EQ(window.GetState(), OVWindowState());

    OVWindowState defaultState;
    OVMemObject memory(0, 64);
    {
        OVOStream writer(memory);
        writer.WriteObject(defaultState);
    }
    // A null window is written like any other, as a nested object in the unset mode, so a real
    // window that reads these bytes is left unchanged.
    EXPECT_EQ(WindowBytesWritten(window), BytesOf(memory));
}

TEST(OVNullWindowTest, ReadsAnyStateWithoutEffect)
{
    RecordingWindow saved;
    saved.mFrame = {30, 40, 500, 600};
    saved.mMode = OVWindowState::kMinimizedMode;
    OVNullWindow window;
    // The bytes hold a valid, minimized state, so the null window ignores it by its own doing and
    // not because the mode is unset.
    ReadInto(window, WindowBytesWritten(saved));
    EXPECT_EQ(window.GetState(), OVWindowState());
}
