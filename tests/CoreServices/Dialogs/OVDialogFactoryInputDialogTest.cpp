/*
 * Checks the static ShowInputDialog call with and without an installed factory. With the fake
 * installed, the arguments are recorded and a queued answer comes back. With none, the call still
 * returns a usable result and reports the prompt on standard error.
 */
#include "OVDialogFactory.h"

#include "NumberRangeFilter.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(OVDialogFactoryInputDialog, ShowInputDialogAsksTheInstalledFactory)
{
    StFakeDialogFactory dialogs;
    OVFakeDialogFactory& factory = dialogs.Factory();
    OVInputDialogResult answer;
    answer.mStatus = OVInputDialogResult::kConfirmed;
    answer.mText = "12";
    // The answer has to be queued before the call, since the fake hands it out while the dialog is
    // being asked.
    factory.mInputAnswers.push_back(answer);
    const NumberRangeFilter filter({1, 999});

    const OVInputDialogResult result =
        OVDialogFactory::ShowInputDialog("&Page number:", "Lock Pages", "7", "Lock", filter, true);

    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kConfirmed);
    EXPECT_EQ(result.GetIntValue(), 12);
    ASSERT_EQ(factory.mInputDialogs.size(), 1u);
    const OVFakeInputDialog& asked = factory.mInputDialogs[0];
    // The factory removes the '&' itself; the call passes the prompt on as given.
    EXPECT_EQ(asked.mPrompt, "&Page number:");
    EXPECT_EQ(asked.mTitle, "Lock Pages");
    EXPECT_EQ(asked.mInitialText, "7");
    EXPECT_EQ(asked.mOKTitle, "Lock");
    // The addresses are compared: the factory gets the caller's own filter, not a copy.
    EXPECT_EQ(asked.mFilter, &filter);
    EXPECT_TRUE(asked.mFlag);
}

TEST(OVDialogFactoryInputDialog, WithoutAFactoryTheDialogCountsAsCancelled)
{
    ASSERT_EQ(OVDialogFactory::Instance(), nullptr);
    const Filter filter(Filter::kTextKind, Filter::kNoMaxLength);

    testing::internal::CaptureStderr();
    const OVInputDialogResult result =
        OVDialogFactory::ShowInputDialog("New note type:", "Notes", "Idea", "OK", filter, false);
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kCancelled);
    // The initial text comes back even though the dialog counts as cancelled, so a caller must
    // look at the status before using the text.
    EXPECT_EQ(result.mText, "Idea");
    EXPECT_NE(reported.find("New note type:"), std::string::npos);
}

} // namespace
