#include "OVAskBeforeAutosaveDialog.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers as a user would: a button code and the two check boxes, set while
// it runs. Logs what it was asked to show.
class OVFakeAskBeforeAutosaveDlgImp : public OVAskBeforeAutosaveDlgImp
{
public:
    OVFakeAskBeforeAutosaveDlgImp(const std::string& title, const std::string& message,
                                  const std::string& saveButtonTitle, int* destroyed = nullptr)
        : OVAskBeforeAutosaveDlgImp(title, message, saveButtonTitle), mDestroyed(destroyed)
    {}
    ~OVFakeAskBeforeAutosaveDlgImp() override
    {
        if (mDestroyed)
            ++*mDestroyed;
    }

    int DoModal() override
    {
        // Setup is what calls the three setters below, so without it mShown would stay empty. The
        // answers are copied into the base class only here, which is why both flags still read
        // false before Run.
        Setup();
        mDontAskAgain = mAnswerDontAskAgain;
        mTurnOffAutosave = mAnswerTurnOff;
        return mAnswerCode;
    }

    int mAnswerCode = kDontSave;
    bool mAnswerDontAskAgain = false;
    bool mAnswerTurnOff = false;
    std::vector<std::string> mShown;

protected:
    void SetWindowTitle(const std::string& title) override { mShown.push_back("title " + title); }
    void SetMessage(const std::string& message) override { mShown.push_back("message " + message); }
    void SetSaveButtonTitle(const std::string& title) override
    {
        mShown.push_back("save " + title);
    }

private:
    // Belongs to the test, which must keep the counter alive longer than this object; null means
    // that nobody counts.
    int* mDestroyed;
};

} // namespace

class OVAskBeforeAutosaveDialogTest : public ::testing::Test
{
protected:
    // Gives the factory a fake for the next dialog; it stays reachable here.
    OVFakeAskBeforeAutosaveDlgImp& PrepareImp(int* destroyed = nullptr)
    {
        auto imp = std::make_unique<OVFakeAskBeforeAutosaveDlgImp>("t", "m", "", destroyed);
        // The reference is taken before the move, since the pointer is empty afterwards. The
        // object itself does not move, so the reference holds until the dialog deletes it.
        OVFakeAskBeforeAutosaveDlgImp& result = *imp;
        mFactory.Factory().mNextAskBeforeAutosaveDialog = std::move(imp);
        return result;
    }

    StFakeDialogFactory mFactory;
};

TEST_F(OVAskBeforeAutosaveDialogTest, TheThreeTextsReachTheFactory)
{
    PrepareImp();
    // The two hex escapes end at the P and at the question mark, as neither is a hex digit.
    OVAskBeforeAutosaveDialog dialog("Save \xD2Pilot\xD3?", "It has changed.", "Save Now");

    // The factory takes the message first and the window title second.
    ASSERT_EQ(mFactory.Factory().mRequests.size(), 1u);
    EXPECT_EQ(mFactory.Factory().mRequests[0],
              "CreateAskBeforeAutosaveDialog It has changed.|Save \xD2Pilot\xD3?|Save Now");
}

TEST_F(OVAskBeforeAutosaveDialogTest, CodeAndFlagsComeFromTheImplementation)
{
    struct Case
    {
        int code;
        bool dontAskAgain;
        bool turnOff;
    };
    for (const Case& c : {Case{OVAskBeforeAutosaveDlgImp::kSave, false, false},
                          Case{OVAskBeforeAutosaveDlgImp::kDontSave, true, false},
                          Case{OVAskBeforeAutosaveDlgImp::kSave, false, true},
                          Case{OVAskBeforeAutosaveDlgImp::kDontSave, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.dontAskAgain << " " << c.turnOff);
        // Each dialog deletes its fake, so every case needs a fresh one.
        OVFakeAskBeforeAutosaveDlgImp& imp = PrepareImp();
        imp.mAnswerCode = c.code;
        imp.mAnswerDontAskAgain = c.dontAskAgain;
        imp.mAnswerTurnOff = c.turnOff;
        OVAskBeforeAutosaveDialog dialog("q", "i", "");

        EXPECT_FALSE(dialog.GetDontAskAgain()) << "nothing answered before Run";
        EXPECT_FALSE(dialog.GetTurnOffAutosave());
        EXPECT_EQ(dialog.Run(), c.code);
        EXPECT_EQ(dialog.GetDontAskAgain(), c.dontAskAgain);
        EXPECT_EQ(dialog.GetTurnOffAutosave(), c.turnOff);
    }
}

TEST_F(OVAskBeforeAutosaveDialogTest, TheDialogDeletesItsImplementation)
{
    int destroyed = 0;
    {
        PrepareImp(&destroyed);
        OVAskBeforeAutosaveDialog dialog("q", "i", "");
        EXPECT_EQ(destroyed, 0);
    }
    // Exactly one, so the fake went with the dialog and was not deleted a second time.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(OVAskBeforeAutosaveDialogTest, NoImplementationFromTheFactoryIsAnInternalError)
{
    // PrepareImp was not called, so the factory has no fake to give.
    EXPECT_THROW(OVAskBeforeAutosaveDialog("q", "i", ""), OVAssert);
}

// A plain TEST, because the fixture would bring its own factory along.
TEST(OVAskBeforeAutosaveDialogNoFactoryTest, NoFactoryIsAnInternalError)
{
    OVDialogFactory::DeleteInstance();
    EXPECT_THROW(OVAskBeforeAutosaveDialog("q", "i", ""), OVAssert);
}

TEST(OVAskBeforeAutosaveDlgImpTest, SetupKeepsTheSaveButtonTitleWhenNoneWasGiven)
{
    OVFakeAskBeforeAutosaveDlgImp withTitle("Title", "Message", "Save Now");
    withTitle.DoModal();
    EXPECT_EQ(withTitle.mShown,
              (std::vector<std::string>{"title Title", "message Message", "save Save Now"}));

    // An empty title means that SetSaveButtonTitle is not called at all: two lines are logged
    // instead of three.
    OVFakeAskBeforeAutosaveDlgImp withoutTitle("Title", "Message", "");
    withoutTitle.DoModal();
    EXPECT_EQ(withoutTitle.mShown, (std::vector<std::string>{"title Title", "message Message"}));
}
