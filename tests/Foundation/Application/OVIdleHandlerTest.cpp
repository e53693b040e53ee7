/*
 * Checks that a pass over the idle handlers calls them in the order they were made and copes with
 * handlers that come or go while it runs. Construction registers a handler and destruction removes
 * it, so the tests do neither by hand. NamedHandler logs its name on each call, and its action
 * creates or destroys handlers from inside the pass; the log then shows who was called and in what
 * order.
 */
#include "OVIdleHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class NamedHandler : public OVIdleHandler
{
public:
    NamedHandler(std::string name, std::vector<std::string>& log)
        : mName(std::move(name)), mLog(log)
    {}

    void DoIdle() override
    {
        // Logged before the action runs, since the action may delete the object that holds the
        // name.
        mLog.push_back(mName);
        if (mAction) {
            // The action may destroy this handler.
            auto action = std::move(mAction);
            action();
        }
    }

    std::function<void()> mAction;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

using Log = std::vector<std::string>;

TEST(OVIdleHandlerTest, CallsHandlersInRegistrationOrderUntilTheyGo)
{
    Log log;
    NamedHandler a("a", log);
    {
        NamedHandler b("b", log);
        NamedHandler c("c", log);
        OVIdleHandler::RunAll();
    }
    OVIdleHandler::RunAll();
    EXPECT_EQ(log, (Log{"a", "b", "c", "a"}));
}

TEST(OVIdleHandlerTest, HandlerMadeDuringAPassRunsLaterInThatPass)
{
    Log log;
    std::unique_ptr<NamedHandler> made;
    NamedHandler a("a", log);
    NamedHandler b("b", log);
    a.mAction = [&] { made = std::make_unique<NamedHandler>("new", log); };
    OVIdleHandler::RunAll();
    EXPECT_EQ(log, (Log{"a", "b", "new"}));
}

TEST(OVIdleHandlerTest, HandlerDestroyedBeforeItsTurnIsNotCalled)
{
    Log log;
    NamedHandler a("a", log);
    auto b = std::make_unique<NamedHandler>("b", log);
    NamedHandler c("c", log);
    a.mAction = [&] { b.reset(); };
    OVIdleHandler::RunAll();
    EXPECT_EQ(log, (Log{"a", "c"}));
}

TEST(OVIdleHandlerTest, HandlerDestroyedAfterItsTurnDoesNotMakeTheNextOneMissed)
{
    Log log;
    auto a = std::make_unique<NamedHandler>("a", log);
    NamedHandler b("b", log);
    NamedHandler c("c", log);
    // The pass is already beyond "a" when "b" removes it. With a plain index as position, "c"
    // would slide into the place of "b" and be skipped.
    b.mAction = [&] { a.reset(); };
    OVIdleHandler::RunAll();
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
}

TEST(OVIdleHandlerTest, HandlerMayDestroyItselfInDoIdle)
{
    Log log;
    NamedHandler a("a", log);
    auto* self = new NamedHandler("self", log);
    NamedHandler c("c", log);
    // DoIdle has moved this lambda into a local, so it outlives the handler it deletes.
    self->mAction = [self] { delete self; };
    OVIdleHandler::RunAll();
    OVIdleHandler::RunAll();
    EXPECT_EQ(log, (Log{"a", "self", "c", "a", "c"}));
}

} // namespace
