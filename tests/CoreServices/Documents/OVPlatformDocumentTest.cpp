/*
 * Tests the platform half of a document in its headless form, which has a document attached but no
 * real file, window or printer. Queries give neutral answers and commands do nothing, except that
 * AutoSave and SaveThroughCommand still reach the attached document. The platform half owns that
 * document and deletes it on destruction. It also says whether the document may close, which
 * depends on the OVDocClosePreventer objects alive for it.
 */
#include "OVPlatformDocument.h"

#include "OVDocClosePreventer.h"
#include "OVFakeDocument.h"
#include "OVGraphics.h"
#include "OVNullPlatformDocument.h"
#include "OVNullPrintContextImp.h"
#include "OVNullWindow.h"
#include "OVPrintSpec.h"
#include "StFakeGraphicsFactory.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A headless document: the null platform with a fake document attached.
struct HeadlessDocument
{
    explicit HeadlessDocument(OVFakeDocumentLog& log) : mPlatform(new OVNullPlatformDocument)
    {
        mDocument = new OVFakeDocument(log, mPlatform.get(), "headless");
        // The link has to be made in both directions. The constructor above told the document
        // about its platform; without this call the platform would have no document to save or to
        // delete.
        mPlatform->SetDocument(mDocument);
    }

    std::unique_ptr<OVNullPlatformDocument> mPlatform;
    // Borrowed: the document belongs to mPlatform, and this pointer dangles once that is reset.
    OVFakeDocument* mDocument;
};

class OVPlatformDocumentTest : public ::testing::Test
{
protected:
    OVFakeDocumentLog mLog;
    StTestNotificationCenter mNotifications;
};

TEST_F(OVPlatformDocumentTest, TheNullPlatformAnswersEveryRequestNeutrally)
{
    HeadlessDocument headless(mLog);
    OVNullPlatformDocument& platform = *headless.mPlatform;

    EXPECT_FALSE(platform.IsDirty());
    EXPECT_FALSE(platform.HasFile());
    EXPECT_EQ(platform.GetTitle(), "");
    EXPECT_FALSE(platform.GetFileSpec().Exists());
    EXPECT_EQ(platform.GetFileSpec().Get(), nullptr);
    const OVWindowState state = platform.GetWindowState();
    EXPECT_EQ(state.GetMode(), OVWindowState::kUnsetMode);
    EXPECT_FALSE(state.IsVisible());
    EXPECT_EQ(state.GetLocation(), OVGenericRect<int>());
    // Here the window is a real object that does nothing, whereas a document without any platform
    // half answers null.
    ASSERT_NE(platform.GetWindow(), nullptr);
    EXPECT_NE(dynamic_cast<OVNullWindow*>(platform.GetWindow()), nullptr);
    EXPECT_FALSE(platform.IsOnlineProjectFile());
    EXPECT_FALSE(platform.IsCorlanDocument());

    // Nothing happens, and the document stays.
    headless.mDocument->SetDirty(true);
    EXPECT_FALSE(headless.mDocument->IsDirty());
    platform.SetTitle("Draft.ovx");
    EXPECT_EQ(platform.GetTitle(), "");
    platform.SetWindowState(OVWindowState(OVWindowState::kNormalMode, {1, 2, 3, 4}, true));
    EXPECT_EQ(platform.GetWindowState().GetMode(), OVWindowState::kUnsetMode);
    platform.Save();
    // Close must not delete the document either; the checks at the end find it still attached and
    // none destroyed.
    platform.Close();
    platform.SaveAsWithPanel();
    platform.Invalidate();
    platform.ShowStatusMessage("Saving");
    platform.ClearStatusMessage();
    EXPECT_EQ(platform.GetDocument(), headless.mDocument);
    EXPECT_EQ(mLog.mDestroyedDocuments, 0);
    EXPECT_THAT(mLog.mCalls, IsEmpty());
}

TEST_F(OVPlatformDocumentTest, TheNullPrintSpecificationKeepsItsPageRange)
{
    OVNullPlatformDocument platform;
    OVPrintSpec spec = platform.GetPrintSpec();
    ASSERT_NE(spec.GetImp(), nullptr);
    EXPECT_EQ(spec.GetPageRange(), "");
    // Unlike the null platform, which forgets a title it is given, the null print specification
    // does keep its setting.
    spec.SetPageRange("3-4");
    EXPECT_EQ(spec.GetPageRange(), "3-4");
    // Each request gives a new print record.
    EXPECT_EQ(platform.GetPrintSpec().GetPageRange(), "");
}

TEST_F(OVPlatformDocumentTest, TheNullPrintContextPrintsNothing)
{
    StFakeGraphicsFactory graphics;
    OVNullPrintContextImp context;
    // The answer is false, yet the page calls that follow must still be accepted.
    EXPECT_FALSE(context.BeginDocument("Draft.ovx"));
    EXPECT_FALSE(context.EndDocument());
    context.BeginPage();
    context.EndPage();
    context.SetPaperRect({0, 0, 612, 792});
    // The paper rectangle set just before is not kept, so the size stays at its default.
    EXPECT_EQ(context.GetPaperSize(), OVGenericRect<int>());
    EXPECT_EQ(context.GetPaperRectangle(), OVGenericRect<int>());
    EXPECT_EQ(context.GetPageOrigin(), OVGenericPoint<int>());
    EXPECT_FALSE(context.IsPreviewOrFile());
    const OVGraphics drawing = context.GetGraphics();
    (void)drawing;
}

TEST_F(OVPlatformDocumentTest, AutoSaveOfAHeadlessDocumentStillRunsItsSaveCommand)
{
    HeadlessDocument headless(mLog);
    headless.mPlatform->AutoSave();
    headless.mPlatform->SaveThroughCommand();
    // One entry from each call: with a document attached, AutoSave has the same effect on the log
    // as SaveThroughCommand.
    EXPECT_THAT(mLog.mCalls, ElementsAre("Save command headless", "Save command headless"));

    // Without a document there is nothing to run.
    OVNullPlatformDocument empty;
    empty.AutoSave();
    EXPECT_EQ(mLog.mCalls.size(), 2U);
}

TEST_F(OVPlatformDocumentTest, DeletingThePlatformHalfDeletesTheDocument)
{
    {
        HeadlessDocument headless(mLog);
    }
    // The block destroyed only the platform half directly; the raw document pointer was deleted
    // through it. The count carries on below, where the fake platform adds the second deletion.
    EXPECT_EQ(mLog.mDestroyedDocuments, 1);
    {
        OVFakeDocumentPair pair(mLog, "Draft.ovx");
    }
    EXPECT_EQ(mLog.mDestroyedDocuments, 2);
}

TEST_F(OVPlatformDocumentTest, EveryPreventerMustGoBeforeTheDocumentMayClose)
{
    HeadlessDocument headless(mLog);
    // Has no preventer of its own and shows that a block applies to one document, not to all.
    HeadlessDocument other(mLog);
    OVDocument* document = headless.mDocument;
    EXPECT_TRUE(IsDocumentCloseAllowed(document));

    auto first = std::make_unique<OVDocClosePreventer>(document);
    auto second = std::make_unique<OVDocClosePreventer>(document);
    EXPECT_EQ(first->GetDocument(), document);
    EXPECT_FALSE(IsDocumentCloseAllowed(document));
    EXPECT_FALSE(headless.mPlatform->IsDocumentCloseAllowed());
    EXPECT_TRUE(other.mPlatform->IsDocumentCloseAllowed());

    // Two preventers hold the same document, so releasing one must not lift the block. A plain
    // flag cleared by the first destructor would fail here.
    first.reset();
    EXPECT_FALSE(headless.mPlatform->IsDocumentCloseAllowed());
    second.reset();
    EXPECT_TRUE(headless.mPlatform->IsDocumentCloseAllowed());
}

} // namespace
