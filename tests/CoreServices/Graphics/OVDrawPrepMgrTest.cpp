/*
 * Checks how draw passes are counted and how the scope object OVDrawPrepper brackets drawing.
 * EnterDraw and LeaveDraw are static and count per manager: only the outermost pair reaches
 * BeginDrawPass and EndDrawPass. OVDrawPrepper calls PrepareToDraw when built and FinishDrawing
 * when destroyed. A recording manager logs these calls in order, and the tests compare the log.
 */
#include "OVDrawPrepMgr.h"
#include "OVDrawPrepper.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records every call it gets, in order.
class RecordingManager : public OVDrawPrepMgr
{
public:
    // Overridden only to make the class concrete; a call from the code under test would throw and
    // fail the test.
    OVPaintSurface GetPaintSurface() override { throw std::logic_error("not used"); }
    void PrepareToDraw() override { Record("prepare"); }
    void FinishDrawing() override { Record("finish"); }
    void BeginDrawPass() override { Record("begin"); }
    void EndDrawPass() override { Record("end"); }

    std::vector<std::string> mCalls;

private:
    void Record(const std::string& call) { mCalls.push_back(call); }
};

using DrawPrepCalls = std::vector<std::string>;

TEST(OVDrawPrepMgr, NestedEntersMakeOnePass)
{
    RecordingManager manager;

    OVDrawPrepMgr::EnterDraw(&manager);
    EXPECT_EQ(manager.mCalls, DrawPrepCalls{"begin"});
    OVDrawPrepMgr::EnterDraw(&manager);
    OVDrawPrepMgr::EnterDraw(&manager);
    OVDrawPrepMgr::LeaveDraw(&manager);
    OVDrawPrepMgr::LeaveDraw(&manager);
    // The count went from 1 to 3 and is back at 1, so the pass is still open and nothing new is
    // logged.
    EXPECT_EQ(manager.mCalls, DrawPrepCalls{"begin"});
    OVDrawPrepMgr::LeaveDraw(&manager);
    EXPECT_EQ(manager.mCalls, (DrawPrepCalls{"begin", "end"}));

    // The next enter opens a new pass.
    OVDrawPrepMgr::EnterDraw(&manager);
    OVDrawPrepMgr::LeaveDraw(&manager);
    EXPECT_EQ(manager.mCalls, (DrawPrepCalls{"begin", "end", "begin", "end"}));
}

TEST(OVDrawPrepMgr, ManagersCountApart)
{
    RecordingManager first;
    RecordingManager second;

    OVDrawPrepMgr::EnterDraw(&first);
    OVDrawPrepMgr::EnterDraw(&second);
    OVDrawPrepMgr::EnterDraw(&first);
    OVDrawPrepMgr::LeaveDraw(&second);
    // The first manager stands at 2 here while the second has gone from 1 to 0; a shared count
    // would have logged no end for the second.
    EXPECT_EQ(first.mCalls, DrawPrepCalls{"begin"});
    EXPECT_EQ(second.mCalls, (DrawPrepCalls{"begin", "end"}));

    OVDrawPrepMgr::LeaveDraw(&first);
    EXPECT_EQ(first.mCalls, DrawPrepCalls{"begin"});
    OVDrawPrepMgr::LeaveDraw(&first);
    EXPECT_EQ(first.mCalls, (DrawPrepCalls{"begin", "end"}));
}

TEST(OVDrawPrepMgr, UnmatchedLeaveIsIgnored)
{
    RecordingManager manager;

    OVDrawPrepMgr::LeaveDraw(&manager);
    OVDrawPrepMgr::EnterDraw(&manager);
    OVDrawPrepMgr::LeaveDraw(&manager);
    OVDrawPrepMgr::LeaveDraw(&manager);
    OVDrawPrepMgr::EnterDraw(&manager);

    // The early leave must not take the count to -1, or the next enter would only bring it back to
    // 0 and open no pass.
    EXPECT_EQ(manager.mCalls, (DrawPrepCalls{"begin", "end", "begin"}));
    OVDrawPrepMgr::LeaveDraw(&manager);
}

TEST(OVDrawPrepMgr, NullManagerIsIgnored)
{
    EXPECT_NO_THROW(OVDrawPrepMgr::EnterDraw(nullptr));
    EXPECT_NO_THROW(OVDrawPrepMgr::LeaveDraw(nullptr));
}

TEST(OVDrawPrepMgr, NewManagerAtAFreedAddressStartsClosed)
{
    // The second manager takes the first one's place while the first still
    // had a pass open; it must begin its own pass all the same.
    alignas(RecordingManager) unsigned char place[sizeof(RecordingManager)];
    auto* first = new (place) RecordingManager;
    OVDrawPrepMgr::EnterDraw(first);
    // Destroyed with its count still at 1. Had that count stayed tied to the address, the second
    // manager's enter would look nested and log no begin.
    first->~RecordingManager();

    auto* second = new (place) RecordingManager;
    OVDrawPrepMgr::EnterDraw(second);
    EXPECT_EQ(second->mCalls, DrawPrepCalls{"begin"});
    OVDrawPrepMgr::LeaveDraw(second);
    EXPECT_EQ(second->mCalls, (DrawPrepCalls{"begin", "end"}));
    // Placement new in a local buffer: the destructor is called by hand and there is no memory to
    // free.
    second->~RecordingManager();
}

TEST(OVDrawPrepper, PreparesForItsLifetime)
{
    RecordingManager manager;
    {
        OVDrawPrepper prepper(&manager, true);
        EXPECT_EQ(manager.mCalls, DrawPrepCalls{"prepare"});
    }
    EXPECT_EQ(manager.mCalls, (DrawPrepCalls{"prepare", "finish"}));
}

TEST(OVDrawPrepper, FinishesWhenTheCallThrows)
{
    RecordingManager manager;
    try {
        OVDrawPrepper prepper(&manager, true);
        // Unwinding destroys the prepper before the handler is entered, so "finish" is already
        // logged when the check runs.
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(manager.mCalls, (DrawPrepCalls{"prepare", "finish"}));
}

TEST(OVDrawPrepper, InactiveOrWithoutManagerDoesNothing)
{
    RecordingManager manager;
    {
        OVDrawPrepper inactive(&manager, false);
        // The active flag is true here, so it is the null pointer alone that must keep the prepper
        // from making a call.
        OVDrawPrepper noManager(nullptr, true);
    }
    EXPECT_TRUE(manager.mCalls.empty());
}

} // namespace
