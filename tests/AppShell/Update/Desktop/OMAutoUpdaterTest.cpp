/*
 * Runs the updater against local HTTPS servers and checks what the writer is told, what the
 * servers were asked and what stays on disk. A check queries the version, verifies the signed
 * offer, puts the question through a fake dialog factory, downloads the archive into the data
 * folder and starts the installer script inside it. Checks and downloads return at once and finish
 * on the Qt event loop, so a test starts one and pumps events until the updater is idle. The
 * fixture holds the servers, the release key and the current time; the updater lives as
 * OVAutoUpdater's instance and is replaced or deleted through it.
 */
#include "OMAutoUpdater.h"
#include "OMProgressDialog.h"

#include "HelpLinks.h"
#include "OVAutoUpdater.h"
#include "OVDateText.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVEvent.h"
#include "OVFeatureSwitch.h"
#include "OVFileSpec.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVPreference.h"
#include "OVProgressNotificationNames.h"
#include "OVUsageEvent.h"
#include "ProgramDocumentTestSupport.h"
#include "SenderRecorder.h"
#include "StFakeTickClock.h"
#include "UpdateArchiveSupport.h"
#include "UpdateTestServer.h"
#include "UpdateTestSigning.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kVersionQuery = "/support/newest-version-available";
const std::string kArchivePath = "/updaters/MacOVUpdate.cfd";
const std::string kOfferText = "An update is available. Orvane will need to restart after "
                               "installation.\n\nClick Install to begin installation, or click "
                               "Cancel.";
const std::string kMostRecentText = "You are using the most recent version of this software.";
const std::string kIncompleteText =
    "The update could not be downloaded completely. Nothing was installed.";
// Told when the bytes or the offer fail the signature or hash, while the text above is for a
// transfer that broke off. An archive cut short but sent with a matching length therefore ends
// here.
const std::string kNotVerifiedText = "The update could not be verified. Nothing was installed.";

// A file that cannot be opened gives an empty string, so a comparison with the expected content
// fails instead of throwing.
std::string UpdateFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The ISO text of the base time moved by whole days.
std::string UpdateDaysFrom(const std::string& base, int days)
{
    // Negative days go back: 20261213T120000 moved by -11 days is 20261202T120000.
    return TimeToIsoString(IsoTextToTime(base) + boost::posix_time::hours(24 * days));
}

// Cancels the download after its first block, as the progress window's
// owner would.
class UpdateCancelOnProgress : public OVObserver
{
public:
    explicit UpdateCancelOnProgress(OVFakeDialogFactory& dialogs) : mDialogs(dialogs)
    {
        // The observer is registered for just its own lifetime, so a test cancels downloads while
        // the object is in scope and no longer.
        OVNotificationCenter::Instance()->AddObserver(this, OVProgressMessages::kIncrementProgress);
    }
    ~UpdateCancelOnProgress() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, "");
    }
    void Notify(const OVNotification&) override
    {
        // The fake window has no button to click; setting its flag takes the place of the click.
        // Setting it again at later steps changes nothing.
        if (mDialogs.mLastDialog)
            mDialogs.mLastDialog->mCancelled = true;
    }

private:
    // Held by reference, so the factory has to outlive this observer.
    OVFakeDialogFactory& mDialogs;
};

} // namespace

// The program's updater against an HTTPS server of the test's own, which
// its test authority vouches for, offering archives that a release key of
// the test's own signed; the archive lands in the data folder of a
// temporary home, the questions are answered by the fake.
class OMAutoUpdaterTest : public ProgramDocumentTest
{
protected:
    OMAutoUpdaterTest()
    {
        InstallUpdater();
        // With the time coming from mNow, a stored check time can be compared exactly, and a test
        // can place earlier checks a set number of days before it.
        OVAutoUpdater::SetNowSource([this] { return mNow; });
        ServeArchive(mArchive);
        // Yes is the standing answer, so an offer goes on to its download; tests that look at the
        // check alone switch to No.
        Dialogs().mNextAnswer = OVDialogFactory::kYesAnswer;
    }
    ~OMAutoUpdaterTest() override
    {
        // The time source captures this fixture, so it is taken away before the fixture's members
        // go. The updater is deleted here too, while the servers it may be talking to still exist.
        OVAutoUpdater::SetNowSource(nullptr);
        OVAutoUpdater::DeleteInstance();
    }

    OVFakeDialogFactory& Dialogs() { return mDialogs.Factory(); }

    // A new updater in place of the one installed, asking the test's server.
    void InstallUpdater()
    {
        // OVAutoUpdater takes the object over. mUpdater stays a plain pointer to it for the
        // settings below and must be set anew after the instance was deleted, which calling this
        // method again does.
        mUpdater = new OMAutoUpdater;
        OVAutoUpdater::SetInstance(mUpdater);
        // A new updater knows nothing of the test's surroundings, so the hosts, the authority, the
        // release key and the time limit are given to it each time.
        mUpdater->SetHosts(mServer.Host(), mFilesServer.Host());
        mUpdater->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        mUpdater->SetSigningKeyForTests(mKey.PublicKey());
        mUpdater->SetTimeLimit(std::chrono::milliseconds(3000));
    }

    // The program's loop runs until the updater has nothing under way: its
    // answers are taken up there, as in the running program.
    void WaitWhileBusy()
    {
        // Events are handled in slices of up to 20 ms until the updater is idle. The limit of a
        // minute turns a stuck updater into a failed expectation instead of a test that hangs.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (OVAutoUpdater::Instance() && mUpdater->IsBusy() &&
               std::chrono::steady_clock::now() < limit) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(mUpdater->IsBusy()) << "the updater ended within a minute";
    }
    // One check to its end: whether it offered an update.
    bool CheckAndWait(bool manual)
    {
        // Two flags, because a false answer and a callback that never came would look alike in the
        // first one. The callback writes to these locals, so the method waits for the end before
        // it returns.
        bool offered = false;
        bool ended = false;
        // These short texts differ from kOfferText and its buttons, which the Help menu's check
        // supplies itself.
        mUpdater->CheckForUpdates("offer", "Yes", "No", manual, [&](bool answer) {
            offered = answer;
            ended = true;
        });
        WaitWhileBusy();
        EXPECT_TRUE(ended) << "the check told its end";
        return offered;
    }
    // One download of the offered archive to its end: whether it came whole.
    bool DownloadAndWait()
    {
        // This goes straight to the transfer, with no version query and no question, so the
        // results show the download's own behaviour. The file name is the one an offer of 9.0.10
        // leads to.
        bool whole = false;
        bool ended = false;
        mUpdater->Download(OVFileSpec(Archive().string()), [&](bool answer) {
            whole = answer;
            ended = true;
        });
        WaitWhileBusy();
        EXPECT_TRUE(ended) << "the download told its end";
        return whole;
    }

    // Offers 9.0.10 as the archive, signed by the test's release key, and
    // serves it.
    void ServeArchive(const std::string& archive)
    {
        // The offer is made from the archive's bytes, so the two answers belong together. A test
        // that changes one of them alone creates a mismatch the updater has to notice.
        mServer.SetAnswer(kVersionQuery,
                          UpdateTestServer::Reply(200, mKey.Offer("9.0.10", archive)));
        mServer.SetAnswer(kArchivePath, UpdateTestServer::Reply(200, archive));
    }

    std::filesystem::path DataFolder() const
    {
        // Asked anew at each call, so the path follows a test that moves XDG_DATA_HOME.
        return OVDirectoryFactory::Instance()->GetUserVersionDirectory().GetPath();
    }
    // The offered 9.0.10 without its dots, as ArchiveName builds it.
    std::filesystem::path Archive() const { return DataFolder() / "Orvane9010.cfd"; }
    std::filesystem::path UpdateFolder() const { return DataFolder() / "OrvaneUpdate"; }
    std::string LastCheck() const
    {
        std::string stored;
        // When nothing is stored the result stays empty, which the tests read as "no check has
        // counted yet".
        OVPreference().GetString(OVAutoUpdater::kLastUpdateCheckPrefKey, stored);
        return stored;
    }
    // What the installer script logged: the archive, then the update folder.
    std::string InstallerLog() const
    {
        // The log is written by the script inside the test archive, so an empty result means that
        // the script did not run.
        return UpdateFileBytes(UpdateFolder() / kUpdateArgumentsLogName);
    }
    std::string ExpectedLog() const
    {
        return Archive().string() + "\n" + UpdateFolder().string() + "\n";
    }

    UpdateTestKey mKey;
    UpdateTestServer mServer;
    // The second host is asked for the archive when the UPDATER feature switch is on; the version
    // query still goes to the first.
    UpdateTestServer mFilesServer;
    OMAutoUpdater* mUpdater = nullptr;
    std::string mNow = "20261213T120000";
    // One constant set of bytes for the signature, the server's answer and the expected file. It
    // has to be longer than 3000 bytes, since a test cuts it there to get an incomplete body.
    const std::string mArchive = MakeUpdateArchive(5000);
};

TEST(AutoUpdaterVersionTest, ParseVersionSplitsAtDotsIntoAtMostThreeNumbers)
{
    struct Case
    {
        const char* mText;
        int mMajor, mMinor, mPatch;
    };
    // A missing part counts as 0 and an unreadable one as -1: "9.1" gives 9, 1, 0 and "10.2.x"
    // gives 10, 2, -1. Empty text is an unreadable major with the rest missing, so -1, 0, 0. A
    // fourth number is dropped.
    const std::vector<Case> cases{
        {"9.0.9", 9, 0, 9},     {"9.1", 9, 1, 0}, {"9", 9, 0, 0},        {"x.y", -1, -1, 0},
        {"9.0.10.4", 9, 0, 10}, {"", -1, 0, 0},   {"10.2.x", 10, 2, -1},
    };
    for (const Case& each : cases) {
        // No expected value is 7, so a part the parser left untouched would show.
        int major = 7, minor = 7, patch = 7;
        OVAutoUpdater::ParseVersion(each.mText, major, minor, patch);
        EXPECT_EQ(major, each.mMajor) << each.mText;
        EXPECT_EQ(minor, each.mMinor) << each.mText;
        EXPECT_EQ(patch, each.mPatch) << each.mText;
    }
}

TEST(AutoUpdaterVersionTest, OnlyALaterVersionOfTheSameMajorIsNewer)
{
    struct Case
    {
        const char* mRunning;
        const char* mOffered;
        bool mNewer;
    };
    // The parts are compared as numbers, so 9.0.10 follows 9.0.9 although it sorts before it as
    // text. Another major is never newer: 10.0.0 is refused to 9.0.9, and "x.y", whose major reads
    // as -1, matches no running version.
    const std::vector<Case> cases{
        {"9.0.9", "9.0.10", true}, {"9.0.9", "9.1", true},     {"9.0.9", "9.1.0", true},
        {"9.0.9", "9", false},     {"9.0.9", "9.0.8", false},  {"9.0.9", "9.0.9", false},
        {"9.0.9", "8.5.5", false}, {"9.0.9", "10.0.0", false}, {"9.0.9", "x.y", false},
        {"9.0.9", "", false},      {"9.1.5", "9.0.6", false},  {"9.1.5", "9.1.6", true},
        {"9.1.5", "9.2.0", true},
    };
    for (const Case& each : cases)
        EXPECT_EQ(OVAutoUpdater(each.mRunning).IsNewer(each.mOffered), each.mNewer)
            << each.mOffered << " against " << each.mRunning;
    EXPECT_TRUE(OVAutoUpdater().IsNewer("9.0.10")) << "the program runs 9.0.9";
}

TEST(AutoUpdaterVersionTest, TheArchiveIsNamedByTheOfferedNumbers)
{
    EXPECT_EQ(OVAutoUpdater::ArchiveName("9.0.10"), "Orvane9010.cfd");
    EXPECT_EQ(OVAutoUpdater::ArchiveName("9.1.2"), "Orvane912.cfd");
    // The missing patch number is written as 0, so "9.1" gives 910.
    EXPECT_EQ(OVAutoUpdater::ArchiveName("9.1"), "Orvane910.cfd");
}

TEST_F(OMAutoUpdaterTest, CheckForUpdatesNowDownloadsTheOfferAndHandsItToItsInstaller)
{
    // An offer that nobody signed is refused before it is put to the
    // writer: nothing is fetched, nothing runs.
    mServer.SetAnswer(kVersionQuery, UpdateTestServer::Reply(200, "9.0.10"));
    HelpMenuAction(kCheckForUpdatesCommandId);
    WaitWhileBusy();
    EXPECT_EQ(Dialogs().mMessages, std::vector<std::string>{kNotVerifiedText});
    EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty());
    EXPECT_FALSE(std::filesystem::exists(Archive()));
    EXPECT_FALSE(std::filesystem::exists(UpdateFolder()));
    // The refused offer stores no time; otherwise it would hold back the automatic checks of the
    // next ten days.
    EXPECT_EQ(LastCheck(), "");

    // The signed offer is downloaded and handed to its installer.
    ServeArchive(mArchive);
    // The refusal's records are cleared, so that the counts and first entries below belong to the
    // second check.
    Dialogs().mMessages.clear();
    Dialogs().mMessageBoxes.clear();
    Dialogs().mRequests.clear();
    mDialogs.mLog.mCalls.clear();
    // Made after the refused check, so it records the events of the accepted one alone.
    SenderRecorder events({kUsageEventNotification});
    // A remnant inside the update folder: if the new update were unpacked over the old folder, it
    // would still be there afterwards.
    std::filesystem::create_directories(UpdateFolder() / "left over");

    HelpMenuAction(kCheckForUpdatesCommandId);
    WaitWhileBusy();

    // One box for the whole run: an install that succeeds puts no second one.
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    const OVFakeMessageBox& question = Dialogs().mMessageBoxes[0];
    EXPECT_EQ(question.mMessage, kOfferText);
    EXPECT_EQ(question.mInformative, "");
    EXPECT_EQ(question.mButtonSet, OVDialogFactory::kYesNoButtons);
    EXPECT_EQ(question.mFirstTitle, "Install");
    EXPECT_EQ(question.mSecondTitle, "Cancel");

    const std::vector<std::string> archiveRequests = mServer.RequestsFor(kArchivePath);
    ASSERT_EQ(archiveRequests.size(), 1U);
    // The request is compared whole, so any header added to it, or any detail about the program or
    // its user, fails here.
    EXPECT_EQ(archiveRequests[0],
              "GET /updaters/MacOVUpdate.cfd HTTP/1.1\r\nHost: " + mServer.Host() +
                  "\r\nAccept: */*\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(UpdateFileBytes(Archive()), mArchive);
    EXPECT_EQ(InstallerLog(), ExpectedLog());
    EXPECT_FALSE(std::filesystem::exists(UpdateFolder() / "left over"))
        << "the earlier update's folder went first";
    // Both the script and the program it starts need the right to execute; 0755 gives that to
    // everyone and writing to the owner alone.
    const auto mode = std::filesystem::status(UpdateFolder() / "runUpdater.sh").permissions();
    EXPECT_EQ(mode, std::filesystem::perms(0755));
    EXPECT_EQ(
        std::filesystem::status(UpdateFolder() / "Orvane Updater.app/Contents/MacOS/Orvane Updater")
            .permissions(),
        std::filesystem::perms(0755));
    EXPECT_EQ(LastCheck(), mNow);
    EXPECT_EQ(events.mArguments,
              (std::vector<std::string>{"Check for Updates", "Update Downloaded"}));

    // The download's progress: no title, the message, the archive's length
    // as the range, 1024 bytes a step.
    EXPECT_EQ(Dialogs().mRequests.front(), "CreateProgressDialog  1 1");
    const std::vector<std::string>& calls = mDialogs.mLog.mCalls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetMessage Downloading Update..."),
              calls.end());
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "SetRange 0.." + std::to_string(mArchive.size())),
        calls.end());
}

TEST_F(OMAutoUpdaterTest, ACheckFromTheMenuThatReachesNoServerSaysWhy)
{
    struct Case
    {
        const char* mWhat;
        std::string mCause;
    };
    const std::vector<Case> cases{
        {"nothing serves the port", "The update server 127.0.0.1:1 could not be reached."},
        {"status 503",
         "The update server " + mServer.Host() + " refused the download (status 503)."},
    };
    for (const Case& each : cases) {
        if (each.mCause.find("127.0.0.1:1 ") != std::string::npos) {
            mUpdater->SetHosts("127.0.0.1:1", "127.0.0.1:1");
        } else {
            // The first case pointed the updater at a dead port, so the hosts are put back before
            // the server can answer 503.
            mUpdater->SetHosts(mServer.Host(), mFilesServer.Host());
            mServer.SetAnswer(kVersionQuery, UpdateTestServer::Reply(503, "busy"));
        }
        Dialogs().mMessageBoxes.clear();
        CheckForUpdatesNow();
        WaitWhileBusy();
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U) << each.mWhat;
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, "Orvane could not check for updates.")
            << each.mWhat;
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mInformative, each.mCause) << each.mWhat;
        // The same check unasked stays quiet.
        Dialogs().mMessageBoxes.clear();
        EXPECT_FALSE(CheckAndWait(false)) << each.mWhat;
        EXPECT_TRUE(Dialogs().mMessageBoxes.empty()) << each.mWhat;
    }
    // Once the server answers again, "most recent" is true again.
    mUpdater->SetHosts(mServer.Host(), mFilesServer.Host());
    // An unsigned 9.0.9 is enough here: a version that is not newer is answered with "most recent"
    // before its signature matters, while an unsigned 9.0.10 is refused as not verified.
    mServer.SetAnswer(kVersionQuery, UpdateTestServer::Reply(200, "9.0.9"));
    Dialogs().mMessageBoxes.clear();
    CheckForUpdatesNow();
    WaitWhileBusy();
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, kMostRecentText);
}

TEST_F(OMAutoUpdaterTest, TheDownloadAdvancesAKilobyteAStep)
{
    ASSERT_TRUE(DownloadAndWait());
    EXPECT_EQ(UpdateFileBytes(Archive()), mArchive);
    EXPECT_EQ(mUpdater->GetContentLength(), static_cast<int>(mArchive.size()));
    // The bar moves by each step's bytes: whole kilobytes, then the rest.
    std::vector<std::string> increments;
    // Steps of zero bytes do not move the bar and are left out.
    for (const std::string& call : mDialogs.mLog.mCalls)
        if (call.rfind("Increment ", 0) == 0 && call != "Increment 0")
            increments.push_back(call);
    // An archive of 5300 bytes, for example, would give five steps of 1024 and a last one of 180.
    // The length must not be a multiple of 1024: the last step would then be "Increment 0", which
    // the loop above leaves out.
    std::vector<std::string> expected(mArchive.size() / 1024, "Increment 1024");
    expected.push_back("Increment " + std::to_string(mArchive.size() % 1024));
    EXPECT_EQ(increments, expected);
}

TEST_F(OMAutoUpdaterTest, NothingNewerTellsTheWriterOnlyWhenAsked)
{
    // The same version, an older one, another major, unreadable text and an empty body all count
    // as nothing newer.
    for (const char* answer : {"9.0.9", "9.0.8", "10.0.0", "x.y", ""}) {
        mServer.SetAnswer(kVersionQuery, UpdateTestServer::Reply(200, answer));
        Dialogs().mMessageBoxes.clear();
        // The automatic check comes first and must stay quiet; the menu's check of the same answer
        // then has to speak.
        EXPECT_FALSE(CheckAndWait(false)) << answer;
        EXPECT_TRUE(Dialogs().mMessageBoxes.empty()) << answer;

        CheckForUpdatesNow();
        WaitWhileBusy();
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U) << answer;
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, kMostRecentText);
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kOKButtons);
    }
    // No answer at all is no version either.
    mUpdater->SetHosts("127.0.0.1:1", "127.0.0.1:1");
    Dialogs().mMessageBoxes.clear();
    // CheckForUpdates puts no box of its own for an unreachable server, even when asked by hand.
    // Telling the cause is the work of CheckForUpdatesNow, which the menu uses.
    EXPECT_FALSE(CheckAndWait(true));
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
    EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty());
    // A check that offers nothing stores no time, so it does not begin the ten-day wait.
    EXPECT_EQ(LastCheck(), "");
}

TEST_F(OMAutoUpdaterTest, AnAutomaticCheckRunsOnlyWhenSwitchedOnAndNotWithinTenDays)
{
    // Switched off: nothing is even asked of the server.
    OVPreference().SetBool("Automatically check for updates", false);
    EXPECT_FALSE(CheckAndWait(false));
    EXPECT_TRUE(mServer.Requests().empty());
    OVPreference().SetBool("Automatically check for updates", true);

    // Declining ends each offered case at the question, so no case leaves an archive or update
    // folder for the next.
    Dialogs().mNextAnswer = OVDialogFactory::kNoAnswer;
    struct Case
    {
        int mDaysAgo;
        bool mManual;
        bool mOffered;
    };
    // Ten days are still too soon and eleven are enough: with mNow at 20261213T120000, a check
    // stored as 20261203T120000 holds the automatic one back and 20261202T120000 does not. A
    // stored time three days ahead holds it back too. Asking by hand passes at any age, here three
    // days.
    const std::vector<Case> cases{
        {3, false, false}, {10, false, false}, {-3, false, false},
        {11, false, true}, {3, true, true},
    };
    for (const Case& each : cases) {
        // The sign is turned, so a mDaysAgo of -3 is stored as a time three days after mNow.
        const std::string stored = UpdateDaysFrom(mNow, -each.mDaysAgo);
        OVPreference().SetString(OVAutoUpdater::kLastUpdateCheckPrefKey, stored);
        Dialogs().mMessageBoxes.clear();
        EXPECT_EQ(CheckAndWait(each.mManual), each.mOffered)
            << each.mDaysAgo << " days ago, manual " << each.mManual;
        EXPECT_EQ(Dialogs().mMessageBoxes.size(), each.mOffered ? 1U : 0U);
        // An offer moves the stored time to now even though it is declined; a check held back
        // leaves the stored time as it was.
        EXPECT_EQ(LastCheck(), each.mOffered ? mNow : stored);
    }
    // Declining stored the time but fetched nothing.
    EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty());
    EXPECT_FALSE(std::filesystem::exists(Archive()));
}

// The automatic check's answer may come while the writer types: its
// question, whose first button is the default, waits for a pause, so that a
// Return meant for the script never answers it.
TEST_F(OMAutoUpdaterTest, AnAutomaticOfferWaitsForTheWriterToPause)
{
    // The time of the last event is shared by the whole process, so it is kept here and put back
    // at the end.
    const OVTicks lastEvent = OVEvent::GetLastEventTicks();
    // The fake clock begins at the real tick count and then stands still. With the last event set
    // to the same tick, the writer counts as typing until the clock is advanced.
    StFakeTickClock clock(OVTickClock::GetTicks());
    OVEvent::SetLastEventTicks(clock.Now());
    Dialogs().mNextAnswer = OVDialogFactory::kNoAnswer;
    bool ended = false;
    bool offered = false;
    mUpdater->CheckForUpdates("offer", "Yes", "No", false, [&](bool answer) {
        ended = true;
        offered = answer;
    });
    // First the query has to reach the server, and then half a second lets its answer be taken up.
    // Without this wait an empty list of boxes would prove nothing.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return mServer.RequestsFor(kVersionQuery).size() == 1; }, 10000));
    QTest::qWait(500);
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty()) << "nothing is asked while the writer types";
    EXPECT_TRUE(mUpdater->IsBusy());

    // Two quiet seconds later the offer is put.
    clock.Advance(3 * OVTickClock::kTicksPerSecond);
    WaitWhileBusy();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(offered);
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, "offer");
    EXPECT_EQ(LastCheck(), mNow);

    // Asked for by hand, the offer is put at once, typing or not (the
    // clock stands: a wait for a pause would never end).
    OVEvent::SetLastEventTicks(clock.Now());
    Dialogs().mMessageBoxes.clear();
    EXPECT_TRUE(CheckAndWait(true));
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    OVEvent::SetLastEventTicks(lastEvent);
}

TEST_F(OMAutoUpdaterTest, AnUnreadableLastCheckDoesNotStopTheOffers)
{
    Dialogs().mNextAnswer = OVDialogFactory::kNoAnswer;
    // A stored text that is no time counts as no earlier check, so the offer is made and a
    // readable time takes its place.
    OVPreference().SetString(OVAutoUpdater::kLastUpdateCheckPrefKey, "garbage");
    EXPECT_TRUE(CheckAndWait(false));
    EXPECT_EQ(LastCheck(), mNow);
}

TEST_F(OMAutoUpdaterTest, AManualUpdateWaitsForUnsavedWorkButAnAutomaticOneDoesNot)
{
    OMNSDocument* document = OpenFile("Changed.ovx", ScriptXML(false));
    ASSERT_NE(document, nullptr);
    document->GetOMDocument()->GetDocument()->SetDirty(true);

    CheckForUpdatesNow();
    WaitWhileBusy();
    // The offer is the first message and the demand to save the second: unsaved work is looked at
    // after the writer has said Install, and before anything is fetched.
    ASSERT_EQ(Dialogs().mMessages.size(), 2U);
    EXPECT_EQ(Dialogs().mMessages[1], "You must save all work before applying an update");
    EXPECT_EQ(Dialogs().mMessageBoxes[1].mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty());
    EXPECT_EQ(LastCheck(), mNow);

    // The manual check has just stored mNow, which would hold the automatic one back. Without the
    // key it runs at once, with the document still unsaved.
    OVPreference().RemoveKey(OVAutoUpdater::kLastUpdateCheckPrefKey);
    EXPECT_TRUE(CheckAndWait(false));
    EXPECT_EQ(UpdateFileBytes(Archive()), mArchive);
    EXPECT_EQ(InstallerLog(), ExpectedLog());
    // Marked as saved again, so that no unsaved change is left when the fixture is taken down.
    document->GetOMDocument()->GetDocument()->SetDirty(false);
}

TEST_F(OMAutoUpdaterTest, ABrokenOrIncompleteAnswerIsRemovedAndNeverInstalled)
{
    struct Case
    {
        const char* mWhat;
        std::string mAnswer;
        bool mFallSilent = false;
        bool mCancel = false;
    };
    std::string chunked = UpdateTestServer::ChunkedReply(mArchive, 700);
    std::string brokenChunks = chunked;
    // 700 is 2bc in hexadecimal, so the search finds the size line of a chunk. The "zz" put in its
    // place is no hexadecimal number, and the frame cannot be read.
    brokenChunks.replace(brokenChunks.find("\r\n2bc\r\n"), 7, "\r\nzz\r\n");
    // The header announces the whole archive, so a body cut at 3000 or 2048 bytes falls short of
    // it.
    const std::string header =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(mArchive.size()) + "\r\n\r\n";
    const std::vector<Case> cases{
        {"status 404", UpdateTestServer::Reply(404, mArchive)},
        {"status 500", UpdateTestServer::Reply(500, mArchive)},
        {"a body shorter than its length", header + mArchive.substr(0, 3000)},
        {"a broken chunk frame", brokenChunks},
        {"a chunked body cut short", chunked.substr(0, chunked.size() - 200)},
        {"no status line", "Content-Length: 4\r\n\r\nPK.."},
        {"a cancel", UpdateTestServer::Reply(200, mArchive), false, true},
        // Last: the server stays silent for a while after it.
        {"no data for the time limit", header + mArchive.substr(0, 2048), true},
    };
    // The server's silence has to outlast the updater's limit, 1500 ms against 300 ms, so that the
    // limit ends the download.
    mUpdater->SetTimeLimit(std::chrono::milliseconds(300));
    mServer.mSilence = std::chrono::milliseconds(1500);
    for (const Case& each : cases) {
        mServer.SetAnswer(kArchivePath, each.mAnswer, each.mFallSilent);
        Dialogs().mMessageBoxes.clear();
        Dialogs().mMessages.clear();
        // Lives for one case: its observer is gone before the next download begins, which would
        // otherwise be cancelled as well.
        std::unique_ptr<UpdateCancelOnProgress> cancel;
        if (each.mCancel)
            cancel = std::make_unique<UpdateCancelOnProgress>(Dialogs());
        EXPECT_FALSE(DownloadAndWait()) << each.mWhat;
        // The part that did arrive must not stay behind under the archive's name.
        EXPECT_FALSE(std::filesystem::exists(Archive())) << each.mWhat;
        EXPECT_EQ(Dialogs().mMessages, std::vector<std::string>{kIncompleteText}) << each.mWhat;
    }
    // Through the whole check: nothing reaches the installer.
    mServer.SetAnswer(kArchivePath, UpdateTestServer::Reply(500, mArchive));
    Dialogs().mMessages.clear();
    CheckForUpdatesNow();
    WaitWhileBusy();
    EXPECT_FALSE(std::filesystem::exists(UpdateFolder()));
    // The last message is read because the offer came before it.
    EXPECT_EQ(Dialogs().mMessages.back(), kIncompleteText);
}

TEST_F(OMAutoUpdaterTest, AWholeChunkedBodyIsDecodedAndInstalled)
{
    // The size lines between the 700-byte chunks must not end up in the file; the comparison byte
    // by byte shows that they were taken out and nothing else was.
    mServer.SetAnswer(kArchivePath, UpdateTestServer::ChunkedReply(mArchive, 700));
    CheckForUpdatesNow();
    WaitWhileBusy();
    EXPECT_EQ(UpdateFileBytes(Archive()), mArchive);
    EXPECT_EQ(InstallerLog(), ExpectedLog());
}

TEST_F(OMAutoUpdaterTest, ConnectionAndFileFailuresAreToldAndNothingIsInstalled)
{
    mUpdater->SetHosts("127.0.0.1:1", "127.0.0.1:1");
    EXPECT_FALSE(DownloadAndWait());
    EXPECT_EQ(Dialogs().mMessages, std::vector<std::string>{"Failed to connect to Orvane update"});
    EXPECT_FALSE(std::filesystem::exists(Archive()));

    // A folder where the archive would go.
    mUpdater->SetHosts(mServer.Host(), mFilesServer.Host());
    // A folder of that name makes it impossible to create the file.
    std::filesystem::create_directories(Archive());
    Dialogs().mMessages.clear();
    CheckForUpdatesNow();
    WaitWhileBusy();
    EXPECT_EQ(Dialogs().mMessages.back(), "Failed create Orvane update files");
    // The file is created before the archive is asked for, so this failure costs no request.
    EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty());
    EXPECT_FALSE(std::filesystem::exists(UpdateFolder()));
}

TEST_F(OMAutoUpdaterTest, TheUpdaterSwitchFetchesANewerVersionFromTheSecondHost)
{
    // The switch is one word among others in the stored text. It changes where the archive comes
    // from, while the signed offer is still read from the first host.
    OVPreference().SetString(kFeatureSwitchesPrefKey, "SPEECH UPDATER");
    mFilesServer.SetAnswer("/files/UpdaterTest/MacOVUpdate.cfd",
                           UpdateTestServer::Reply(200, mArchive));

    EXPECT_TRUE(CheckAndWait(true));
    const std::vector<std::string> requests =
        mFilesServer.RequestsFor("/files/UpdaterTest/MacOVUpdate.cfd");
    ASSERT_EQ(requests.size(), 1U);
    // With the line ends on both sides the whole Host line has to match, not just its beginning.
    EXPECT_NE(requests[0].find("\r\nHost: " + mFilesServer.Host() + "\r\n"), std::string::npos);
    EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty());
    EXPECT_EQ(UpdateFileBytes(Archive()), mArchive);
}

// A signed offer of the running release or an older one is never fetched,
// whatever the switches: an old release's signed offer, replayed, would
// otherwise put back what later releases mended.
TEST_F(OMAutoUpdaterTest, NoOfferInstallsAnOlderReleaseEvenUnderTheUpdaterSwitch)
{
    // The check is made by hand and the standing answer is Yes, so neither the ten-day wait nor a
    // declined question can be why nothing is fetched.
    for (const char* switches : {"", "UPDATER"}) {
        OVPreference().SetString(kFeatureSwitchesPrefKey, switches);
        // Short versions are filled with zeros before the comparison: "9.0" counts as 9.0.0 and
        // "1" as 1.0.0, both older than the running 9.0.9.
        for (const char* version : {"9.0.9", "9.0.5", "9.0", "8.9.9", "1"}) {
            mServer.SetAnswer(kVersionQuery,
                              UpdateTestServer::Reply(200, mKey.Offer(version, mArchive)));
            // The archive is ready on both hosts, so a fetch that was tried would succeed and show
            // up below.
            mFilesServer.SetAnswer("/files/UpdaterTest/MacOVUpdate.cfd",
                                   UpdateTestServer::Reply(200, mArchive));
            Dialogs().mMessageBoxes.clear();
            const std::string what = std::string(version) + " under \"" + switches + "\"";
            EXPECT_FALSE(CheckAndWait(true)) << what;
            EXPECT_TRUE(Dialogs().mMessageBoxes.empty()) << what << ": nothing was offered";
            EXPECT_TRUE(mServer.RequestsFor(kArchivePath).empty()) << what;
            EXPECT_TRUE(mFilesServer.RequestsFor("/files/UpdaterTest/MacOVUpdate.cfd").empty())
                << what;
            EXPECT_FALSE(
                std::filesystem::exists(DataFolder() / OVAutoUpdater::ArchiveName(version)))
                << what;
        }
    }
}

TEST_F(OMAutoUpdaterTest, FeatureSwitchesAreWordsInTheStoredText)
{
    struct Case
    {
        const char* mStored;
        bool mOn;
    };
    // Asked before anything is stored: a missing preference means that the switch is off.
    EXPECT_FALSE(HasFeatureSwitch("UPDATER")) << "nothing stored";
    // Upper and lower case count, so "updater" leaves the switch off. The word is also found
    // behind another one.
    for (const Case& each : std::vector<Case>{
             {"UPDATER", true}, {"SPEECH UPDATER", true}, {"updater", false}, {"", false}}) {
        OVPreference().SetString(kFeatureSwitchesPrefKey, each.mStored);
        EXPECT_EQ(HasFeatureSwitch("UPDATER"), each.mOn) << each.mStored;
    }
}

TEST_F(OMAutoUpdaterTest, PathsWithQuotesDollarsAndBackquotesInstallUnharmed)
{
    // The path holds blanks, both kinds of quotes, a variable and a command in backquotes. If a
    // shell read it as code, $HOME and `id` would be replaced and the logged path would differ
    // from the real one.
    const std::filesystem::path home = std::string(mFolder.GetPath()) + "/it's \"my\" $HOME `id`";
    std::filesystem::create_directories(home);
    const QByteArray fixtureDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.string()));
    const std::filesystem::path data = DataFolder();
    // The data folder has to lie inside the odd home, or the rest would prove nothing. Searching
    // backwards from position 0 tests for a prefix.
    EXPECT_EQ(data.string().rfind(home.string(), 0), 0U) << data;

    CheckForUpdatesNow();
    WaitWhileBusy();
    EXPECT_EQ(UpdateFileBytes(Archive()), mArchive);
    EXPECT_EQ(InstallerLog(), ExpectedLog());
    // The variable belongs to the process, so the fixture's value is put back for whatever runs
    // next.
    qputenv("XDG_DATA_HOME", fixtureDataHome);
}

TEST_F(OMAutoUpdaterTest, TheFirstFailingInstallStepIsToldWithItsStatus)
{
    // Not a zip archive: the unpacking tool fails, nothing runs after it.
    ServeArchive("not a zip archive");
    CheckForUpdatesNow();
    WaitWhileBusy();
    ASSERT_FALSE(Dialogs().mMessages.empty());
    const std::string told = Dialogs().mMessages.back();
    // Just the start is compared, since the status depends on the unpacking tool; the next check
    // rules out 0, which would mean success.
    EXPECT_EQ(told.rfind("There was an error updating Orvane. (", 0), 0U) << told;
    EXPECT_EQ(told.find("(0)"), std::string::npos) << told;
    EXPECT_FALSE(std::filesystem::exists(UpdateFolder() / kUpdateArgumentsLogName));

    // An update without its updater program stops before the script runs.
    ServeArchive(
        MakeUpdateZip({{"OrvaneUpdate/runUpdater.sh", "#!/bin/sh\ntouch \"$2/ran\"\n"}}, 0444));
    Dialogs().mMessages.clear();
    CheckForUpdatesNow();
    WaitWhileBusy();
    ASSERT_FALSE(Dialogs().mMessages.empty());
    EXPECT_EQ(Dialogs().mMessages.back().rfind("There was an error updating Orvane. (", 0), 0U);
    EXPECT_FALSE(std::filesystem::exists(UpdateFolder() / "ran"));
}

namespace {

// Every file and folder under the folder, by its path inside it.
std::set<std::string> UpdateTreeOf(const std::filesystem::path& folder)
{
    std::set<std::string> found;
    // The error code keeps a missing or unreadable folder from throwing: the walk ends and the
    // paths found so far are returned, none for a missing folder.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        found.insert(it->path().lexically_relative(folder).string());
    return found;
}

// Turns the lowest bit of one byte, so the length stays the same and the hash alone can tell the
// difference: 'a', 0x61, becomes 0x60. The position must lie inside the bytes.
std::string UpdateFlipped(std::string bytes, std::size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

} // namespace

// The road an update takes from the server to the installer, with the
// server's identity, the release key's signature, the deadlines, Cancel and
// the unpacking each refusing what they must.
class UpdateTrustTest : public OMAutoUpdaterTest
{
protected:
    // What one manual check left: the messages told, whether the archive was
    // asked for, and the data folder's tree.
    struct Outcome
    {
        std::vector<std::string> mMessages;
        bool mFetched = false;
        std::set<std::string> mTree;
    };

    Outcome CheckByHand()
    {
        Dialogs().mMessages.clear();
        // The server keeps its requests for the whole test, so this check's own fetch shows as a
        // growth of the count.
        const std::size_t before = mServer.RequestsFor(kArchivePath).size();
        CheckForUpdatesNow();
        WaitWhileBusy();
        Outcome outcome;
        outcome.mMessages = Dialogs().mMessages;
        // The offer itself is the first message when one was put.
        if (!outcome.mMessages.empty() && outcome.mMessages.front() == kOfferText)
            outcome.mMessages.erase(outcome.mMessages.begin());
        outcome.mFetched = mServer.RequestsFor(kArchivePath).size() > before;
        outcome.mTree = UpdateTreeOf(DataFolder());
        return outcome;
    }
};

TEST_F(UpdateTrustTest, OnlyTheArchiveTheReleaseKeySignedIsUnpackedAndRun)
{
    const UpdateTestKey otherKey;
    // This archive and the two below are properly signed in their cases, so their refusal has to
    // come from looking at the entries. This one climbs out of the update folder by way of "..".
    const std::string escaping =
        MakeUpdateZip({{"OrvaneUpdate/runUpdater.sh", "#!/bin/sh\ntouch \"$2/ran\"\n"},
                       {"OrvaneUpdate/../escaped.sh", "#!/bin/sh\n"}},
                      0755);
    // The type bits in 0120777 make the second entry a symbolic link, with its target as the
    // content. Seen from the update folder, "../../escaped" lies above the data folder.
    const std::string linkOut = MakeUpdateZipEntries(
        {{"OrvaneUpdate/runUpdater.sh", "#!/bin/sh\ntouch \"$2/ran\"\n", 0100755U, 0, ""},
         {"OrvaneUpdate/out", "../../escaped", 0120777U, 0, ""}});
    const std::string absolute = MakeUpdateZip(
        {{"OrvaneUpdate/runUpdater.sh", "#!/bin/sh\n"}, {"/tmp/orvane-escaped.sh", "#!/bin/sh\n"}},
        0755);
    const std::string header =
        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(mArchive.size()) + "\r\n\r\n";
    struct Case
    {
        const char* mWhat;
        std::string mOffer;
        std::string mServed;
        std::string mTold; // the start of the one message; empty: installed
        bool mFetched;
    };
    const std::string installError = "There was an error updating Orvane. (3)";
    // A bad signature is noticed in the offer, so the archive is not asked for and mFetched is
    // false. A wrong hash, length or entry can be seen once the server has been asked, so there it
    // is true.
    const std::vector<Case> cases{
        {"signed by another key", otherKey.Offer("9.0.10", mArchive),
         UpdateTestServer::Reply(200, mArchive), kNotVerifiedText, false},
        {"a changed byte", mKey.Offer("9.0.10", mArchive),
         UpdateTestServer::Reply(200, UpdateFlipped(mArchive, 100)), kNotVerifiedText, true},
        {"a truncated archive", mKey.Offer("9.0.10", mArchive),
         UpdateTestServer::Reply(200, mArchive.substr(0, mArchive.size() - 10)), kNotVerifiedText,
         true},
        {"a signature with a changed byte",
         [&] {
             std::string offer = mKey.Offer("9.0.10", mArchive);
             // 11 is the length of "Signature: ", so this is the signature's first character. It
             // is changed to a different digit, which leaves the offer well formed and the
             // signature wrong.
             const std::size_t at = offer.find("Signature: ") + 11;
             offer[at] = offer[at] == '0' ? '1' : '0';
             return offer;
         }(),
         UpdateTestServer::Reply(200, mArchive), kNotVerifiedText, false},
        {"no hash or signature", "9.0.10\n", UpdateTestServer::Reply(200, mArchive),
         kNotVerifiedText, false},
        {"a body longer than announced", mKey.Offer("9.0.10", mArchive), header + mArchive + "tail",
         kIncompleteText, true},
        {"an announced size past any update", mKey.Offer("9.0.10", mArchive),
         "HTTP/1.1 200 OK\r\nContent-Length: 600000000\r\n\r\n" + mArchive,
         "The update is larger than any Orvane update. Nothing was installed.", true},
        {"a negative size", mKey.Offer("9.0.10", mArchive),
         "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n" + mArchive, kIncompleteText, true},
        {"a \"../\" entry", mKey.Offer("9.0.10", escaping), UpdateTestServer::Reply(200, escaping),
         installError, true},
        {"a link out of the folder", mKey.Offer("9.0.10", linkOut),
         UpdateTestServer::Reply(200, linkOut), installError, true},
        {"an absolute path", mKey.Offer("9.0.10", absolute), UpdateTestServer::Reply(200, absolute),
         installError, true},
        // Last: the good one after all the others, in the same home.
        {"the signed archive", mKey.Offer("9.0.10", mArchive),
         UpdateTestServer::Reply(200, mArchive), "", true},
    };
    // Taken before the first case. Every refused case must bring the data folder back to exactly
    // this tree, which is also why the case that installs comes last.
    const std::set<std::string> untouched = UpdateTreeOf(DataFolder());
    for (const Case& each : cases) {
        mServer.SetAnswer(kVersionQuery, UpdateTestServer::Reply(200, each.mOffer));
        mServer.SetAnswer(kArchivePath, each.mServed);
        const Outcome outcome = CheckByHand();
        EXPECT_EQ(outcome.mFetched, each.mFetched) << each.mWhat;
        if (each.mTold.empty()) {
            EXPECT_TRUE(outcome.mMessages.empty()) << each.mWhat;
            EXPECT_EQ(InstallerLog(), ExpectedLog()) << each.mWhat;
            continue;
        }
        ASSERT_EQ(outcome.mMessages.size(), 1U) << each.mWhat;
        EXPECT_EQ(outcome.mMessages[0].rfind(each.mTold, 0), 0U)
            << each.mWhat << ": " << outcome.mMessages[0];
        // Nothing downloaded, unpacked or run is left behind.
        EXPECT_EQ(outcome.mTree, untouched) << each.mWhat;
    }
    // These two places lie outside the data folder, so the comparison of trees does not cover
    // them.
    EXPECT_FALSE(std::filesystem::exists(DataFolder().parent_path() / "escaped.sh"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/orvane-escaped.sh"));
}

TEST_F(UpdateTrustTest, AServerThatCannotProveItIsTheMakersIsNotAsked)
{
    const UpdateTestAuthority stranger("another authority");
    struct Case
    {
        const char* mWhat;
        UpdateTestCredentials mCredentials;
    };
    // Each case spoils one thing, the issuer, the address or the validity, and keeps the others
    // right.
    const std::vector<Case> cases{
        {"signed by another authority", stranger.Issue("127.0.0.1")},
        {"for another address", TrustedUpdateAuthority().Issue("127.0.0.2")},
        {"expired", TrustedUpdateAuthority().Issue("127.0.0.1", true)},
    };
    for (const Case& each : cases) {
        // The impostor offers a correctly signed archive, so its certificate is the one thing that
        // can get it refused.
        UpdateTestServer impostor(each.mCredentials);
        impostor.SetAnswer(kVersionQuery,
                           UpdateTestServer::Reply(200, mKey.Offer("9.0.10", mArchive)));
        impostor.SetAnswer(kArchivePath, UpdateTestServer::Reply(200, mArchive));
        mUpdater->SetHosts(impostor.Host(), impostor.Host());

        Dialogs().mMessages.clear();
        EXPECT_FALSE(CheckAndWait(false)) << each.mWhat;
        EXPECT_TRUE(Dialogs().mMessages.empty()) << each.mWhat << ": the automatic check is quiet";

        CheckForUpdatesNow();
        WaitWhileBusy();
        EXPECT_EQ(Dialogs().mMessages,
                  std::vector<std::string>{"Orvane could not check for updates: the update server "
                                           "could not prove that it is Orvane's."})
            << each.mWhat;
        // The refusal comes while the connection is being secured, before any request is written.
        EXPECT_TRUE(impostor.Requests().empty()) << each.mWhat << ": not a byte was asked";
        // The server learns of the refusal a moment after the updater.
        for (int wait = 0; wait < 100 && impostor.RefusedConnections() < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // One refused connection for the automatic check and one for the check by hand.
        EXPECT_EQ(impostor.RefusedConnections(), 2) << each.mWhat;
        EXPECT_FALSE(std::filesystem::exists(Archive())) << each.mWhat;
        EXPECT_EQ(LastCheck(), "") << each.mWhat;
    }
}

TEST_F(UpdateTrustTest, ATrickleIsCutOffAtItsDeadlineAndCancelStopsADownloadAtOnce)
{
    using Clock = std::chrono::steady_clock;
    mUpdater->SetTimeLimit(std::chrono::milliseconds(1000));
    mUpdater->SetQueryTimeLimit(std::chrono::milliseconds(1000));
    // The header at once, then a byte every 20 ms: the whole archive would
    // take minutes.
    const std::string reply = UpdateTestServer::Reply(200, mArchive);
    // The reply ends with the archive, so the difference in length is the size of the header,
    // which the server sends in one go.
    const std::size_t header = reply.size() - mArchive.size();
    // A byte every 20 ms never leaves a pause near the limit of 1000 ms. A limit on silence alone
    // would let this run on; a deadline for the whole transfer ends it.
    mServer.SetTrickledAnswer(kArchivePath, reply, std::chrono::milliseconds(20), header);
    Clock::time_point start = Clock::now();
    EXPECT_FALSE(DownloadAndWait());
    // The deadline: the second given, and a second for each 16 KiB announced.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(Dialogs().mMessages, std::vector<std::string>{kIncompleteText});
    EXPECT_FALSE(std::filesystem::exists(Archive()));

    // The version query has the same one deadline: a trickled answer is no
    // answer.
    mServer.SetTrickledAnswer(kVersionQuery,
                              UpdateTestServer::Reply(200, mKey.Offer("9.0.10", mArchive)),
                              std::chrono::milliseconds(20));
    Dialogs().mMessageBoxes.clear();
    start = Clock::now();
    EXPECT_FALSE(CheckAndWait(true));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());

    // Cancel in the progress window: the download stops long before its
    // deadline and leaves nothing.
    mUpdater->SetTimeLimit(std::chrono::milliseconds(30000));
    mServer.SetTrickledAnswer(kArchivePath, reply, std::chrono::milliseconds(20), header);
    Dialogs().mMessages.clear();
    UpdateCancelOnProgress cancel(Dialogs());
    start = Clock::now();
    EXPECT_FALSE(DownloadAndWait());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(std::filesystem::exists(Archive()));
    // The connection went with it: the server's trickle ends.
    const std::size_t sent = mServer.TrickledBytes();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Two bytes may still have been on their way. A trickle that went on would add about 15 in
    // these 300 ms, one for every 20.
    EXPECT_LE(mServer.TrickledBytes(), sent + 2);
}

namespace {

// A port on 127.0.0.1 that takes connections (the system completes them)
// and never says a word: the server's identity never comes.
class UpdateSilentListener
{
public:
    // Port 0 lets the system pick a free port, and Host() reads back which one it was. The
    // acceptor listens once it is constructed, but nothing here ever accepts a connection.
    UpdateSilentListener()
        : mAcceptor(mContext,
                    boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0))
    {}
    std::string Host() const
    {
        return "127.0.0.1:" + std::to_string(mAcceptor.local_endpoint().port());
    }

private:
    // Declared before the acceptor, which is built on it and therefore has to be destroyed first.
    boost::asio::io_context mContext;
    boost::asio::ip::tcp::acceptor mAcceptor;
};

} // namespace

TEST_F(UpdateTrustTest, TheWritersEventsGoOnWhileTheServerSaysNothing)
{
    using Clock = std::chrono::steady_clock;
    const UpdateSilentListener silent;
    mUpdater->SetHosts(silent.Host(), silent.Host());
    mUpdater->SetQueryTimeLimit(std::chrono::milliseconds(3000));

    bool ended = false;
    // Starts as true, so the false expected at the end must come from the callback.
    bool offered = true;
    const Clock::time_point start = Clock::now();
    mUpdater->CheckForUpdates("offer", "Yes", "No", true, [&](bool answer) {
        ended = true;
        offered = answer;
    });
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000))
        << "the check returns before the server answers";
    EXPECT_TRUE(mUpdater->IsBusy());

    // While the check waits: a timer keeps its beat, and keys queued for a
    // field reach it, as the writer's would.
    QLineEdit field;
    int ticks = 0;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        ++ticks;
        // restart() returns the time since the last beat, so the longest stretch in which the loop
        // handled no timer is kept.
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    beat.start(10);
    // Both events carry the same key code; the line edit inserts the text that comes with the
    // event, which is how "Hi" arises.
    for (const char* key : {"H", "i"})
        QCoreApplication::postEvent(
            &field,
            new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(key)));
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    beat.stop();
    EXPECT_EQ(field.text(), QStringLiteral("Hi"));
    // A beat of 10 ms would come about 50 times in half a second. Ten beats, and a gap below 400
    // ms, leave room for a busy machine and still catch a loop that was blocked.
    EXPECT_GE(ticks, 10);
    EXPECT_LT(longestGap, 400) << "the loop never stood still for the check";
    EXPECT_FALSE(ended) << "the server has still said nothing";
    EXPECT_TRUE(mUpdater->IsBusy());

    // The deadline still ends it, as an unanswered check: nothing offered,
    // nothing told.
    WaitWhileBusy();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(offered);
    // The check must last until its limit of 3000 ms; 100 ms are allowed for the timer's
    // coarseness.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(2900));
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
}

TEST_F(UpdateTrustTest, CancelStopsTheDownloadWhateverItWaitsFor)
{
    using Clock = std::chrono::steady_clock;
    // Both setters return the earlier delay, which is put back at the end. With no delay the
    // window is there to be clicked even in a short download.
    const auto showing = OMProgressDialog::SetShowingDelayForTests(std::chrono::milliseconds(0));
    const auto closing = OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    // The program's own progress window, whose Cancel button is clicked.
    OMProgressDialog* window = nullptr;
    // The dialog is handed over to the caller, and window merely points at it. The maker refers to
    // this local variable, so it is removed from the factory before the test ends.
    Dialogs().mProgressDialogMaker = [&window] {
        auto made = std::make_unique<OMProgressDialog>();
        window = made.get();
        return made;
    };
    const std::string reply = UpdateTestServer::Reply(200, mArchive);
    const std::size_t header = reply.size() - mArchive.size();
    enum class Stage
    {
        kIdentity,
        kHeader,
        kBody
    };
    struct Case
    {
        const char* mWhat;
        Stage mStage;
    };
    const std::vector<Case> cases{
        {"while the server's identity is awaited", Stage::kIdentity},
        {"while the header is awaited", Stage::kHeader},
        {"while the body trickles", Stage::kBody},
    };
    for (const Case& each : cases) {
        const UpdateSilentListener silent;
        UpdateTestServer server;
        // In the header stage the server takes the request and stays silent. In the identity stage
        // this server is not used: the host chosen below is the silent listener.
        if (each.mStage == Stage::kHeader)
            server.SetAnswer(kArchivePath, std::string(), true);
        else
            server.SetTrickledAnswer(kArchivePath, reply, std::chrono::milliseconds(20), header);
        const std::string host = each.mStage == Stage::kIdentity ? silent.Host() : server.Host();
        mUpdater->SetHosts(host, host);
        // Both limits lie far beyond the three seconds allowed after the click, so a deadline
        // cannot be mistaken for the cancel.
        mUpdater->SetQueryTimeLimit(std::chrono::milliseconds(30000));
        mUpdater->SetTimeLimit(std::chrono::milliseconds(30000));
        Dialogs().mMessages.clear();
        window = nullptr;

        bool ended = false;
        // Starts as true, so a callback that never came could not pass for a failed download.
        bool whole = true;
        mUpdater->Download(OVFileSpec(Archive().string()), [&](bool answer) {
            ended = true;
            whole = answer;
        });
        QTest::qWait(400);
        // On a busy machine the request and the window may come later still.
        (void)QTest::qWaitFor(
            [&] {
                return window &&
                       (each.mStage == Stage::kIdentity ||
                        server.RequestsFor(kArchivePath).size() == 1U) &&
                       (each.mStage != Stage::kBody || server.TrickledBytes() > 0U);
            },
            10000);
        // Cancel has to meet a download still under way; had it ended already, the click would
        // show nothing.
        ASSERT_FALSE(ended) << each.mWhat;
        if (each.mStage != Stage::kIdentity) {
            EXPECT_EQ(server.RequestsFor(kArchivePath).size(), 1U) << each.mWhat;
        }
        if (each.mStage == Stage::kBody) {
            EXPECT_GT(server.TrickledBytes(), 0U) << each.mWhat;
        }
        ASSERT_NE(window, nullptr) << each.mWhat;
        ASSERT_NE(window->GetDialog(), nullptr) << each.mWhat;
        // With no name given, the search returns the first push button in the window.
        QPushButton* cancel = window->GetDialog()->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr) << each.mWhat << ": the window has Cancel";

        const Clock::time_point clicked = Clock::now();
        cancel->click();
        WaitWhileBusy();
        EXPECT_LT(Clock::now() - clicked, std::chrono::milliseconds(3000)) << each.mWhat;
        EXPECT_TRUE(ended) << each.mWhat;
        EXPECT_FALSE(whole) << each.mWhat;
        EXPECT_FALSE(std::filesystem::exists(Archive())) << each.mWhat;
        EXPECT_EQ(Dialogs().mMessages, std::vector<std::string>{kIncompleteText}) << each.mWhat;
        if (each.mStage == Stage::kBody) {
            // The connection went with it: the server's trickle ends.
            const std::size_t sent = server.TrickledBytes();
            QTest::qWait(300);
            EXPECT_LE(server.TrickledBytes(), sent + 2) << each.mWhat;
        }
    }
    Dialogs().mProgressDialogMaker = nullptr;
    OMProgressDialog::SetShowingDelayForTests(showing);
    OMProgressDialog::SetClosingDelayForTests(closing);
}

TEST_F(UpdateTrustTest, TheProgramEndingDuringACheckOrADownloadLeavesNothing)
{
    using Clock = std::chrono::steady_clock;
    // The archive is announced at once and then trickles, so the third case is interrupted with a
    // part of the file written.
    const std::string reply = UpdateTestServer::Reply(200, mArchive);
    const std::size_t header = reply.size() - mArchive.size();
    struct Case
    {
        const char* mWhat;
        bool mDownload;
        bool mSilentServer;
    };
    const std::vector<Case> cases{
        {"a check waiting for its answer", false, true},
        {"a download waiting for the server", true, true},
        {"a download half-way through its body", true, false},
    };
    for (const Case& each : cases) {
        const UpdateSilentListener silent;
        UpdateTestServer server;
        server.SetTrickledAnswer(kArchivePath, reply, std::chrono::milliseconds(20), header);
        const std::string host = each.mSilentServer ? silent.Host() : server.Host();
        mUpdater->SetHosts(host, host);
        mUpdater->SetQueryTimeLimit(std::chrono::milliseconds(30000));
        mUpdater->SetTimeLimit(std::chrono::milliseconds(30000));
        Dialogs().mMessages.clear();

        bool called = false;
        if (each.mDownload)
            mUpdater->Download(OVFileSpec(Archive().string()), [&](bool) { called = true; });
        else
            mUpdater->CheckForUpdates("offer", "Yes", "No", true, [&](bool) { called = true; });
        QTest::qWait(400);
        // On a busy machine the download's file may be made later still.
        (void)QTest::qWaitFor([&] { return !each.mDownload || std::filesystem::exists(Archive()); },
                              10000);
        ASSERT_TRUE(mUpdater->IsBusy()) << each.mWhat;
        if (each.mDownload) {
            // The file exists as soon as the download begins, even with a server that says
            // nothing, so ending early has something to remove.
            EXPECT_TRUE(std::filesystem::exists(Archive())) << each.mWhat;
        }

        // What the program does when its loop has ended.
        const Clock::time_point quitting = Clock::now();
        // From here until InstallUpdater below, mUpdater points at a deleted object and must not
        // be used.
        OVAutoUpdater::DeleteInstance();
        EXPECT_LT(Clock::now() - quitting, std::chrono::milliseconds(3000)) << each.mWhat;
        // The loop runs on for a moment, so that anything still queued by the deleted updater
        // would arrive and be seen in the checks below.
        QTest::qWait(100);
        EXPECT_FALSE(called) << each.mWhat << ": nothing is called back";
        EXPECT_TRUE(Dialogs().mMessages.empty()) << each.mWhat << ": nothing is told";
        EXPECT_FALSE(std::filesystem::exists(Archive())) << each.mWhat;
        // The next case needs a live updater, and its first step sets that updater's hosts.
        InstallUpdater();
    }
}

// A download that did not come keeps its message and says under it what
// happened: the writer's own Cancel, a server that is down, one that cannot
// prove it is the maker's, one that never answers, one that refuses, one
// that stops half-way.
TEST_F(UpdateTrustTest, AFailedDownloadSaysWhatHappened)
{
    const UpdateTestAuthority stranger("another authority");
    UpdateTestServer impostor(stranger.Issue("127.0.0.1"));
    UpdateTestServer silent;
    silent.SetAnswer(kArchivePath, std::string(), true);
    UpdateTestServer refusing;
    refusing.SetAnswer(kArchivePath, UpdateTestServer::Reply(404, "gone"));
    UpdateTestServer stopping;
    const std::string reply = UpdateTestServer::Reply(200, mArchive);
    // The header still announces the full length, so the body ends 100 bytes before it.
    stopping.SetAnswer(kArchivePath, reply.substr(0, reply.size() - 100));
    UpdateTestServer trickling;
    trickling.SetTrickledAnswer(kArchivePath, reply, std::chrono::milliseconds(20),
                                reply.size() - mArchive.size());
    struct Case
    {
        const char* mWhat;
        std::string mHost;
        bool mCancel;
        std::string mMessage;
        std::string mCause;
    };
    // This message is for a download that never got a usable connection, by a dead port or an
    // untrusted certificate. Once connected, a failure is told as an incomplete download, with the
    // cause beneath it.
    const std::string connect = "Failed to connect to Orvane update";
    const std::vector<Case> cases{
        {"Cancel", trickling.Host(), true, kIncompleteText, "You cancelled the download."},
        {"nothing serves the port", "127.0.0.1:1", false, connect,
         "The update server 127.0.0.1:1 could not be reached."},
        {"another authority's certificate", impostor.Host(), false, connect,
         "The certificate of the update server " + impostor.Host() + " is not trusted."},
        {"never answers", silent.Host(), false, kIncompleteText,
         "The update server " + silent.Host() + " did not answer within 2 seconds."},
        {"status 404", refusing.Host(), false, kIncompleteText,
         "The update server " + refusing.Host() + " refused the download (status 404)."},
        {"100 bytes short", stopping.Host(), false, kIncompleteText,
         "The update server " + stopping.Host() +
             " ended the download before the whole update came."},
    };
    // The limit shows up in the text: 2000 ms gives "within 2 seconds" for the server that never
    // answers.
    mUpdater->SetQueryTimeLimit(std::chrono::milliseconds(2000));
    for (const Case& each : cases) {
        mUpdater->SetHosts(each.mHost, each.mHost);
        Dialogs().mMessageBoxes.clear();
        std::unique_ptr<UpdateCancelOnProgress> cancel;
        if (each.mCancel)
            cancel = std::make_unique<UpdateCancelOnProgress>(Dialogs());
        EXPECT_FALSE(DownloadAndWait()) << each.mWhat;
        // Removes the observer before the next case, whose download would otherwise be cancelled
        // too.
        cancel.reset();
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U) << each.mWhat;
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, each.mMessage) << each.mWhat;
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mInformative, each.mCause) << each.mWhat;
        EXPECT_FALSE(std::filesystem::exists(Archive())) << each.mWhat;
    }
}
