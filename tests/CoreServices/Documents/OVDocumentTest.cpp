/*
 * Exercises a document that is split in two: the document itself, and a platform half that
 * supplies the title, dirty flag, window state and file operations. Many tests use a pair of fakes
 * that write their calls into one shared log, so an expected list of entries fixes both which
 * calls got through and in what order. Others leave out the platform half to show which operations
 * then give neutral answers and which assert. Attaching a platform half also enters the document
 * in a static list of open documents, and destroying the document takes it out again.
 */
#include "OVDocument.h"

#include "OVAssert.h"
#include "OVDiskFullException.h"
#include "OVDocumentSecurity.h"
#include "OVFakeDocument.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVMessageDispatcher.h"
#include "OVNotAOrvaneFileException.h"
#include "OVNotification.h"
#include "OVNullPlatformDocument.h"
#include "OVOStream.h"
#include "OVObserver.h"
#include "OVSaveAsFormat.h"
#include "OVStringResourceFactory.h"
#include "OVStringResourceImp.h"
#include "OVXMLUserDataCollection.h"
#include "StFakeDialogFactory.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records each notification with the dirty state the platform half had when
// it arrived.
class DirtyObserver : public OVObserver
{
public:
    // Registers itself here and unregisters in the destructor, so it must be destroyed before the
    // center. The platform pointer is borrowed and may be null.
    DirtyObserver(OVNotificationCenter& center, const OVFakePlatformDocument* platform)
        : mCenter(center), mPlatform(platform)
    {
        mCenter.AddObserver(this, kActiveDocumentWasMarkedDirtyNotification);
    }
    ~DirtyObserver() override
    {
        mCenter.RemoveObserver(this, kActiveDocumentWasMarkedDirtyNotification);
    }

    void Notify(const OVNotification& notification) override
    {
        // Reading the flag during delivery, not afterwards, is what reveals whether the
        // notification came before or after the change. The bool is promoted to int, so an entry
        // ends in 0 or 1; a null platform gives 0.
        mSeen.push_back(notification.GetName() + " while dirty " +
                        std::to_string(mPlatform != nullptr && mPlatform->IsDirty()));
    }

    std::vector<std::string> mSeen;

private:
    OVNotificationCenter& mCenter;
    const OVFakePlatformDocument* mPlatform;
};

// Compares addresses and never follows the argument, so a test can ask about a document that has
// already been deleted.
bool IsOpen(const OVDocument* document)
{
    const std::vector<OVDocument*>& open = OVDocument::GetOpenDocuments();
    return std::count(open.begin(), open.end(), document) > 0;
}

class OVDocumentTest : public ::testing::Test
{
protected:
    OVFakeDocumentLog mLog;
    StTestNotificationCenter mNotifications;
};

TEST_F(OVDocumentTest, NameFormOneCutsTheTitleBeforeItsLastFullStop)
{
    struct Case
    {
        std::string mTitle;
        int mForm;
        std::string mName;
    };
    // "a.b.c" loses only ".c", and ".ovx" has its one full stop at the very start, so nothing is
    // left of it. A title without a full stop stays whole, and form 0 gives the title unchanged.
    const std::vector<Case> cases = {
        {"Draft.ovx", 1, "Draft"}, {"Draft", 1, "Draft"},         {"a.b.c", 1, "a.b"},
        {".ovx", 1, ""},           {"Draft.ovx", 0, "Draft.ovx"},
    };
    OVFakeDocumentPair pair(mLog, "");
    for (const Case& c : cases) {
        // One pair serves all cases, which works because GetName takes the title from the platform
        // half on each call.
        pair.mPlatform->mTitle = c.mTitle;
        EXPECT_EQ(pair.mDocument->GetName(c.mForm), c.mName) << c.mTitle << " form " << c.mForm;
    }
}

TEST_F(OVDocumentTest, WithoutAPlatformHalfWindowQueriesAreNeutralAndSetDirtyPostsNothing)
{
    OVFakeDocument document(mLog);
    DirtyObserver observer(mNotifications.Center(), nullptr);

    const OVWindowState state = document.GetWindowState();
    EXPECT_EQ(state.GetMode(), OVWindowState::kUnsetMode);
    EXPECT_EQ(state.GetLocation(), OVGenericRect<int>());
    EXPECT_FALSE(state.IsVisible());
    // There is no platform half to pass the state to, so all that is required is that the call
    // returns normally.
    document.SetWindowState(OVWindowState(OVWindowState::kNormalMode, {1, 2, 3, 4}, true));
    EXPECT_EQ(document.GetWindow(), nullptr);
    EXPECT_FALSE(document.IsCorlanDocument());

    document.SetDirty(true);
    EXPECT_THAT(observer.mSeen, IsEmpty());
    // Construction alone does not put a document in the open list; attaching a platform half does.
    EXPECT_FALSE(IsOpen(&document));
}

TEST_F(OVDocumentTest, OperationsThatNeedThePlatformHalfAssertWithoutOne)
{
    OVFakeDocument document(mLog);
    // These three throw where the window queries above give defaults, so a caller must have a
    // platform half attached before using them.
    EXPECT_THROW(document.IsDirty(), OVAssert);
    EXPECT_THROW(document.GetTitle(), OVAssert);
    EXPECT_THROW(document.Save(), OVAssert);
}

TEST_F(OVDocumentTest, SetDirtyPostsTheNotificationBeforeMarkingTheDocument)
{
    OVFakeDocumentPair pair(mLog, "Draft.ovx");
    DirtyObserver observer(mNotifications.Center(), pair.mPlatform.get());

    pair.mDocument->SetDirty(true);
    pair.mDocument->SetDirty(false);

    // The first entry shows the flag still 0 when true is about to be set, the second shows it
    // still 1 when false is about to be set. Clearing the flag posts the same notification, so an
    // observer cannot take its arrival to mean that the document is now dirty.
    EXPECT_THAT(observer.mSeen, ElementsAre("Active Document Was Marked Dirty while dirty 0",
                                            "Active Document Was Marked Dirty while dirty 1"));
    EXPECT_THAT(mLog.mCalls, ElementsAre("SetDirty 1", "SetDirty 0"));
    EXPECT_FALSE(pair.mDocument->IsDirty());
}

TEST_F(OVDocumentTest, WindowStateAndForwardersReachThePlatformHalf)
{
    OVFakeDocumentPair pair(mLog, "Draft.ovx");
    const OVWindowState state(OVWindowState::kMinimizedMode, {10, 20, 300, 400}, true);
    pair.mDocument->SetWindowState(state);
    EXPECT_EQ(pair.mDocument->GetWindowState(), state);
    EXPECT_EQ(pair.mDocument->GetWindow(), pair.mPlatform->GetWindow());

    pair.mDocument->SetTitle("Other.ovx");
    EXPECT_EQ(pair.mDocument->GetTitle(), "Other.ovx");
    pair.mDocument->Refresh();
    pair.mDocument->Save();
    pair.mDocument->FileWasMoved();
    pair.mDocument->ClosePlatformDocument();
    // Refresh arrives as Invalidate and ClosePlatformDocument as Close. The window state, the
    // title and FileWasMoved leave no entry, which is why five calls after the window checks give
    // only three lines.
    EXPECT_THAT(mLog.mCalls, ElementsAre("Invalidate", "Save", "Close"));
}

TEST_F(OVDocumentTest, TheOpenListGainsAnEntryPerAttachAndLosesThemOnDestruction)
{
    OVFakeDocumentPair first(mLog, "first");
    OVFakeDocumentPair second(mLog, "second");
    OVFakeDocumentPair third(mLog, "third");
    // A second attach is not checked for a duplicate.
    second.mDocument->SetPlatformDocument(second.mPlatform.get());

    // Each pair attaches itself on construction, which gives the first three entries in order; the
    // extra attach puts the second document at the end once more.
    const std::vector<OVDocument*> expected = {first.mDocument, second.mDocument, third.mDocument,
                                               second.mDocument};
    std::vector<OVDocument*> open = OVDocument::GetOpenDocuments();
    // The list belongs to the whole process, so documents from elsewhere could come first and only
    // the last four entries are compared. Without this check, end() - 4 could point before the
    // beginning.
    ASSERT_GE(open.size(), 4U);
    EXPECT_EQ(std::vector<OVDocument*>(open.end() - 4, open.end()), expected);

    OVDocument* gone = first.mDocument;
    // Deleting the platform half deletes its document too, so the address had to be saved
    // beforehand.
    first.mPlatform.reset();
    EXPECT_FALSE(IsOpen(gone));
    EXPECT_EQ(mLog.mDestroyedDocuments, 1);

    // No entry may outlive its document: autosave walks the list.
    OVDocument* twice = second.mDocument;
    second.mPlatform.reset();
    EXPECT_FALSE(IsOpen(twice));
    // Fetched again because open is a copy and does not follow changes to the list.
    open = OVDocument::GetOpenDocuments();
    // The second document stood both before and after the third. If its destructor removed just
    // the first match, a dangling pointer would be left here at the end.
    EXPECT_EQ(open.back(), third.mDocument);
}

TEST_F(OVDocumentTest, AttachingClearsTheTemplateFlagsAndTheImageSize)
{
    OVFakeDocument document(mLog);
    EXPECT_TRUE(document.IsNewDocument());
    EXPECT_FALSE(document.IsSaveAsTemplate());
    document.SetSaveAsTemplate(true);
    document.SetLastImageSize(1234);
    ASSERT_NE(document.GetUserData(), nullptr);
    EXPECT_TRUE(document.GetUserData()->IsEmpty());

    // SetDocument must not be called on this platform: a platform half deletes its document when
    // it is destroyed, and this document lives on the stack.
    OVNullPlatformDocument platform;
    document.SetPlatformDocument(&platform);
    EXPECT_FALSE(document.IsNewDocument());
    EXPECT_FALSE(document.IsSaveAsTemplate());
    EXPECT_EQ(document.GetLastImageSize(), 0);
    EXPECT_TRUE(IsOpen(&document));
    // Null is refused, so this call cannot be used to detach a document from its platform half.
    EXPECT_THROW(document.SetPlatformDocument(nullptr), OVAssert);
}

TEST_F(OVDocumentTest, TheDocumentDeletesItsMessageDispatcher)
{
    class CountingDispatcher : public OVMessageDispatcher
    {
    public:
        explicit CountingDispatcher(int& deleted) : mDeleted(deleted) {}
        ~CountingDispatcher() override { ++mDeleted; }

    private:
        int& mDeleted;
    };
    int deleted = 0;
    {
        OVFakeDocument document(mLog);
        // Ownership passes with the raw pointer, so the caller must not delete the dispatcher. The
        // counter is declared outside the block because the dispatcher's destructor still writes
        // to it.
        document.SetMessageDispatcher(new CountingDispatcher(deleted));
        EXPECT_NE(document.GetMessageDispatcher(), nullptr);
    }
    EXPECT_EQ(deleted, 1);
}

TEST_F(OVDocumentTest, SecurityIsOneBoolInsideItsFrameAndIsCopiedByValue)
{
    OVDocumentSecurity security;
    EXPECT_EQ(security.GetObjectID(), -1);
    security.SetSecure(true);
    OVMemObject memory(256, 256);
    {
        // The inner block ends the output stream before the bytes are compared and read back.
        OVOStream out(memory);
        out.WriteObject(security);
    }
    const std::vector<unsigned char> expected = {0, 0, 0, 2, 0, 1};
    // The length is asserted first, because std::equal takes its range from expected alone and
    // would run past the end of a shorter buffer.
    ASSERT_EQ(memory.GetLength(), static_cast<std::int32_t>(expected.size()));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                           reinterpret_cast<const unsigned char*>(memory.GetData())));

    OVDocumentSecurity read;
    // The same memory is used for writing and reading, so the position goes back to the start
    // before the object is read.
    memory.SetPosition(0);
    OVIStream in(memory);
    in.ReadObject(read);
    EXPECT_TRUE(read.IsSecure());
    EXPECT_EQ(read, security);

    OVFakeDocument document(mLog);
    document.SetSecurity(security);
    EXPECT_TRUE(document.IsSecure());
    document.SetSecure(false);
    EXPECT_FALSE(document.IsSecure());
    // The document holds its own copy, so clearing its flag leaves the object passed to
    // SetSecurity as it was.
    EXPECT_TRUE(security.IsSecure());
}

TEST_F(OVDocumentTest, NotAnOrvaneFileHasItsMessageAndCodeZero)
{
    const OVNotAOrvaneFileException exception;
    EXPECT_EQ(exception.GetMessage(), "File header indicates that this is not a Orvane file.");
    EXPECT_EQ(exception.GetCode(), 0);
}

TEST_F(OVDocumentTest, TheBaseAnswersNoCommandAndOnlyNullFormats)
{
    // Overrides none of the functions checked below, so each answer comes from the base class and
    // not from a fake.
    class BareDocument : public OVDocument
    {
    public:
        void Read(OVIStream&) override {}
        void Write(OVOStream&) override {}
        int GetPageCount() override { return 0; }
        OVTextInterface* GetTextInterface() override { return nullptr; }
        std::shared_ptr<OVTextInterface> GetTextObject() override { return nullptr; }
    };
    BareDocument document;
    EXPECT_FALSE(document.GetCommand(OVDocument::kSaveCommandId).IsValid());
    EXPECT_EQ(document.GetNativeFormat(), kNullSaveAsFormat);
    EXPECT_EQ(document.GetExportFormat(), kNullSaveAsFormat);
    EXPECT_THAT(document.GetExportFormats(), IsEmpty());
    EXPECT_THAT(document.GetSaveAsFormats(), IsEmpty());
    EXPECT_FALSE(document.HasExportFormats());
    // Both getters hand back the document itself, so their results are valid exactly as long as
    // the document is.
    EXPECT_EQ(document.GetDocument(), &document);
    EXPECT_EQ(document.GetUndoMgr(), &document);
}

TEST_F(OVDocumentTest, AutosaveForwardersRunTheSaveCommandBetweenBeginAndEnd)
{
    OVFakeDocumentPair pair(mLog, "Draft.ovx");
    pair.mDocument->BeginAutosave("Backup of Draft.ovx");
    pair.mDocument->SaveThroughCommand();
    pair.mDocument->EndAutosave();
    // The save entry carries the document's title and not the backup name given to BeginAutosave.
    // The order matters: the save has to fall between the two autosave calls.
    EXPECT_THAT(mLog.mCalls, ElementsAre("BeginAutosave Backup of Draft.ovx",
                                         "Save command Draft.ovx", "EndAutosave"));
}

TEST_F(OVDocumentTest, ReloadingADocumentWithoutAFileKeepsItOpen)
{
    OVFakeDocumentPair pair(mLog, "Untitled");
    pair.mDocument->ReloadFromFile();
    // An empty log means that the reload gave up before any Close reached the platform half.
    EXPECT_THAT(mLog.mCalls, IsEmpty());
}

// Numbered texts that show where each piece lands.
class DocumentStringResourceFactory : public OVStringResourceFactory
{
public:
    class Text : public OVStringResourceImp
    {
    public:
        Text(int id, std::string text) : OVStringResourceImp(id), mText(std::move(text)) {}
        std::string GetString() const override { return mText; }

    private:
        std::string mText;
    };

    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override
    {
        // Ids other than 65040 give an empty text, so a message built from the wrong one would
        // lack the marker.
        return std::make_unique<Text>(id, id == 65040 ? "<disk full> " : "");
    }
};

TEST_F(OVDocumentTest, ReportDiskFullNamesTheFileThenThrows)
{
    // Has to be installed before ReportDiskFull looks up its text. The factory is shared by the
    // whole process, so it is removed again at the end of the test.
    OVStringResourceFactory::SetInstance(new DocumentStringResourceFactory);
    StFakeDialogFactory dialogs;
    OVFakeDocumentPair pair(mLog, "Untitled 2");

    try {
        pair.mDocument->ReportDiskFull();
        // Reached only if ReportDiskFull returns normally, which it must not do.
        ADD_FAILURE() << "no exception";
    } catch (const OVDiskFullException& exception) {
        EXPECT_EQ(exception.GetCode(), 0);
    }
    // The box was recorded although the call ended in an exception, so the user is told before the
    // throw.
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1U);
    const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes.front();
    EXPECT_EQ(box.mMessage, "<disk full> Untitled 2");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    OVStringResourceFactory::DeleteInstance();
}

} // namespace
