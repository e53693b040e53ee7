/*
 * Checks how a desktop document saves, which window and host it relies on, and when opening one
 * closes the document in front. BytesDocument stands for the document: SaveSafely calls its
 * SaveToFile with the temporary path, and the tests compare that path, the target and the folder's
 * contents afterwards. FakeHost stands for the controller and logs the requests that reach it, so
 * their order can be checked. In the replacement tests the front host owns the front document, and
 * constructing a new document is what may make that host drop it.
 */
#include "OMDocument.h"

#include "FileTestSupport.h"
#include "LPrintSpec.h"
#include "OMDocumentHost.h"
#include "OMDocumentTypes.h"
#include "OMPaper.h"
#include "OMPrintSpec.h"
#include "OMWindow.h"
#include "OVAssert.h"
#include "OVDiskFullException.h"
#include "OVDocClosePreventer.h"
#include "OVFakeDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPrintSpec.h"
#include "StTestNotificationCenter.h"

#include <QApplication>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The document controller's side, in plain members; it logs what it was
// asked. Closing deletes the document it holds, as the real one does.
class FakeHost : public OMDocumentHost
{
public:
    void UpdateChangeCount(bool changeDone) override
    {
        mCalls.push_back("UpdateChangeCount " + std::to_string(changeDone));
        // IsDocumentEdited answers from this value, so a change reported by the document comes
        // back to it when it is asked whether it is dirty.
        mEdited = changeDone;
    }
    bool IsDocumentEdited() const override { return mEdited; }
    void SaveDocument() override { mCalls.push_back("SaveDocument"); }
    bool SaveToPath(const std::string& path, const std::string& typeName) override
    {
        mCalls.push_back("SaveToPath " + path + " " + typeName);
        // Nothing is written here. Keeping the path is enough for the document to have a file from
        // now on.
        mPath = path;
        return true;
    }
    void SaveDocumentAs() override { mCalls.push_back("SaveDocumentAs"); }
    std::string GetFilePath() const override { return mPath; }
    std::string GetDisplayName() const override { return "Shown Name"; }
    void CloseDocument() override
    {
        mCalls.push_back("CloseDocument");
        // Destroys the document while its own request to close may still be running. The log
        // belongs to the host, so the entry above outlives it.
        mDocument.reset();
    }

    bool mEdited = false;
    std::string mPath;
    std::vector<std::string> mCalls;
    std::unique_ptr<OMDocument> mDocument;
};

// A desktop document whose file is the given bytes; it can be made to fail
// halfway through the writing. It records the files it was asked to write.
class BytesDocument : public OMDocument
{
public:
    // Passes the host to the base class, so dirty state, file and saving go through it. The other
    // constructor leaves the document without one, which is enough for SaveSafely.
    BytesDocument(OVFakeDocumentLog& log, OMDocumentHost* host) : OMDocument(host)
    {
        SetDocument(new OVFakeDocument(log, this, "bytes"));
    }
    explicit BytesDocument(OVFakeDocumentLog& log)
    {
        SetDocument(new OVFakeDocument(log, this, "bytes"));
    }

    void SaveToFile(const OVFile& file) override
    {
        // Noted before the writing, so a path is on record even when the write fails. An empty
        // list therefore means that SaveToFile was never reached.
        mWrittenPaths.push_back(file.GetPath());
        // The bytes are on disk before the exception is thrown, so a failing save really has a
        // temporary file to clean up.
        WriteWholeFile(file.GetPath(), mBytes);
        if (mFailAfterWriting)
            throw OVDiskFullException(28);
    }
    std::string GetXMLText() override { return "<Orvane/>"; }
    int GetFileTypeCode() override { return 6; }

    // Gives the document a window over the widget.
    void GiveWindow(QWidget* widget) { SetWindow(new OMWindow(widget)); }

    std::string mBytes = "new contents";
    bool mFailAfterWriting = false;
    std::vector<std::string> mWrittenPaths;
};

// The names are sorted because directory_iterator gives them in no particular order. Hidden names
// are included, so a leftover temporary file, which starts with a dot, shows up.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Builds the name that attempt i should use. With a seed of 100, base Draft, extension .ovx and i
// = 0 it gives .Draft102.ovx.<process id>.saving, and i = 3 gives the number 105. The tests call
// it before and after a save, so they also rely on the save leaving the seed as it was.
std::string TemporaryName(const std::string& base, int i, const std::string& extension)
{
    return "." + base + std::to_string(OMDocument::GetTemporaryNameSeed() + 2 + i) + extension +
           "." + std::to_string(::getpid()) + ".saving";
}

class OMDocumentTest : public DesktopFileTest
{
protected:
    OVFakeDocumentLog mLog;
    StTestNotificationCenter mNotifications;
};

TEST_F(OMDocumentTest, SaveSafelyReplacesTheTargetThroughATemporaryFileInItsFolder)
{
    // The target gets mode 0640 below, unlike a usual new file. As the save puts another file in
    // its place, the mode must be carried over to the replacement.
    const std::string target = mFolder / "Draft.ovx";
    WriteWholeFile(target, "old contents");
    ::chmod(target.c_str(), 0640);
    BytesDocument document(mLog);

    EXPECT_EQ(document.SaveSafely(OVFileSpec(target)), 0);

    EXPECT_EQ(ReadWholeFile(target), "new contents");
    ASSERT_EQ(document.mWrittenPaths.size(), 1U);
    // The write went to the first temporary name in the target's own folder and not to the target
    // itself.
    EXPECT_EQ(document.mWrittenPaths.front(), mFolder / TemporaryName("Draft", 0, ".ovx"));
    EXPECT_THAT(FolderEntries(mFolder.GetPath()), ElementsAre("Draft.ovx"));
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640U);
}

TEST_F(OMDocumentTest, SaveSafelyCreatesAMissingTargetAndNumbersANameWithoutExtension)
{
    const std::string target = mFolder / "Notes";
    BytesDocument document(mLog);
    EXPECT_EQ(document.SaveSafely(OVFileSpec(target)), 0);
    EXPECT_EQ(ReadWholeFile(target), "new contents");
    ASSERT_EQ(document.mWrittenPaths.size(), 1U);
    // With no extension the number simply ends the base name, and no stray dot is put in before
    // the process id.
    EXPECT_EQ(document.mWrittenPaths.front(), mFolder / TemporaryName("Notes", 0, ""));
}

TEST_F(OMDocumentTest, SaveSafelySkipsTakenNamesAndLeavesThemAlone)
{
    const std::string target = mFolder / "Draft.ovx";
    // Takes the names for attempts 0, 1 and 2, so the save has to settle on attempt 3. The
    // contents differ from the document's bytes, which would reveal an overwritten file.
    for (int i = 0; i < 3; ++i)
        WriteWholeFile(mFolder / TemporaryName("Draft", i, ".ovx"), "someone else's");
    BytesDocument document(mLog);

    EXPECT_EQ(document.SaveSafely(OVFileSpec(target)), 0);
    ASSERT_EQ(document.mWrittenPaths.size(), 1U);
    EXPECT_EQ(document.mWrittenPaths.front(), mFolder / TemporaryName("Draft", 3, ".ovx"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadWholeFile(mFolder / TemporaryName("Draft", i, ".ovx")), "someone else's");
}

TEST_F(OMDocumentTest, AThousandTakenNamesOverrunWithNothingWritten)
{
    const std::string target = mFolder / "Draft.ovx";
    WriteWholeFile(target, "old contents");
    // Occupies the whole range of attempts, so that no free name is left. Only that the files
    // exist matters, so they are empty.
    for (int i = 0; i < OMDocument::kTemporaryNameAttempts; ++i)
        WriteWholeFile(mFolder / TemporaryName("Draft", i, ".ovx"), "");
    BytesDocument document(mLog);

    // Caught by hand instead of with EXPECT_THROW because the text of the exception is checked
    // too. The failure after the call reports a save that returned normally.
    try {
        document.SaveSafely(OVFileSpec(target));
        ADD_FAILURE() << "no exception";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "Unique File Overrun");
    }
    EXPECT_THAT(document.mWrittenPaths, IsEmpty());
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    // The one added is the target: the taken names are all still there and nothing else has
    // appeared.
    EXPECT_EQ(FolderEntries(mFolder.GetPath()).size(),
              static_cast<std::size_t>(OMDocument::kTemporaryNameAttempts) + 1);
}

TEST_F(OMDocumentTest, AWriteThatFailsLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    const std::string target = mFolder / "Draft.ovx";
    WriteWholeFile(target, "old contents");
    BytesDocument document(mLog);
    document.mFailAfterWriting = true;

    // The exception has to reach the caller, but only after the half-finished temporary file is
    // gone, as the folder check below shows.
    EXPECT_THROW(document.SaveSafely(OVFileSpec(target)), OVDiskFullException);
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_THAT(FolderEntries(mFolder.GetPath()), ElementsAre("Draft.ovx"));
}

TEST_F(OMDocumentTest, AnEmptyWriteIsReportedAndNeverReplacesTheTarget)
{
    const std::string target = mFolder / "Draft.ovx";
    WriteWholeFile(target, "old contents");
    BytesDocument document(mLog);
    // The write now succeeds but leaves a file of zero bytes. No exception tells of it, so
    // SaveSafely has to notice the empty result itself and answer EIO.
    document.mBytes.clear();

    EXPECT_EQ(document.SaveSafely(OVFileSpec(target)), EIO);
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_THAT(FolderEntries(mFolder.GetPath()), ElementsAre("Draft.ovx"));
}

TEST_F(OMDocumentTest, AReadOnlyFolderIsReportedAndTheTargetStays)
{
    // Mode 0555 on this folder allows reading and entering but no new files. The parent gets 0755
    // so that an ordinary user can reach the folder at all, and the failure comes from the right
    // place.
    const std::string folder = mFolder / "locked";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string target = folder + "/Draft.ovx";
    WriteWholeFile(target, "old contents");
    ::chmod(mFolder.GetPath().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    BytesDocument document(mLog);

    int result = 0;
    {
        // Permission bits do not hold back root, so the save runs as an ordinary user even when
        // the tests run as root. The inner block ends that before the results are read, which is
        // why result is declared outside it.
        StOrdinaryFileUser ordinary;
        result = document.SaveSafely(OVFileSpec(target));
    }
    EXPECT_EQ(result, EACCES);
    // The refusal comes before SaveToFile is called, as no temporary file can be created.
    EXPECT_THAT(document.mWrittenPaths, IsEmpty());
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_THAT(FolderEntries(folder), ElementsAre("Draft.ovx"));
}

TEST_F(OMDocumentTest, AMissingFolderAnswersTheFolderNotFoundResult)
{
    BytesDocument document(mLog);
    // The folder gone is never made. The save answers with a result code here and does not throw,
    // and the document is not asked to write.
    EXPECT_EQ(document.SaveSafely(OVFileSpec(mFolder / "gone/Draft.ovx")), -120);
    EXPECT_THAT(document.mWrittenPaths, IsEmpty());
}

TEST_F(OMDocumentTest, SavingWithoutADocumentIsAnInternalError)
{
    BytesDocument document(mLog);
    // Deleted while GetDocument still gives the pointer, then cleared so that the desktop document
    // holds nothing. SaveSafely must throw before it touches the folder.
    delete document.GetDocument();
    document.SetDocument(nullptr);
    EXPECT_THROW(document.SaveSafely(OVFileSpec(mFolder / "Draft.ovx")), OVAssert);
    EXPECT_THAT(FolderEntries(mFolder.GetPath()), IsEmpty());
}

TEST_F(OMDocumentTest, NewDocumentsStartWithTheDocumentPaper)
{
    BytesDocument document(mLog);
    const std::shared_ptr<OMPaper>& paper = document.GetPrintInformation().GetPaper();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->GetName(), "Orvane Document Paper");
    EXPECT_DOUBLE_EQ(paper->GetMargins().top(), 29.0);
    EXPECT_DOUBLE_EQ(paper->GetMargins().bottom(), 29.0);

    // The print record works on the document's own record.
    OVPrintSpec spec = document.GetPrintSpec();
    auto* imp = dynamic_cast<OMPrintSpec*>(spec.GetImp());
    ASSERT_NE(imp, nullptr);
    // The same address, not merely equal values: a change made through the print specification has
    // to land in the document's own record.
    EXPECT_EQ(imp->GetPrintInfo(), &document.GetPrintInformation());
}

TEST_F(OMDocumentTest, WithoutAWindowTheTitleIsEmptyAndTheStateUnset)
{
    BytesDocument document(mLog);
    // From here on the calls are made without a window and must simply get by: the getters give
    // empty, null or unset values, and the setters have no effect that needs a window.
    EXPECT_EQ(document.GetTitle(), "");
    document.SetTitle("Draft.ovx");
    EXPECT_EQ(document.GetWindow(), nullptr);
    EXPECT_EQ(document.GetMacWindow(), nullptr);
    EXPECT_EQ(document.GetWindowState().GetMode(), OVWindowState::kUnsetMode);
    document.SetWindowState(OVWindowState(OVWindowState::kNormalMode, {1, 2, 3, 4}, true));
    document.ShowWindow();
    document.Invalidate();
    EXPECT_TRUE(document.IsReplaceable());
}

TEST_F(OMDocumentTest, TheWindowGivesTitleAndState)
{
    // Declared before the document so that it is destroyed after it, since the document's window
    // refers to this widget.
    QWidget widget;
    BytesDocument document(mLog);
    document.GiveWindow(&widget);
    document.SetTitle("Draft.ovx");
    EXPECT_EQ(document.GetTitle(), "Draft.ovx");
    EXPECT_EQ(document.GetWindow(), document.GetMacWindow());
    EXPECT_EQ(document.GetWindowState().GetMode(), OVWindowState::kNormalMode);
}

TEST_F(OMDocumentTest, DirtyStateFileAndSavingGoThroughTheHost)
{
    FakeHost host;
    BytesDocument document(mLog, &host);
    EXPECT_FALSE(document.IsDirty());
    EXPECT_FALSE(document.HasFile());
    EXPECT_EQ(document.GetFileSpec().Get(), nullptr);

    // The core document is changed, not the desktop one. The change travels to the host as
    // UpdateChangeCount 1, and IsDirty then reads it back from there.
    document.GetDocument()->SetDirty(true);
    EXPECT_TRUE(document.IsDirty());
    document.Save();
    document.SaveAsWithPanel();
    // The detour through sub must be resolved: both the logged path and the file specification
    // come out as Draft.ovx directly in the folder. No folder named sub is created for it.
    OVFile file{OVFileSpec(mFolder / "sub/../Draft.ovx")};
    document.SaveAs(file);
    EXPECT_TRUE(document.HasFile());
    EXPECT_EQ(document.GetFileSpec().GetPath(), mFolder / "Draft.ovx");
    EXPECT_EQ(document.GetDisplayName(), "Shown Name");
    document.SetDirty(false);

    const std::string saved = mFolder / "Draft.ovx";
    // The whole log in order. SaveAs passes the native type along, and the queries made in between
    // leave no entry.
    EXPECT_THAT(host.mCalls, ElementsAre("UpdateChangeCount 1", "SaveDocument", "SaveDocumentAs",
                                         "SaveToPath " + saved + " " + kNativeDocumentType,
                                         "UpdateChangeCount 0"));
    EXPECT_FALSE(document.IsDirty());
}

// Opening documents while the front window belongs to another.
class OMDocumentReplaceTest : public OMDocumentTest
{
protected:
    void SetUp() override
    {
        OMDocumentTest::SetUp();
        // Built while no window of the fixture is active. It gets a window and the replaceable
        // flag but no file and no edits, so it meets the conditions for giving way until a test
        // changes one of them.
        auto front = std::make_unique<BytesDocument>(mLog, &mFrontHost);
        front->GiveWindow(&mFrontWidget);
        front->SetReplaceable(true);
        // Ownership moves to the host on the next line. This plain pointer is for reaching the
        // document later and must not be followed once the host has closed it.
        mFront = front.get();
        mFrontHost.mDocument = std::move(front);
        mFrontWidget.show();
        // The front document is found through the active window, so showing the widget alone would
        // not be enough.
        QApplication::setActiveWindow(&mFrontWidget);
    }
    void TearDown() override
    {
        // The front document goes while its widget still exists. The replaceable flag is shared by
        // the whole program, so it is set back or it would leak into later tests.
        QApplication::setActiveWindow(nullptr);
        mFrontHost.mDocument.reset();
        OMDocument::SetNewDocumentsReplaceable(false);
        OMDocumentTest::TearDown();
    }

    // Opens a new document bound to a host of its own.
    void Open() { mNewHost.mDocument = std::make_unique<BytesDocument>(mLog, &mNewHost); }

    // Members are destroyed in reverse order, so the widget, declared first, outlives the hosts
    // and the documents they own.
    QWidget mFrontWidget;
    FakeHost mFrontHost;
    BytesDocument* mFront = nullptr;
    FakeHost mNewHost;
};

TEST_F(OMDocumentReplaceTest, AnUntouchedUntitledFrontDocumentGivesWay)
{
    ASSERT_EQ(OMDocument::GetFrontDocument(), mFront);
    // Constructing the new document is all it takes: the front document's host is asked to close
    // during the constructor.
    Open();
    EXPECT_THAT(mFrontHost.mCalls, ElementsAre("CloseDocument"));
    // The host has let go of the document, so mFront dangles from here on and is not used again.
    EXPECT_EQ(mFrontHost.mDocument, nullptr);
    EXPECT_NE(mNewHost.mDocument, nullptr);
}

TEST_F(OMDocumentReplaceTest, ADirtyOrSavedOrHeldFrontDocumentStays)
{
    // Each case spoils one condition for giving way and then restores it, so a failure points to
    // that condition alone. The name appears in the failure message.
    struct Case
    {
        std::string mName;
        std::function<void()> mPrepare;
        std::function<void()> mUndo;
    };
    // Lives outside the lambdas so that the hold lasts from mPrepare, through Open, until mUndo
    // releases it.
    std::unique_ptr<OVDocClosePreventer> preventer;
    const std::vector<Case> cases = {
        {"dirty", [&] { mFrontHost.mEdited = true; }, [&] { mFrontHost.mEdited = false; }},
        {"has a file", [&] { mFrontHost.mPath = "/tmp/Draft.ovx"; },
         [&] { mFrontHost.mPath.clear(); }},
        {"not replaceable", [&] { mFront->SetReplaceable(false); },
         [&] { mFront->SetReplaceable(true); }},
        {"held open",
         [&] { preventer = std::make_unique<OVDocClosePreventer>(mFront->GetDocument()); },
         [&] { preventer.reset(); }},
    };
    for (const Case& c : cases) {
        c.mPrepare();
        Open();
        // The log is never cleared between cases. It can be compared with empty every time because
        // no case may add a call.
        EXPECT_THAT(mFrontHost.mCalls, IsEmpty()) << c.mName;
        EXPECT_NE(mFrontHost.mDocument, nullptr) << c.mName;
        // The new document goes before the condition is restored, so the next case starts with the
        // front document alone.
        mNewHost.mDocument.reset();
        c.mUndo();
    }
}

TEST_F(OMDocumentReplaceTest, NewDocumentsTakeTheApplicationsReplaceableFlag)
{
    // Keeps the front document from being closed, so the test sees only the flag that new
    // documents receive.
    mFront->SetReplaceable(false);
    Open();
    EXPECT_FALSE(mNewHost.mDocument->IsReplaceable());
    mNewHost.mDocument.reset();
    // The flag is taken when a document is created, so a new one has to be opened to see the
    // change.
    OMDocument::SetNewDocumentsReplaceable(true);
    Open();
    EXPECT_TRUE(mNewHost.mDocument->IsReplaceable());
}

TEST_F(OMDocumentReplaceTest, WithoutAnActiveWindowThereIsNoFrontDocument)
{
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(OMDocument::GetFrontDocument(), nullptr);
    // The front document still meets every other condition, yet without an active window it is not
    // found and stays open.
    Open();
    EXPECT_THAT(mFrontHost.mCalls, IsEmpty());
}

} // namespace
