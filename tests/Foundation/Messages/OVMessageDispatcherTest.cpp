/*
 * Checks how a dispatcher routes a message to the handlers of its name, and how the two sides let
 * go of each other. A handler lists its names when it is built and is attached through
 * SetDispatcher or AddHandler; Dispatch then calls HandleMessage before it returns.
 * RecordingHandler notes what arrives and can run a callback in the middle of a dispatch, which
 * lets a test change the handlers while they are being called.
 */
#include "OVMessageDispatcher.h"

#include "OVGenericMessage.h"
#include "OVMessageHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

class RecordingHandler : public OVMessageHandler
{
public:
    explicit RecordingHandler(std::vector<std::string> names = {"Edit Lose Focus"})
    {
        mMessageNames = std::move(names);
    }

    void HandleMessage(const OVMessage& message) override
    {
        // An empty argument leaves the colon at the end, as in "Edit Escape Key Pressed:".
        mReceived.push_back(message.GetName() + ":" + message.GetArgument());
        // The handler is recorded before the callback runs, so changes made by the callback cannot
        // hide this call.
        if (mLog)
            mLog->push_back(this);
        if (mOnMessage)
            mOnMessage();
    }

    std::vector<std::string> mReceived;
    std::vector<const OVMessageHandler*>* mLog = nullptr;
    std::function<void()> mOnMessage;
};

TEST(OVMessageDispatcherTest, DispatchesToTheHandlersOfTheMessagesName)
{
    OVMessageDispatcher dispatcher;
    RecordingHandler focus({"Edit Lose Focus", "Tab Key Received"});
    RecordingHandler escape({"Edit Escape Key Pressed"});
    focus.SetDispatcher(&dispatcher);
    escape.SetDispatcher(&dispatcher);

    dispatcher.Dispatch(OVGenericMessage("Tab Key Received", "shift"));
    dispatcher.Dispatch(OVGenericMessage("Edit Escape Key Pressed"));
    // A name that nobody handles reaches nobody and is no error.
    dispatcher.Dispatch(OVGenericMessage("Unknown"));

    EXPECT_THAT(focus.mReceived, ElementsAre("Tab Key Received:shift"));
    EXPECT_THAT(escape.mReceived, ElementsAre("Edit Escape Key Pressed:"));
    EXPECT_EQ(focus.GetDispatcher(), &dispatcher);
    EXPECT_THAT(focus.GetMessageNames(), ElementsAre("Edit Lose Focus", "Tab Key Received"));
}

TEST(OVMessageDispatcherTest, CallsHandlersInAddressOrder)
{
    OVMessageDispatcher dispatcher;
    std::vector<const OVMessageHandler*> log;
    RecordingHandler handlers[4];
    // Attached from the highest address down, so the expected order cannot come from the order of
    // attachment.
    for (int i = 3; i >= 0; --i) {
        handlers[i].mLog = &log;
        handlers[i].SetDispatcher(&dispatcher);
    }
    dispatcher.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_THAT(log, ElementsAre(&handlers[0], &handlers[1], &handlers[2], &handlers[3]));
}

TEST(OVMessageDispatcherTest, ChangesDuringADispatchDoNotChangeWhoItCalls)
{
    OVMessageDispatcher dispatcher;
    // Handlers are called in address order, so the first one's callback runs before the second
    // one's turn.
    RecordingHandler handlers[3];
    // The first removes the second and adds the third.
    handlers[0].mOnMessage = [&] {
        dispatcher.RemoveHandler(&handlers[1]);
        dispatcher.AddHandler(&handlers[2]);
    };
    dispatcher.AddHandler(&handlers[0]);
    dispatcher.AddHandler(&handlers[1]);

    dispatcher.Dispatch(OVGenericMessage("Edit Lose Focus"));
    // Dispatch settles whom to call before it starts: the removed handler still gets this message
    // and the added one does not.
    EXPECT_EQ(handlers[1].mReceived.size(), 1u);
    EXPECT_TRUE(handlers[2].mReceived.empty());

    // Without the callback the second dispatch shows the changed set: the second handler stays at
    // 1 and the third gets its first message.
    handlers[0].mOnMessage = nullptr;
    dispatcher.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_EQ(handlers[1].mReceived.size(), 1u);
    EXPECT_EQ(handlers[2].mReceived.size(), 1u);
    // The handlers were added directly, so the test also takes them back itself.
    dispatcher.RemoveHandler(&handlers[0]);
    dispatcher.RemoveHandler(&handlers[2]);
}

TEST(OVMessageDispatcherTest, NullHandlerIsIgnored)
{
    // There is nothing to compare; the test passes if neither call fails.
    OVMessageDispatcher dispatcher;
    dispatcher.AddHandler(nullptr);
    dispatcher.Dispatch(OVGenericMessage("Edit Lose Focus"));
}

TEST(OVMessageDispatcherTest, SetDispatcherMovesTheHandler)
{
    OVMessageDispatcher first;
    OVMessageDispatcher second;
    RecordingHandler handler;
    handler.SetDispatcher(&first);
    // Attaching twice to the same dispatcher must not double the delivery.
    handler.SetDispatcher(&first);
    first.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_EQ(handler.mReceived.size(), 1u);

    // The move also detaches from the first dispatcher: its message leaves the count at 1, and the
    // second one's raises it to 2.
    handler.SetDispatcher(&second);
    first.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_EQ(handler.mReceived.size(), 1u);
    second.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_EQ(handler.mReceived.size(), 2u);

    handler.SetDispatcher(nullptr);
    EXPECT_EQ(handler.GetDispatcher(), nullptr);
    second.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_EQ(handler.mReceived.size(), 2u);
}

TEST(OVMessageDispatcherTest, DestroyingEitherSideUndoesTheAttachment)
{
    // Outlives its dispatcher, whose destruction has to clear the handler's pointer to it.
    RecordingHandler survivor;
    {
        OVMessageDispatcher dispatcher;
        survivor.SetDispatcher(&dispatcher);
    }
    EXPECT_EQ(survivor.GetDispatcher(), nullptr);

    OVMessageDispatcher dispatcher;
    // Handles the same name as the handler destroyed below, so the dispatch still has someone to
    // call.
    RecordingHandler kept;
    kept.SetDispatcher(&dispatcher);
    {
        RecordingHandler gone;
        gone.SetDispatcher(&dispatcher);
    }
    // The destroyed handler is no longer called (the sanitizer would see it).
    dispatcher.Dispatch(OVGenericMessage("Edit Lose Focus"));
    EXPECT_EQ(kept.mReceived.size(), 1u);
}

} // namespace
