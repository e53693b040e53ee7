/*
 * Checks how a warning dialog shares its work with a replaceable implementation: the dialog gets
 * one from the dialog factory, runs it, and reads the button code and the "don't show again" flag
 * back from it. PrepareImp puts a scripted fake into the fake factory's slot, so it has to be
 * called before a dialog is constructed. The fake logs what it is asked to show and counts its own
 * deletion, which lets the tests check order and ownership.
 */
#include "OVDeprecatedFileWarningDlg.h"

#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers as a user would and logs what it was asked to show.
class OVFakeDeprecatedFileWarningDlgImp : public OVDeprecatedFileWarningDlgImp
{
public:
    OVFakeDeprecatedFileWarningDlgImp(const std::string& message, const std::string& title,
                                      int* destroyed = nullptr)
        : OVDeprecatedFileWarningDlgImp(message, title), mDestroyed(destroyed)
    {}
    ~OVFakeDeprecatedFileWarningDlgImp() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }

    int DoModal() override
    {
        // Setup is inherited and calls back into the SetTitle and SetMessage overrides below; that
        // is how mShown gets filled.
        Setup();
        mDontShowAgain = mAnswerDontShowAgain;
        return mAnswerCode;
    }

    int mAnswerCode = kOK;
    bool mAnswerDontShowAgain = false;
    std::vector<std::string> mShown;

protected:
    void SetTitle(const std::string& title) override { mShown.push_back("title " + title); }
    void SetMessage(const std::string& message) override { mShown.push_back("message " + message); }

private:
    // Borrowed from the test, or null when nobody counts. The counter has to outlive the fake,
    // because the destructor writes to it.
    int* mDestroyed;
};

class OVDeprecatedFileWarningDlgTest : public ::testing::Test
{
protected:
    OVFakeDeprecatedFileWarningDlgImp& PrepareImp(int* destroyed = nullptr)
    {
        auto imp = std::make_unique<OVFakeDeprecatedFileWarningDlgImp>("m", "t", destroyed);
        // Taken before the move, because imp is null afterwards. The reference is good only until
        // the dialog that receives the fake is destroyed.
        OVFakeDeprecatedFileWarningDlgImp& result = *imp;
        mFactory.Factory().mNextDeprecatedFileWarningDialog = std::move(imp);
        return result;
    }

    StFakeDialogFactory mFactory;
};

TEST_F(OVDeprecatedFileWarningDlgTest, MessageAndTitleReachTheFactory)
{
    PrepareImp();
    OVDeprecatedFileWarningDlg dialog("This file uses an old format.", "Old Format");
    ASSERT_EQ(mFactory.Factory().mRequests.size(), 1u);
    EXPECT_EQ(mFactory.Factory().mRequests[0],
              "CreateDeprecatedFileWarningDialog This file uses an old format.|Old Format");
}

TEST_F(OVDeprecatedFileWarningDlgTest, CodeAndFlagComeFromTheImplementation)
{
    for (const bool dontShow : {false, true}) {
        for (const int code :
             {OVDeprecatedFileWarningDlgImp::kOK, OVDeprecatedFileWarningDlgImp::kOther}) {
            SCOPED_TRACE(testing::Message() << dontShow << " " << code);
            // Prepared again in each pass, since a dialog deletes the implementation it was given.
            OVFakeDeprecatedFileWarningDlgImp& imp = PrepareImp();
            imp.mAnswerCode = code;
            imp.mAnswerDontShowAgain = dontShow;
            OVDeprecatedFileWarningDlg dialog("m", "t");
            EXPECT_FALSE(dialog.GetDontShowAgain()) << "nothing answered before Run";
            EXPECT_EQ(dialog.Run(), code);
            EXPECT_EQ(dialog.GetDontShowAgain(), dontShow);
        }
    }
}

TEST_F(OVDeprecatedFileWarningDlgTest, TheDialogDeletesItsImplementation)
{
    int destroyed = 0;
    {
        PrepareImp(&destroyed);
        OVDeprecatedFileWarningDlg dialog("m", "t");
        EXPECT_EQ(destroyed, 0);
    }
    // The fixture's factory is still alive here, so the deletion came from the dialog leaving its
    // scope.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(OVDeprecatedFileWarningDlgTest, NoImplementationFromTheFactoryIsAnInternalError)
{
    // PrepareImp was not called, so the factory has nothing to hand out and the constructor itself
    // throws.
    EXPECT_THROW(OVDeprecatedFileWarningDlg("m", "t"), OVAssert);
}

TEST(OVDeprecatedFileWarningDlgImpTest, SetupShowsTitleThenMessage)
{
    OVFakeDeprecatedFileWarningDlgImp imp("The message", "The title");
    EXPECT_EQ(imp.DoModal(), OVDeprecatedFileWarningDlgImp::kOK);
    EXPECT_EQ(imp.mShown, (std::vector<std::string>{"title The title", "message The message"}));
    EXPECT_EQ(OVDeprecatedFileWarningDlgImp::kOK, 2);
    EXPECT_EQ(OVDeprecatedFileWarningDlgImp::kOther, 3);
}

} // namespace
