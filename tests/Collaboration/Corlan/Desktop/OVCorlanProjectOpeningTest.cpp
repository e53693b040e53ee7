/*
 * Drives the project manager through opening, downloading, updating and deleting against a
 * scripted server, and checks the files on disk, the document records, the message boxes and the
 * requests that result. The fixture swaps in an application that logs each file it opens and a
 * factory that logs busy windows. A typical test scripts the server's answer, signs in with a
 * project list, triggers one action and waits in SettleRequests before it looks at anything. The
 * answer has to be in place before the request that fetches it. Table tests share one fixture
 * between rows, so each row resets the files and logs it relies on.
 */
#include "CorlanDesktopTest.h"
#include "OVCommonDialogFactory.h"
#include "OVCorlanDeleteCommand.h"
#include "OVCorlanMgr.h"
#include "OVCorlanProject.h"
#include "OVCorlanSignInCommand.h"
#include "OVDocumentInfo.h"
#include "OVFakeDocument.h"
#include "OVIndeterminateProgressDlg.h"
#include "OVOrvaneApp.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Carries the XML declaration and the Orvane root that a download needs to be accepted. Its bytes
// differ from the "local" that WriteLocal puts down, so a comparison tells which copy was opened.
const std::string kServerScript =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Orvane Version=\"2\" DocumentType=\"Script\" Template=\"No\"><Content>"
    "<Paragraph Type=\"Action\"><Text>From the server.</Text></Paragraph></Content></Orvane>";

// The default version 6 is one above the 5 that tests record for an outdated local copy, and
// "Blue" is the draft name they expect in the record and the title after a download.
std::string OpenFileAnswer(const std::string& body, const std::string& version = "6",
                           const std::string& draftName = "Blue")
{
    return CorlanWire({{"Action", "open file response"},
                       {"Filename", "Pilot.ovx"},
                       {"FileVersion", version},
                       {"DraftName", draftName}},
                      body);
}

// Binary mode keeps line ends as they are, so results can be compared byte for byte. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The value of the request's first header of the name.
std::string OpeningRequestField(const std::string& request, const std::string& name)
{
    // The tab belongs to the searched prefix, so asking for "File" does not match a "FileID" or
    // "Filename" line.
    const std::string start = name + "\t";
    for (std::size_t at = 0; at < request.size();) {
        // On a last line without a line end, end is npos and the count end - at is far larger than
        // the rest, which substr cuts to what is there.
        const std::size_t end = request.find("\r\n", at);
        const std::string line = request.substr(at, end - at);
        if (line.compare(0, start.size(), start) == 0)
            return line.substr(start.size());
        // The empty line closes the headers. Stopping here keeps a body line that happens to look
        // like a header from being returned.
        if (end == std::string::npos || line.empty())
            break;
        at = end + 2;
    }
    // A missing header and a header with an empty value both come back as an empty string.
    return std::string();
}

// The application opens each file as a document of its own with that file;
// it logs "open <name>: <bytes>".
class OpeningApp : public OVOrvaneApp
{
public:
    OVDocument* OpenFile(const OVFileSpec& spec) override
    {
        // A missing file is not logged, so the size of mOpened counts only the opens that
        // succeeded.
        if (!spec.Exists())
            return nullptr;
        // The bytes are read at the moment of opening, so the log shows whether a download had
        // already replaced the file by then.
        mOpened.push_back("open " + spec.GetName() + ": " + ReadAll(spec.GetPath()));
        // The pair is kept here so that the document outlasts this call. Clearing mDocuments is
        // how a test gets rid of its windows.
        mDocuments.push_back(std::make_unique<OVFakeDocumentPair>(mLog, spec.GetName()));
        // The path has to be set as well as the name, because a document counts as a project copy
        // by where its file lies.
        mDocuments.back()->mPlatform->mPath = spec.GetPath();
        return mDocuments.back()->mDocument;
    }

    // Declared before mDocuments, so it is destroyed after the pairs that were given a reference
    // to it.
    OVFakeDocumentLog mLog;
    std::vector<std::string> mOpened;
    std::vector<std::unique_ptr<OVFakeDocumentPair>> mDocuments;
};

// The busy windows asked for, as "<message> shown", "<message> gone".
class LoggedProgressDialogs : public OVCommonDialogFactory
{
public:
    // Keeps a reference to the caller's vector, which must outlive the factory and the dialogs it
    // makes.
    explicit LoggedProgressDialogs(std::vector<std::string>& log) : mLog(log) {}
    bool RunFontDialog(OVFontDesc&, int) override { return false; }
    std::unique_ptr<OVIndeterminateProgressDlg>
    CreateModelessProgressDialog(const std::string& title, const std::string& message,
                                 bool showCancel) override
    {
        return std::make_unique<Dialog>(title, message, showCancel, mLog);
    }

private:
    class Dialog : public OVIndeterminateProgressDlg
    {
    public:
        Dialog(const std::string& title, const std::string& message, bool cancel,
               std::vector<std::string>& log)
            : OVIndeterminateProgressDlg(title, message, cancel), mLog(log)
        {}
        // The caller owns the dialog through a unique_ptr, so "gone" marks the moment it lets go.
        // The base part is still whole while this body runs, so the text can be read.
        ~Dialog() override { mLog.push_back(GetActionText() + " gone"); }
        void Show() override { mLog.push_back(GetActionText() + " shown"); }
        // Adds nothing to the log, so a stopped window still counts as present until it is
        // destroyed.
        void Stop() override {}

    private:
        std::vector<std::string>& mLog;
    };
    std::vector<std::string>& mLog;
};

class OVCorlanProjectOpeningTest : public CorlanDesktopTest
{
protected:
    // Runs the base set-up first, then puts the test's own application and dialog factory in
    // place. The folder path ends in a separator, which the tests rely on when they write mFolder
    // + name.
    void SetUp() override
    {
        CorlanDesktopTest::SetUp();
        mFolder = OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath();
        mApp = std::make_unique<OpeningApp>();
        OVApp::SetApp(mApp.get());
        // The factory is handed over as a raw pointer and released by DeleteInstance in TearDown.
        // It writes to mProgress, which lives as long as the fixture.
        OVCommonDialogFactory::SetInstance(new LoggedProgressDialogs(mProgress));
    }
    // Undoes SetUp in reverse. The application is unregistered before it is destroyed, so OVApp is
    // not left pointing at a dead object, and the base class goes last.
    void TearDown() override
    {
        OVCommonDialogFactory::DeleteInstance();
        OVApp::SetApp(nullptr);
        mApp.reset();
        CorlanDesktopTest::TearDown();
    }

    // Takes the project list as the server sends it, with tabs between fields and line ends
    // between records. The assertion ends only this helper on failure, not the test that called
    // it.
    void SignInWith(const std::string& list)
    {
        // Set before SignIn, because the login request fetches this answer.
        mServer.SetAnswer("login request",
                          CorlanWire({{"Action", "login response"}, {"ProjectList", list}}, "yes"));
        SignIn("ann", "pw");
        ASSERT_TRUE(SettleRequests());
    }
    void WriteLocal(const std::string& name, const std::string& bytes)
    {
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk when
        // the helper returns. An existing file is overwritten.
        std::ofstream(mFolder + name, std::ios::binary) << bytes;
    }
    // Stores the record under the file name, where an OVDocumentInfo built later with that name
    // finds it. F1 is the ID that the lists in these tests give to Pilot.ovx.
    static void Record(const std::string& name, unsigned int version, bool modified,
                       const std::string& draftName = std::string())
    {
        OVDocumentInfo info(name);
        info.SetFileID("F1");
        info.SetVersion(version);
        info.SetModified(modified);
        info.SetDraftName(draftName);
    }
    // The actions of the requests after sign-in.
    std::vector<std::string> ActionsSince(std::size_t first) const
    {
        // The parameter is the number of requests counted before the action. With two requests
        // before and three now, first is 2 and only the third is reported; with nothing new the
        // result is empty.
        std::vector<std::string> actions;
        const std::vector<std::string> requests = mServer.Requests();
        for (std::size_t at = first; at < requests.size(); ++at)
            actions.push_back(OpeningRequestField(requests[at], "Action"));
        return actions;
    }

    std::string mFolder;
    std::unique_ptr<OpeningApp> mApp;
    std::vector<std::string> mProgress;
};

// A download follows when the list has a higher version than the record, or when there is no local
// file. The question comes up only when the server is newer and the local copy was changed too, as
// with 6 against a modified 5.
TEST_F(OVCorlanProjectOpeningTest, OpenTakesTheNewestCopyAndAsksWhenBothChanged)
{
    struct Case
    {
        const char* label;
        int serverVersion;
        bool localCopy;
        // Zero means that the row writes no record.
        unsigned int localVersion;
        bool modified;
        int answer; // to the Keep prompt
        bool asked;
        bool downloads;
    };
    // Keep Local is the first button and answers kOKAnswer; Keep Server is the second and answers
    // kCancelAnswer. Rows with 0 expect no prompt, so their answer goes unused.
    const Case cases[] = {
        {"same version", 5, true, 5, false, 0, false, false},
        {"newer local record", 5, true, 6, true, 0, false, false},
        {"newer, changed, Keep Local", 6, true, 5, true, OVDialogFactory::kOKAnswer, true, false},
        {"newer, changed, Keep Server", 6, true, 5, true, OVDialogFactory::kCancelAnswer, true,
         true},
        {"newer, unchanged", 6, true, 5, false, 0, false, true},
        {"no local copy", 6, false, 0, false, 0, false, true},
    };
    for (const Case& c : cases) {
        const StFakeDialogFactory dialogs;
        dialogs.Factory().mNextAnswer = c.answer;
        // The window of the case before is gone.
        mApp->mDocuments.clear();
        // Removing a file that does not exist is no error, so the first row and the rows without a
        // copy pass through here as well.
        std::filesystem::remove(mFolder + "Pilot.ovx");
        if (c.localCopy)
            WriteLocal("Pilot.ovx", "local");
        if (c.localVersion)
            Record("Pilot.ovx", c.localVersion, c.modified);
        // Set for the rows without a download too, so that an unwanted request would be answered
        // and show up in the checks below.
        mServer.SetAnswer("open file request", OpenFileAnswer(kServerScript));
        SignInWith("F1\tPilot.ovx\t" + std::to_string(c.serverVersion) +
                   "\t2024-03-03 13:05:00\tBlue");
        // Counted after sign-in, which leaves the login request out of ActionsSince.
        const std::size_t before = mServer.Requests().size();
        mApp->mOpened.clear();

        OVCorlanMgr::Get().OpenProject("Pilot.ovx");
        ASSERT_TRUE(SettleRequests()) << c.label;

        // Checks the count both ways: one box where a question is due, none elsewhere. It is fatal
        // because the box is then read by index.
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), c.asked ? 1u : 0u) << c.label;
        if (c.asked) {
            const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
            EXPECT_EQ(box.mMessage,
                      "Your local copy and the server copy of the project are different.");
            EXPECT_EQ(box.mFirstTitle, "Keep Local");
            EXPECT_EQ(box.mSecondTitle, "Keep Server");
            EXPECT_TRUE(box.mType.IsSameAs(kCautionDialogType));
        }
        if (c.downloads) {
            EXPECT_EQ(ActionsSince(before), std::vector<std::string>{"open file request"})
                << c.label;
            EXPECT_EQ(OpeningRequestField(mServer.Requests().back(), "FileID"), "F1");
            // The logged bytes are the server's, which shows that the file was replaced before it
            // was opened and not after.
            EXPECT_EQ(mApp->mOpened, std::vector<std::string>{"open Pilot.ovx: " + kServerScript})
                << c.label;
            const OVDocumentInfo info("Pilot.ovx");
            // The download also rewrites the record: the version becomes 6, the modified mark is
            // cleared and the draft name is the one from the answer.
            EXPECT_EQ(info.GetVersion(), 6u) << c.label;
            EXPECT_FALSE(info.IsModified()) << c.label;
            EXPECT_EQ(info.GetDraftName(), "Blue") << c.label;
            EXPECT_EQ(mApp->mDocuments.back()->mPlatform->mTitle, "Pilot.ovx (Blue)");
            // One window, shown and already released once the requests have settled. The list is
            // compared whole, so a second window or a leftover one would fail.
            EXPECT_EQ(mProgress, (std::vector<std::string>{"Downloading Pilot.ovx shown",
                                                           "Downloading Pilot.ovx gone"}));
        } else {
            // Without a download there is no request of any kind, and the document opens with the
            // bytes that were on disk.
            EXPECT_TRUE(ActionsSince(before).empty()) << c.label;
            EXPECT_EQ(mApp->mOpened, std::vector<std::string>{"open Pilot.ovx: local"}) << c.label;
        }
        // mProgress belongs to the fixture and would carry over, so it is emptied before the next
        // row signs in afresh.
        mProgress.clear();
        OVCorlanMgr::Get().SignOut();
    }
}

TEST_F(OVCorlanProjectOpeningTest, SignedOutTheLocalCopyOpensTitledWithItsDraft)
{
    WriteLocal("Pilot.ovx", "local");
    WriteLocal("Plain.ovx", "plain");
    // Only Pilot.ovx gets a record. Plain.ovx has none, and its title is therefore the bare file
    // name without parentheses.
    Record("Pilot.ovx", 3, false, "Blue");
    // Without a sign-in the project list is filled from the files in the folder, so they have to
    // be written first.
    OVCorlanMgr::Get().LoadLocalProjects();
    OVCorlanMgr::Get().OpenProject("Pilot.ovx");
    OVCorlanMgr::Get().OpenProject("Plain.ovx");
    EXPECT_EQ(mApp->mOpened,
              (std::vector<std::string>{"open Pilot.ovx: local", "open Plain.ovx: plain"}));
    EXPECT_EQ(mApp->mDocuments[0]->mPlatform->mTitle, "Pilot.ovx (Blue)");
    EXPECT_EQ(mApp->mDocuments[1]->mPlatform->mTitle, "Plain.ovx");
    EXPECT_TRUE(mServer.Requests().empty());
}

// A download may replace the local file only if the answer has the right action and its body is an
// Orvane document. Otherwise the file, its version and its draft name stay as they were.
TEST_F(OVCorlanProjectOpeningTest, OnlyADocumentBodyReplacesTheCopyAndItsRecord)
{
    struct Case
    {
        const char* label;
        std::string answer;
        bool kept;
        const char* completion;
    };
    // The last row sends a perfectly good script under the action "error". It is still refused,
    // with a different message from the rows whose body is at fault.
    const Case cases[] = {
        {"a script", OpenFileAnswer(kServerScript), true, "Project downloaded"},
        {"an empty body", OpenFileAnswer(""), false, "Error downloading project"},
        {"no XML", OpenFileAnswer("not a script at all"), false, "Error downloading project"},
        {"another program's XML", OpenFileAnswer("<?xml version=\"1.0\"?><html/>"), false,
         "Error downloading project"},
        {"another answer", CorlanWire({{"Action", "error"}}, kServerScript), false,
         "Connection error. Please try again."},
    };
    for (const Case& c : cases) {
        WriteLocal("Pilot.ovx", "local");
        // Version 5, unmodified, against 6 in the list starts the download without a Keep prompt.
        // The draft name "Old" makes an unwanted rewrite of the record visible.
        Record("Pilot.ovx", 5, false, "Old");
        mServer.SetAnswer("open file request", c.answer);
        // This record stops after the version, so a draft name of "Blue" afterwards can only come
        // from the download's answer.
        SignInWith("F1\tPilot.ovx\t6");
        mApp->mOpened.clear();
        // Emptied after sign-in, so that only notifications from this open are left to check.
        mRecorder->mSeen.clear();

        OVCorlanMgr::Get().OpenProject("Pilot.ovx");
        ASSERT_TRUE(SettleRequests()) << c.label;

        const OVDocumentInfo info("Pilot.ovx");
        EXPECT_EQ(ReadAll(mFolder + "Pilot.ovx"), c.kept ? kServerScript : "local") << c.label;
        EXPECT_EQ(info.GetVersion(), c.kept ? 6u : 5u) << c.label;
        EXPECT_EQ(info.GetDraftName(), c.kept ? "Blue" : "Old") << c.label;
        // After a refused answer nothing is opened, not even the local copy that is still intact.
        // That differs from a lost connection, where the local copy does open.
        EXPECT_EQ(mApp->mOpened.size(), c.kept ? 1u : 0u) << c.label;
        ASSERT_FALSE(mRecorder->mSeen.empty());
        // The recorder joins a notification's name and its argument with a bar.
        EXPECT_EQ(mRecorder->mSeen.back(), std::string("Corlan Command Complete|") + c.completion)
            << c.label;
        OVCorlanMgr::Get().SignOut();
    }
}

TEST_F(OVCorlanProjectOpeningTest, ADownloadWithoutAConnectionOpensWhatIsThere)
{
    // With the server stopped no login can be answered, so each round sets the credentials and the
    // list directly on the manager.
    mServer.Stop();
    for (const bool copy : {true, false}) {
        const StFakeDialogFactory dialogs;
        // The second round must find no file, so the copy from the first is removed.
        std::filesystem::remove(mFolder + "Pilot.ovx");
        if (copy)
            WriteLocal("Pilot.ovx", "local");
        OVCorlanMgr::Get().SetCredentials("ann", "pw");
        OVCorlanMgr::Get().SetProjectList("F1\tPilot.ovx\t6");
        mApp->mOpened.clear();
        mRecorder->mSeen.clear();

        OVCorlanMgr::Get().OpenProject("Pilot.ovx");
        ASSERT_TRUE(SettleRequests());

        // With a copy, the failed download falls back to opening it. Without one there is nothing
        // to open, and the box says so in its second text.
        EXPECT_EQ(mApp->mOpened.size(), copy ? 1u : 0u);
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
        EXPECT_EQ(box.mMessage, "Connection Lost");
        EXPECT_EQ(box.mInformative,
                  copy ? "You will be signed out of Orvane Connect and changes will be saved "
                         "locally until you sign back in."
                       : "Orvane could not connect to Orvane Connect. The project could not be "
                         "opened.");
        EXPECT_TRUE(box.mType.IsSameAs(kStopDialogType));
        // Losing the connection signs the writer out, which is why the loop sets the credentials
        // again in each round.
        EXPECT_FALSE(OVCorlanMgr::Get().IsSignedIn());
        EXPECT_EQ(mRecorder->mSeen.back(), "Corlan Command Complete|Could not connect");
        // The failed download leaves an existing copy in place and creates no file where there was
        // none.
        EXPECT_EQ(std::filesystem::exists(mFolder + "Pilot.ovx"), copy);
    }
}

TEST_F(OVCorlanProjectOpeningTest, ListNamesThatLeaveTheFolderAreSkipped)
{
    // mFolder ends in a separator, so the first parent_path only strips that and the second goes
    // up a level: "/t/Corlan/" becomes "/t/Corlan", then "/t". A file named "../x.ovx" would land
    // there.
    const std::filesystem::path outside =
        std::filesystem::path(mFolder).parent_path().parent_path();
    // F1 to F5 carry names that hold a separator or stand for a folder, F6 has an empty name and
    // F7 none at all. Only F8 names a plain file, so one project remains.
    SignInWith("F1\t../x.ovx\t3\r\nF2\t/x.ovx\t3\r\nF3\ta/b.ovx\t3\r\nF4\t.\t3\r\nF5\t..\t3\r\n"
               "F6\t\t\t\r\nF7\r\nF8\tGood.ovx\t3");
    const std::vector<OVCorlanProject> projects = OVCorlanMgr::Get().GetProjects();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].GetFileID(), "F8");
    EXPECT_EQ(projects[0].GetFileSpec().GetPath(), mFolder + "Good.ovx");

    // Whatever the window is asked to open or delete, nothing is written
    // outside the folder.
    mServer.SetAnswer("open file request", OpenFileAnswer(kServerScript));
    // The server is ready to answer with a valid script, so a request that got through would
    // really write a file for the checks below to find.
    const std::size_t before = mServer.Requests().size();
    for (const char* name : {"../x.ovx", "/x.ovx", "a/b.ovx", "", ".", ".."})
        OVCorlanMgr::Get().OpenProject(name);
    ASSERT_TRUE(SettleRequests());
    EXPECT_TRUE(ActionsSince(before).empty());
    EXPECT_FALSE(std::filesystem::exists(outside / "x.ovx"));
    // One parent_path gives the project folder itself, where "/x.ovx" would end up if it were
    // simply appended to the folder path.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(mFolder).parent_path() / "x.ovx"));
    EXPECT_TRUE(mApp->mOpened.empty());
}

// Sign-in alone sets this off; no project is opened by hand. A clean open copy is announced,
// closed, downloaded and reopened, while an edited one first brings up the Keep question.
TEST_F(OVCorlanProjectOpeningTest, AfterSignInOpenCopiesOfOlderVersionsAreBroughtUpToDate)
{
    struct Case
    {
        const char* label;
        int serverVersion;
        bool dirty;
        int answer;
        std::vector<std::string> messages;
        bool closed;
        bool downloads;
    };
    // The last row is edited but has the server's version, so nothing is asked and the document
    // stays open.
    const Case cases[] = {
        {"newer, clean",
         6,
         false,
         0,
         {"An updated version of your project is available and will be downloaded."},
         true,
         true},
        {"newer, edited, Keep Server",
         6,
         true,
         OVDialogFactory::kCancelAnswer,
         {"Your local copy and the server copy of the project are different."},
         true,
         true},
        {"newer, edited, Keep Local",
         6,
         true,
         OVDialogFactory::kOKAnswer,
         {"Your local copy and the server copy of the project are different."},
         false,
         false},
        {"same version", 5, true, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        const StFakeDialogFactory dialogs;
        dialogs.Factory().mNextAnswer = c.answer;
        WriteLocal("Pilot.ovx", "local");
        // The record says unmodified in each row. What separates clean from edited here is the
        // open document's own dirty flag, set further down.
        Record("Pilot.ovx", 5, false);
        mApp->mDocuments.clear();
        mApp->mLog.mCalls.clear();
        // Opened straight through the application, so the copy is already on screen when the
        // sign-in starts.
        OVDocument* open = mApp->OpenFile(OVCorlanProject::LocalFile("Pilot.ovx"));
        ASSERT_TRUE(open && open->IsCorlanDocument()) << c.label;
        if (c.dirty)
            open->SetDirty(true);
        // Drops the open just made, and the next line the calls logged so far, so that only what
        // the sign-in causes is counted.
        mApp->mOpened.clear();
        mApp->mLog.mCalls.clear();
        mServer.SetAnswer("open file request", OpenFileAnswer(kServerScript));

        // The wait inside this helper also has to cover the download that follows the login, as
        // the results are checked straight away.
        SignInWith("F1\tPilot.ovx\t" + std::to_string(c.serverVersion));

        std::vector<std::string> messages;
        for (const OVFakeMessageBox& box : dialogs.Factory().mMessageBoxes)
            messages.push_back(box.mMessage);
        EXPECT_EQ(messages, c.messages) << c.label;
        const std::vector<std::string>& calls = mApp->mLog.mCalls;
        // Looks only for a "Close" among the calls, since the document may log others.
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "Close") != calls.end(), c.closed)
            << c.label;
        EXPECT_EQ(mApp->mOpened.size(), c.downloads ? 1u : 0u) << c.label;
        EXPECT_EQ(ReadAll(mFolder + "Pilot.ovx"), c.downloads ? kServerScript : "local") << c.label;
        OVCorlanMgr::Get().SignOut();
    }
}

TEST_F(OVCorlanProjectOpeningTest, DeletingRemovesTheLocalCopyOnlyAfterTheServerAgreed)
{
    struct Case
    {
        const char* label;
        std::string answer;
        bool copy;
        bool blocked; // the copy is a folder with something in it
        const char* completion;
        bool copyAfter;
        std::size_t listAfter;
    };
    // The agreeing answer brings a new list that holds just Other.ovx, which takes the manager
    // from two projects to one. The refusal carries no list, so both stay.
    const std::string yes = CorlanWire(
        {{"Action", "mark document as deleted response"}, {"ProjectList", "F2\tOther.ovx\t1"}},
        "yes");
    // In the last row the server has agreed but the local entry cannot be removed. The project
    // still leaves the list, and only the message tells of the leftover.
    const Case cases[] = {
        {"agreed", yes, true, false, "Project deleted successfully", false, 1},
        {"agreed, no copy", yes, false, false, "Project deleted successfully", false, 1},
        {"refused", CorlanWire({{"Action", "mark document as deleted response"}}, "no"), true,
         false, "Error deleting project on server", true, 2},
        {"copy cannot go", yes, true, true, "Could not delete local file", true, 1},
    };
    for (const Case& c : cases) {
        // remove_all also clears a folder with something in it, which a plain remove refuses, and
        // accepts a path that does not exist.
        std::filesystem::remove_all(mFolder + "Pilot.ovx");
        if (c.copy && !c.blocked)
            WriteLocal("Pilot.ovx", "local");
        // A folder that is not empty stands in the file's place, so removal fails without any
        // change to file permissions.
        if (c.blocked) {
            std::filesystem::create_directory(mFolder + "Pilot.ovx");
            std::ofstream(mFolder + "Pilot.ovx/inside") << "x";
        }
        SignInWith("F1\tPilot.ovx\t3\r\nF2\tOther.ovx\t1");
        mServer.SetAnswer("mark document as deleted request", c.answer);
        mRecorder->mSeen.clear();

        OVCorlanMgr::Get().DeleteProject("Pilot.ovx");
        ASSERT_TRUE(SettleRequests()) << c.label;

        const std::string request = mServer.Requests().back();
        EXPECT_EQ(OpeningRequestField(request, "Action"), "mark document as deleted request");
        EXPECT_EQ(OpeningRequestField(request, "Filename"), "Pilot.ovx");
        EXPECT_EQ(OpeningRequestField(request, "Username"), "ann");
        EXPECT_EQ(mRecorder->mSeen.back(), std::string("Corlan Command Complete|") + c.completion)
            << c.label;
        // Checked together with the list size below, because the two can differ: after "copy
        // cannot go" the entry is on disk but no longer listed.
        EXPECT_EQ(std::filesystem::exists(mFolder + "Pilot.ovx"), c.copyAfter) << c.label;
        EXPECT_EQ(OVCorlanMgr::Get().GetProjects().size(), c.listAfter) << c.label;
        OVCorlanMgr::Get().SignOut();
    }
}

TEST_F(OVCorlanProjectOpeningTest, ASignOutDuringADownloadKeepsTheCopyInItsFolder)
{
    WriteLocal("Pilot.ovx", "local");
    Record("Pilot.ovx", 5, false);
    mServer.SetAnswer("open file request", OpenFileAnswer(kServerScript));
    SignInWith("F1\tPilot.ovx\t6");
    // Signed out as soon as the download is under way.
    mRecorder->mOnNotify = [](const OVNotification& notification) {
        // The sign-out runs inside the notification, while the open command is still at work. The
        // test on the argument keeps other notifications from triggering it.
        if (notification.GetArgument() == "Downloading project")
            OVCorlanMgr::Get().SignOut();
    };
    OVCorlanMgr::Get().OpenProject("Pilot.ovx");
    ASSERT_TRUE(SettleRequests());
    EXPECT_FALSE(OVCorlanMgr::Get().IsSignedIn());
    // The sign-out does not cancel the download: the file, the record and the completion message
    // are those of an ordinary one.
    EXPECT_EQ(ReadAll(mFolder + "Pilot.ovx"), kServerScript);
    EXPECT_EQ(OVDocumentInfo("Pilot.ovx").GetVersion(), 6u);
    EXPECT_EQ(mRecorder->mSeen.back(), "Corlan Command Complete|Project downloaded");
    std::vector<std::string> entries;
    // Lists the whole folder, so a temporary file from the replacement would show up beside
    // Pilot.ovx.
    for (const auto& entry : std::filesystem::directory_iterator(mFolder))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"Pilot.ovx"}) << "no replacement left behind";
}

} // namespace
