/*
 * Checks the message boxes that tell the user a file is locked, in use, read-only or could not be
 * opened. One factory supplies marked texts by number and a fake dialog factory records the boxes,
 * so an expected message shows which texts were used and on which side of the file name they
 * landed. ReportFileOpenError chooses its text by the error code and stays silent for zero.
 */
#include "OVFileWarnings.h"

#include "OVStringResourceFactory.h"
#include "OVStringResourceImp.h"
#include "StFakeDialogFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Numbered texts that show where each piece lands.
class FileWarningsStringResource : public OVStringResourceImp
{
public:
    FileWarningsStringResource(int id, std::string text)
        : OVStringResourceImp(id), mText(std::move(text))
    {}
    std::string GetString() const override { return mText; }

private:
    std::string mText;
};

class FileWarningsStringResourceFactory : public OVStringResourceFactory
{
public:
    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override
    {
        const auto found = mTexts.find(id);
        // An unknown id gives an empty text instead of failing, so a wrong number shows up as a
        // missing marker in the message.
        return std::make_unique<FileWarningsStringResource>(
            id, found == mTexts.end() ? "" : found->second);
    }

    std::map<int, std::string> mTexts = {
        {65010, "<in use: "}, {65011, " :in use>"}, {65033, " <locked>"}, {65041, " <failed>"}};
};

class OVFileWarningsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVStringResourceFactory::SetInstance(new FileWarningsStringResourceFactory);
    }
    // Runs even after a failed ASSERT, so the process-wide factory does not leak into other tests.
    void TearDown() override { OVStringResourceFactory::DeleteInstance(); }

    const std::vector<std::string>& Messages() const { return mDialogs.Factory().mMessages; }

    StFakeDialogFactory mDialogs;
};

TEST_F(OVFileWarningsTest, EachWarningComposesItsText)
{
    WarnFileInUseSaveAs("Draft.ovx");
    WarnFileOpenedReadOnly();
    WarnFileLocked("Draft.ovx");
    WarnFileInUse("Draft.ovx");

    // The first two sentences contain no marker, so they do not come from the numbered texts. The
    // last one is put together from two of them, 65010 before the name and 65011 after it.
    EXPECT_THAT(Messages(),
                ElementsAre("Draft.ovx is in use. Please save the file with another name.",
                            "This file is in use. It has been opened as read-only.",
                            "Draft.ovx <locked>", "<in use: Draft.ovx :in use>"));
}

TEST_F(OVFileWarningsTest, EveryWarningIsANoteWithOneOKButton)
{
    WarnFileInUseSaveAs("a");
    WarnFileOpenedReadOnly();
    WarnFileLocked("a");
    WarnFileInUse("a");
    ReportFileOpenError("a", -43);

    const auto& boxes = mDialogs.Factory().mMessageBoxes;
    // Without the count, the loop below would pass on an empty list.
    ASSERT_EQ(boxes.size(), 5u);
    for (const OVFakeMessageBox& box : boxes) {
        EXPECT_FALSE(box.mExtended);
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_TRUE(box.mType.IsSameAs(kNoteDialogType)) << box.mMessage;
        EXPECT_EQ(box.mParent, nullptr);
        EXPECT_EQ(box.mFirstTitle, "");
        EXPECT_EQ(box.mSecondTitle, "");
    }
}

TEST_F(OVFileWarningsTest, OpenErrorsTellTheUserUnlessThereWasNone)
{
    ReportFileOpenError("Draft.ovx", kFileLockedError);
    ReportFileOpenError("Draft.ovx", -43);
    ReportFileOpenError("Notes.ovx", 5);
    // The locked code gives the same text as WarnFileLocked. Both other codes, one negative and
    // one positive, share the general failure text.
    EXPECT_THAT(Messages(),
                ElementsAre("Draft.ovx <locked>", "Draft.ovx <failed>", "Notes.ovx <failed>"));
    EXPECT_EQ(kFileLockedError, -54);
}

TEST_F(OVFileWarningsTest, NoErrorShowsNothing)
{
    ReportFileOpenError("Draft.ovx", 0);
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
