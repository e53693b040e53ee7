/*
 * Exercises failure handling built on a chain of frames hung on the memory globals: a raise
 * resumes the innermost frame and leaves its code, ref and detail in those globals. Several tests
 * run a lambda through quire_run_in_frame, which answers the raised code when the work fails and
 * an empty optional when it completes. Tests that have no frame install the static functions of
 * Calls as procedures and read back what those recorded. The record is shared by the whole
 * program, so the fixture's constructor clears it before each test body runs.
 */
#include "QuireFailure.h"
#include "QuireMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Calls
{
    // The procedures are installed as plain function pointers and cannot capture a test's locals,
    // so what they hear goes into statics.
    static inline std::vector<std::int32_t> sFatal;
    static inline int sNoFrame = 0;

    static void Reset()
    {
        sFatal.clear();
        sNoFrame = 0;
    }
    static void Fatal(std::int32_t code, std::int32_t detail)
    {
        EXPECT_EQ(detail, 0);
        sFatal.push_back(code);
    }
    static void NoFrame(quire_memory_globals*) { ++sNoFrame; }
};

class QuireFailureTest : public QuireMemoryFixture
{
protected:
    QuireFailureTest() { Calls::Reset(); }
};

TEST_F(QuireFailureTest, PushThenPopLeavesTheChainAsItWas)
{
    // Stale values, so the zeros checked after the push show that the push itself clears both
    // fields.
    mGlobals.last_error = -36;
    mGlobals.failure_detail = 4;
    quire_failure_frame frame{};
    EXPECT_EQ(quire_push_failure_frame(&mGlobals, &frame), &mGlobals);
    EXPECT_EQ(mGlobals.failure_chain, &frame);
    EXPECT_EQ(mGlobals.last_error, 0);
    EXPECT_EQ(mGlobals.failure_detail, 0u);
    // The pop names no frame; it takes off whichever is at the head, so pushes and pops must pair
    // up.
    quire_pop_failure_frame(&mGlobals);
    EXPECT_EQ(mGlobals.failure_chain, nullptr);
    EXPECT_EQ(mGlobals.last_error, 0);
}

TEST_F(QuireFailureTest, ARaiseResumesTheInnermostFrameThenTheNextOut)
{
    quire_memory_ref ref = quire_new_memory(&mGlobals, 1, 1, 0, false);
    std::vector<const char*> trail;
    quire_failure_frame* chain_in_b = nullptr;
    const auto outer = quire_run_in_frame(&mGlobals, [&] {
        // Taken while only the outer frame is linked, to compare with the chain once the inner
        // raise is over.
        quire_failure_frame* a = mGlobals.failure_chain;
        const auto inner = quire_run_in_frame(&mGlobals, [&] {
            quire_raise_failure(&mGlobals, -108, ref);
            // Reached only if the raise returned; the trail compared at the end has no such entry.
            trail.push_back("after the raise");
        });
        trail.push_back("B resumed");
        EXPECT_EQ(inner.value_or(0), -108);
        EXPECT_EQ(mGlobals.last_error, -108);
        EXPECT_EQ(mGlobals.failed_ref, ref);
        chain_in_b = mGlobals.failure_chain;
        // The inner frame is already unlinked here. Were it still at the head, the raise below
        // would resume it again instead of going out to the next frame.
        EXPECT_EQ(chain_in_b, a);
        quire_raise_failure(&mGlobals, mGlobals.last_error, nullptr);
        trail.push_back("after the second raise");
    });
    trail.push_back("A resumed");
    EXPECT_EQ(outer.value_or(0), -108);
    EXPECT_EQ(trail, (std::vector<const char*>{"B resumed", "A resumed"}));
    EXPECT_EQ(mGlobals.failure_chain, nullptr);
    EXPECT_TRUE(Calls::sFatal.empty());
}

TEST_F(QuireFailureTest, WorkThatCompletesPopsItsFrame)
{
    int ran = 0;
    EXPECT_FALSE(quire_run_in_frame(&mGlobals, [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(mGlobals.failure_chain, nullptr);
}

TEST_F(QuireFailureTest, AnotherExceptionLeavesNoFrameBehind)
{
    // An exception that is not a raise passes through to the caller, but the frame has to come off
    // the chain on the way or it would outlive its work.
    EXPECT_THROW(quire_run_in_frame(&mGlobals, [] { throw std::runtime_error("not a raise"); }),
                 std::runtime_error);
    EXPECT_EQ(mGlobals.failure_chain, nullptr);
}

TEST_F(QuireFailureTest, ReraiseUnlessPassesTheExpectedCodeAndSuccess)
{
    struct Case
    {
        std::int32_t expected;
        std::int32_t code;
        // The code the frame should answer, with 0 for no raise at all.
        std::int32_t raised;
    };
    for (const Case c : {Case{-108, -108, 0}, Case{-108, 0, 0}, Case{-108, -36, -36}}) {
        SCOPED_TRACE(c.code);
        const auto failed = quire_run_in_frame(
            &mGlobals, [&] { quire_reraise_unless(&mGlobals, c.expected, c.code); });
        EXPECT_EQ(failed.value_or(0), c.raised);
        if (c.raised) {
            EXPECT_EQ(mGlobals.failed_ref, nullptr);
        }
    }
}

TEST_F(QuireFailureTest, WithNoFrameTheFatalProcedureGets522)
{
    mGlobals.fatal_proc = Calls::Fatal;
    // Popping an empty chain counts as having no frame, just as a raise does. Calls::Fatal
    // returns, so the test can go on.
    quire_pop_failure_frame(&mGlobals);
    EXPECT_EQ(Calls::sFatal, (std::vector<std::int32_t>{522}));
    // The raised -108 is not passed on: the fatal procedure hears 522 a second time.
    quire_raise_failure(&mGlobals, -108, nullptr);
    EXPECT_EQ(Calls::sFatal, (std::vector<std::int32_t>{522, 522}));
    EXPECT_EQ(mGlobals.last_error, 0); // nothing was resumed
}

TEST_F(QuireFailureTest, ANoFrameProcedureTakesThePlaceOfTheFatalOne)
{
    mGlobals.fatal_proc = Calls::Fatal;
    mGlobals.no_frame_proc = Calls::NoFrame;
    // With both procedures installed, the raise and the pop each reach the no-frame one, hence the
    // count of 2.
    quire_raise_failure(&mGlobals, -108, nullptr);
    quire_pop_failure_frame(&mGlobals);
    EXPECT_EQ(Calls::sNoFrame, 2);
    EXPECT_TRUE(Calls::sFatal.empty());
}

TEST_F(QuireFailureTest, TheDefaultFatalProcedureAborts)
{
    // This style runs the test program anew for the child process instead of only forking, so the
    // fixture is built again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(quire_raise_failure(&mGlobals, -108, nullptr), "");
}

TEST_F(QuireFailureTest, FileResultsMapToEngineCodes)
{
    // Some results keep their code, some share one, as -61 becomes -54 and -33 becomes -34, and
    // the rest fall to -36, the positive 5 included.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},     {-61, -54}, {-54, -54}, {-45, -45}, {-44, -44}, {-40, -39}, {-39, -39},
        {-38, -38}, {-34, -34}, {-33, -34}, {5, -36},   {-1, -36},  {-43, -36}, {-36, -36}};
    for (const auto& [result, code] : cases)
        EXPECT_EQ(quire_file_error(result), code) << result;
}

TEST_F(QuireFailureTest, NotingAFailureKeepsTheFirstRefAndDetail)
{
    quire_memory_ref first = quire_new_memory(&mGlobals, 1, 1, 0, false);
    quire_memory_ref second = quire_new_memory(&mGlobals, 1, 1, 0, false);
    quire_note_failure(&mGlobals, -39, first, 11);
    // The newer code replaces -39, while the ref and the detail stay with the first note. Noting
    // only records: it needs no frame and resumes nothing.
    quire_note_failure(&mGlobals, -108, second, 22);
    EXPECT_EQ(mGlobals.last_error, -108);
    EXPECT_EQ(mGlobals.failed_ref, first);
    EXPECT_EQ(mGlobals.failure_detail, 11u);
    EXPECT_EQ(mGlobals.failure_chain, nullptr);
}

} // namespace
