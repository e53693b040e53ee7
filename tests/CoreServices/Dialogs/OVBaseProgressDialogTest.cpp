/*
 * Checks the behaviour that a progress window inherits from its base class. A small window
 * implements the required operations by logging them, and the tests call the base's convenience
 * operations or post a start notification, then compare the log. The notification centre is
 * created before the window and so outlives it.
 */
#include "OVProgressDialog.h"

#include "OVNotification.h"
#include "OVStartProgressMessage.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A window that keeps the base's own answers: it logs only the operations
// every window must have.
class LoggingWindow : public OVProgressDialog
{
public:
    // The base also has a two-argument SetRange, which this override would hide; the
    // using-declaration below keeps it callable on the window.
    void SetRange(const OVProgressRange& range) override
    {
        mCalls.push_back("SetRange " + std::to_string(range.mFirst) + ".." +
                         std::to_string(range.mLast));
    }
    using OVProgressDialog::SetRange;
    void Increment(int amount) override { mCalls.push_back("Increment " + std::to_string(amount)); }
    void SetValue(int value) override { mCalls.push_back("SetValue " + std::to_string(value)); }
    void SetMessage(const std::string& message) override
    {
        mCalls.push_back("SetMessage " + message);
    }
    bool IsCancelled() const override { return false; }

    std::vector<std::string> mCalls;
};

TEST(OVBaseProgressDialogTest, WindowOperationsComeDownToTheDisplayOnes)
{
    const StTestNotificationCenter center;
    LoggingWindow window;
    window.SetText("Saving");
    // The second argument is a length, not an end: 5 and 10 give 5..15. Where the sum would
    // overflow, the end is held at the int limit, so INT_MAX - 1 with 10 ends at INT_MAX.
    window.SetRange(5, 10);
    window.SetRange(-3, 3);
    window.SetRange(INT_MAX - 1, 10);
    window.SetRange(INT_MIN + 1, -10);
    window.IncrementProgress(4);
    window.Refresh();
    EXPECT_THAT(
        window.mCalls,
        ElementsAre("SetMessage Saving", "SetRange 5..15", "SetRange -3..0",
                    "SetRange " + std::to_string(INT_MAX - 1) + ".." + std::to_string(INT_MAX),
                    "SetRange " + std::to_string(INT_MIN + 1) + ".." + std::to_string(INT_MIN),
                    "Increment 4"));
}

TEST(OVBaseProgressDialogTest, TheStartNotificationSetsTheMessage)
{
    const StTestNotificationCenter center;
    LoggingWindow window;
    const OVProgressMessages::OVStartProgressMessage start("Reading", {0, 40});
    // The window has no subscription code of its own, so the base must receive this. The range is
    // set before the message.
    center.Center().Post(OVNotification(&start, nullptr));
    EXPECT_THAT(window.mCalls, ElementsAre("SetRange 0..40", "SetMessage Reading"));
}

} // namespace
