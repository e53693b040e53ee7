/*
 * Checks when the save, save-as and revert commands are offered and what running them does to a
 * fake document. Whether a command is offered is read through IsEnabledBy, which passes it a fake
 * menu item and returns the state the command set. The effects of Execute show up as calls in mLog
 * and as message boxes held by mDialogs. Tests set the dirty flag, path and secure state first,
 * since the commands decide from the document's current state.
 */
#include "OVRevertCommand.h"
#include "OVSaveDocumentAsCommand.h"
#include "OVSaveDocumentCommand.h"

#include "FileTestSupport.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVFakeDocument.h"
#include "OVTestApp.h"
#include "StFakeDialogFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A menu item that keeps what the command set.
class FakeItem : public OVCommandUIObjectImp
{
public:
    // Writes through to the caller's bool, so the result can be read without access to the item
    // once it is wrapped. The bool has to outlive the item.
    explicit FakeItem(bool& enabled) : mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return 0; }

private:
    bool& mEnabled;
};

// Starts from false, so a command that never calls SetEnabled counts as disabled. UpdateUI must
// also return true, even when the command ends up disabled or has no document.
bool IsEnabledBy(OVCommandImp& command)
{
    bool enabled = false;
    OVCommandUIObject item(new FakeItem(enabled));
    EXPECT_TRUE(command.UpdateUI(item));
    return enabled;
}

} // namespace

class OVDocumentCommandsTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        // The file has to exist on disk, because a path whose file is missing counts as never
        // saved when Save decides whether it is offered.
        WriteWholeFile(mSavedPath, "saved");
        mPair.mPlatform->mTitle = "Draft.ovx";
    }

    OVFakePlatformDocument& Platform() { return *mPair.mPlatform; }
    OVDocument* Document() { return mPair.mDocument; }

    const std::string mSavedPath = mFolder / "Draft.ovx";
    // Declared before mPair, which is built with a reference to it.
    OVFakeDocumentLog mLog;
    OVFakeDocumentPair mPair{mLog, "Draft.ovx"};
    StFakeDialogFactory mDialogs;
};

// Save is enabled when the document is not secure and is either dirty or without a file. A clean
// document with no file is offered; a dirty one with a file is not once it is secure.
TEST_F(OVDocumentCommandsTest, SaveIsOfferedForChangesOrAMissingFileUnlessSecure)
{
    struct Case
    {
        bool dirty;
        bool hasFile;
        bool secure;
        bool enabled;
    };
    const Case cases[] = {
        {false, false, false, true}, // never saved
        {false, true, false, false}, // saved and unchanged
        {true, true, false, true},   // changed
        {true, false, false, true},  // changed, never saved
        {true, true, true, false},   // secure
        {false, false, true, false}, // secure, never saved
    };
    for (const Case& c : cases) {
        // The cases share one document, so each pass sets all three states and nothing carries
        // over from the case before.
        Platform().mDirty = c.dirty;
        Platform().mPath = c.hasFile ? mSavedPath : std::string();
        Document()->SetSecure(c.secure);
        OVSaveDocumentCommand command(Document());
        EXPECT_EQ(IsEnabledBy(command), c.enabled)
            << "dirty " << c.dirty << " file " << c.hasFile << " secure " << c.secure;
    }
}

TEST_F(OVDocumentCommandsTest, SaveOfAFileThatWasDeletedIsOffered)
{
    // The path is set, but no file was ever written there, so having a path is not enough to make
    // Save unavailable.
    Platform().mPath = mFolder / "Gone.ovx";
    OVSaveDocumentCommand command(Document());
    EXPECT_TRUE(IsEnabledBy(command));
}

TEST_F(OVDocumentCommandsTest, SaveRunsThePlatformSave)
{
    OVSaveDocumentCommand command(Document());
    EXPECT_TRUE(command.Execute());
    EXPECT_THAT(mLog.mCalls, ElementsAre("Save"));
}

TEST_F(OVDocumentCommandsTest, SaveAsRunsThePanelUnlessSecure)
{
    OVSaveDocumentAsCommand command(Document());
    EXPECT_TRUE(IsEnabledBy(command));
    EXPECT_TRUE(command.Execute());
    EXPECT_THAT(mLog.mCalls, ElementsAre("SaveAsWithPanel"));
    // The same command object is asked again, which shows that the secure state is read at each
    // UpdateUI and not kept from construction.
    Document()->SetSecure(true);
    EXPECT_FALSE(IsEnabledBy(command));
}

TEST_F(OVDocumentCommandsTest, CommandsWithoutADocumentDoNothing)
{
    OVSaveDocumentCommand save(nullptr);
    OVSaveDocumentAsCommand saveAs(nullptr);
    OVRevertCommand revert(nullptr);
    EXPECT_FALSE(IsEnabledBy(save));
    EXPECT_FALSE(IsEnabledBy(saveAs));
    EXPECT_FALSE(IsEnabledBy(revert));
    // With no document, the two save commands still return true from Execute while revert returns
    // false. Callers that use the result see that difference.
    EXPECT_TRUE(save.Execute());
    EXPECT_TRUE(saveAs.Execute());
    EXPECT_FALSE(revert.Execute());
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());
}

// Revert needs both unsaved changes and a file to go back to; either one alone leaves it disabled.
TEST_F(OVDocumentCommandsTest, RevertIsOfferedForAChangedDocumentWithAFile)
{
    struct Case
    {
        bool dirty;
        bool hasFile;
        bool enabled;
    };
    const Case cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const Case& c : cases) {
        Platform().mDirty = c.dirty;
        Platform().mPath = c.hasFile ? mSavedPath : std::string();
        OVRevertCommand command(Document());
        EXPECT_EQ(IsEnabledBy(command), c.enabled) << "dirty " << c.dirty << " file " << c.hasFile;
    }
}

TEST_F(OVDocumentCommandsTest, RevertAsksFirst)
{
    Platform().mDirty = true;
    Platform().mPath = mSavedPath;
    // Set before Execute, because the fake box answers as soon as the command shows it.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    OVRevertCommand command(Document());
    // Execute returns true even though the user cancels, so the result does not tell whether the
    // document was reverted.
    EXPECT_TRUE(command.Execute());

    // Ends the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
    EXPECT_EQ(box.mMessage, "Do you want to revert to the most recently saved revision of the "
                            "document \"Draft.ovx\"?");
    EXPECT_EQ(box.mInformative, "Your current changes will be lost.");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKCancelButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kCautionDialogType));
    EXPECT_EQ(box.mParent, Document()->GetWindow());
    EXPECT_EQ(box.mFirstTitle, "Revert");
    EXPECT_EQ(box.mSecondTitle, "");
    // Cancel leaves the document as it was, changes and all.
    EXPECT_THAT(mLog.mCalls, IsEmpty());
    EXPECT_TRUE(Document()->IsDirty());
}

TEST_F(OVDocumentCommandsTest, RevertReopensTheSavedFile)
{
    // Stands in for the application and counts the documents it is asked to open, so it has to
    // exist before the command runs.
    OVTestApp app;
    Platform().mDirty = true;
    Platform().mPath = mSavedPath;
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    OVRevertCommand command(Document());
    EXPECT_TRUE(command.Execute());
    // The only logged call is Close: the changes are dropped without a save, and the file is then
    // opened again through the application.
    EXPECT_THAT(mLog.mCalls, ElementsAre("Close"));
    EXPECT_EQ(app.mOpenDocumentCount, 1);
}
