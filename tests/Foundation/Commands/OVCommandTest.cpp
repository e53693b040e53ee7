/*
 * Checks OVCommand and OVCommandUIObject, two handles that forward to an implementation passed in
 * as a raw pointer and owned from then on. Copies of a handle share that implementation, and it is
 * deleted with the last of them. A command answers true when it takes a request and false when the
 * request should pass on, and UpdateUI describes its state through the item it is given. The two
 * differ when empty: a command answers false, an item throws. The recording classes write to
 * variables of the test, which can thus be read after the implementation is gone.
 */
#include "OVCommand.h"
#include "OVAssert.h"
#include "OVCommandImp.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVDisabledCommand.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// An item that records what commands set on it.
struct CommandItemState
{
    std::string mText;
    // Starts as true, so that a command disabling its item can be told from one that leaves it
    // alone.
    bool mEnabled = true;
    bool mChecked = false;
    bool mMarked = false;
    int mTag = 0;
    int mDeleted = 0;
};

class CommandRecordingItem : public OVCommandUIObjectImp
{
public:
    // The state is held by reference and must outlive every handle to this item, as the destructor
    // still writes to it.
    explicit CommandRecordingItem(CommandItemState& state) : mState(state) {}
    ~CommandRecordingItem() override { ++mState.mDeleted; }

    void SetText(const std::string& text) override { mState.mText = text; }
    std::string GetText() const override { return mState.mText; }
    void SetEnabled(bool enabled) override { mState.mEnabled = enabled; }
    void SetChecked(bool checked) override { mState.mChecked = checked; }
    void SetMarked(bool marked) override { mState.mMarked = marked; }
    int GetTag() const override { return mState.mTag; }

private:
    CommandItemState& mState;
};

// A command that counts its runs and its deletion.
class CountingCommand : public OVCommandImp
{
public:
    CountingCommand(int& runs, int& deleted) : mRuns(runs), mDeleted(deleted) {}
    ~CountingCommand() override { ++mDeleted; }

    bool Execute() override
    {
        ++mRuns;
        return true;
    }
    bool UpdateUI(OVCommandUIObject& item) override
    {
        // Sets the check but not the enabled state, so the item stays as enabled as it was before.
        item.SetChecked(true);
        return true;
    }

private:
    int& mRuns;
    int& mDeleted;
};

// Being valid means having an implementation, not being able to do anything: the base class is
// valid, yet refuses both requests and leaves the item untouched.
TEST(OVCommandTest, BaseCommandIsValidButTakesNoRequest)
{
    CommandItemState state;
    OVCommandUIObject item(new CommandRecordingItem(state));
    OVCommand command(new OVCommandImp);
    EXPECT_TRUE(command.IsValid());
    EXPECT_FALSE(command.Execute());
    EXPECT_FALSE(command.UpdateUI(item));
    EXPECT_TRUE(state.mEnabled);
}

TEST(OVCommandTest, DisabledCommandTakesEveryRequestAndDisablesItsItem)
{
    CommandItemState state;
    OVCommandUIObject item(new CommandRecordingItem(state));
    // Answering true without doing anything stops the request here, where a false would let it
    // pass on to another responder.
    OVCommand command(new OVDisabledCommand);
    EXPECT_TRUE(command.IsValid());
    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(state.mEnabled); // running it changed nothing
    EXPECT_TRUE(command.UpdateUI(item));
    EXPECT_FALSE(state.mEnabled);
    EXPECT_FALSE(state.mChecked);
    EXPECT_TRUE(state.mText.empty());
}

TEST(OVCommandTest, EmptyCommandAnswersFalseToEverything)
{
    CommandItemState state;
    OVCommandUIObject item(new CommandRecordingItem(state));
    // A default handle and one made from null must behave alike, so callers need no check before
    // using a command.
    for (const OVCommand& command : {OVCommand(), OVCommand(nullptr)}) {
        EXPECT_FALSE(command.IsValid());
        EXPECT_FALSE(command.Execute());
        EXPECT_FALSE(command.UpdateUI(item));
    }
}

TEST(OVCommandTest, CopiesShareTheCommandAndTheLastDeletesIt)
{
    int runs = 0;
    int deleted = 0;
    {
        OVCommand first(new CountingCommand(runs, deleted));
        {
            // The inner block ends this copy while the first handle is still alive, so the count
            // of deletions has to stay at 0 until the outer block closes.
            OVCommand copy = first;
            EXPECT_TRUE(copy.Execute());
        }
        EXPECT_EQ(deleted, 0);
        EXPECT_TRUE(first.Execute());
        EXPECT_EQ(runs, 2);
    }
    EXPECT_EQ(deleted, 1);
}

// The dispatch the responders follow: the item's tag names the command, an
// unknown id gives an empty command and the request passes on.
OVCommand MakeCommand(int id, int& runs, int& deleted)
{
    // Each call makes a new implementation, so two commands with the same id share nothing but the
    // counters.
    switch (id) {
    case 5:
        return OVCommand(new CountingCommand(runs, deleted));
    case 6:
        return OVCommand(new OVDisabledCommand);
    default:
        return OVCommand();
    }
}

TEST(OVCommandTest, DispatchByTag)
{
    int runs = 0;
    int deleted = 0;
    // Each pair holds whether the command takes its requests and whether the item is enabled
    // afterwards. Tag 5 takes them and leaves the item enabled, 6 takes them and disables it, and
    // 77 takes nothing, so the item keeps its initial true.
    const std::map<int, std::pair<bool, bool>> expected = {
        {5, {true, true}}, {6, {true, false}}, {77, {false, true}}};
    for (const auto& [tag, answers] : expected) {
        SCOPED_TRACE(tag);
        CommandItemState state;
        state.mTag = tag;
        OVCommandUIObject item(new CommandRecordingItem(state));
        const OVCommand command = MakeCommand(item.GetTag(), runs, deleted);
        EXPECT_EQ(command.UpdateUI(item), answers.first);
        EXPECT_EQ(state.mEnabled, answers.second);
        EXPECT_EQ(command.Execute(), answers.first);
    }
    // Three commands were asked to execute, but just the one for tag 5 counts its runs.
    EXPECT_EQ(runs, 1);
}

TEST(OVCommandUIObjectTest, ForwardsToItsItemAndOwnsIt)
{
    CommandItemState state;
    state.mTag = 42;
    {
        OVCommandUIObject item(new CommandRecordingItem(state));
        // Calls go to one handle and are read back through the other, which shows that both refer
        // to the same item. It is then deleted once, not once per handle.
        OVCommandUIObject copy = item;
        item.SetText("Save");
        item.SetEnabled(false);
        item.SetChecked(true);
        item.SetMarked(true);
        EXPECT_EQ(copy.GetText(), "Save");
        EXPECT_EQ(copy.GetTag(), 42);
        EXPECT_FALSE(state.mEnabled);
        EXPECT_TRUE(state.mChecked);
        EXPECT_TRUE(state.mMarked);
    }
    EXPECT_EQ(state.mDeleted, 1);
}

TEST(OVCommandUIObjectTest, UsingOneWithoutAnItemIsAProgrammingError)
{
    // Making the handle from null is allowed and the first use throws. An empty command, in
    // contrast, quietly answers false.
    OVCommandUIObject item(nullptr);
    EXPECT_THROW(item.SetEnabled(true), OVAssert);
    EXPECT_THROW(item.GetTag(), OVAssert);
    EXPECT_THROW(item.GetText(), OVAssert);
}

} // namespace
