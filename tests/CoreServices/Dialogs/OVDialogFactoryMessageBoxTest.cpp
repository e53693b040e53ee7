/*
 * Checks the static message box calls, plain and extended, and the predefined dialog types.
 * Without a factory the texts go to standard error and a fixed answer is returned; with the fake
 * installed, the arguments are recorded and the answer set by the test is passed back. The fake is
 * installed per test by a local object, so the test without a factory depends on none being left
 * installed.
 */
#include "OVDialogFactory.h"

#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(OVDialogFactoryMessageBox, WithoutAFactoryTheMessageGoesToStandardError)
{
    ASSERT_EQ(OVDialogFactory::Instance(), nullptr);

    testing::internal::CaptureStderr();
    // Nobody can press a button here, so the call settles on kOtherAnswer, and both the message
    // and the informative text must still be readable in the output.
    EXPECT_EQ(OVDialogFactory::ShowMessageBox("Disk is full", "Free some space", 3, kStopDialogType,
                                              nullptr, "Retry", "Give Up"),
              OVDialogFactory::kOtherAnswer);
    const std::string plain = testing::internal::GetCapturedStderr();
    EXPECT_NE(plain.find("Disk is full"), std::string::npos);
    EXPECT_NE(plain.find("Free some space"), std::string::npos);

    testing::internal::CaptureStderr();
    // The extended call has its own set of answers, so its fallback is kExOtherAnswer rather than
    // the plain one.
    EXPECT_EQ(OVDialogFactory::ShowMessageBoxEx("Title", "Save changes?", "", "Save", "Cancel",
                                                "Don't Save"),
              OVDialogFactory::kExOtherAnswer);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Save changes?"), std::string::npos);
}

TEST(OVDialogFactoryMessageBox, StaticCallsReachTheInstalledFactory)
{
    StFakeDialogFactory dialogs;
    OVFakeDialogFactory& factory = dialogs.Factory();
    factory.mNextAnswer = OVDialogFactory::kYesAnswer;

    EXPECT_EQ(OVDialogFactory::ShowMessageBox("Renumber?", "All scenes", 2, kCautionDialogType,
                                              nullptr, "Renumber", "Keep"),
              OVDialogFactory::kYesAnswer);
    // The fake returns whatever mNextAnswer holds, so it is changed between the calls; a different
    // value shows that the second answer isn't a leftover from the first.
    factory.mNextAnswer = OVDialogFactory::kExOtherButtonAnswer;
    EXPECT_EQ(OVDialogFactory::ShowMessageBoxEx("Title", "Close?", "Unsaved", "Save", "Cancel",
                                                "Don't Save"),
              OVDialogFactory::kExOtherButtonAnswer);

    ASSERT_EQ(factory.mMessageBoxes.size(), 2u);
    // Plain and extended boxes share one record in call order, so index 0 below is the plain box
    // and index 1 the extended one.
    EXPECT_EQ(factory.mMessages, (std::vector<std::string>{"Renumber?", "Close?"}));

    const OVFakeMessageBox& plain = factory.mMessageBoxes[0];
    EXPECT_FALSE(plain.mExtended);
    EXPECT_EQ(plain.mInformative, "All scenes");
    EXPECT_EQ(plain.mButtonSet, 2);
    EXPECT_TRUE(plain.mType.IsSameAs(kCautionDialogType));
    EXPECT_EQ(plain.mFirstTitle, "Renumber");
    EXPECT_EQ(plain.mSecondTitle, "Keep");

    const OVFakeMessageBox& extended = factory.mMessageBoxes[1];
    EXPECT_TRUE(extended.mExtended);
    EXPECT_EQ(extended.mTitle, "Title");
    EXPECT_EQ(extended.mInformative, "Unsaved");
    EXPECT_EQ(extended.mDefaultTitle, "Save");
    EXPECT_EQ(extended.mAlternateTitle, "Cancel");
    EXPECT_EQ(extended.mOtherTitle, "Don't Save");
}

TEST(OVDialogFactoryMessageBox, PredefinedTypesAreDistinctKinds)
{
    const OVDialogType* types[] = {&kNoteDialogType, &kCautionDialogType, &kStopDialogType,
                                   &kQuestionDialogType};
    // The array order must follow the kind numbers 0 to 3. The inner loop compares all 16 pairs,
    // of which just the four with equal indexes may be the same.
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(types[kind]->GetKind(), kind);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(types[kind]->IsSameAs(*types[other]), kind == other);
    }
}

} // namespace
