#pragma once

#include "OVAbstractSingleton.h"
#include "OVIncrementalActionTaker.h"
#include "OVUpdateOffer.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

class OVProgressDialog;
class OVDirectorySpec;
class OVFileSpec;
class OVUpdateConnection;
class OVUpdateMainLoop;
class OVUpdateTransfer;

// Asks the maker's web host for the newest version, offers it when it is
// newer than the running one, downloads the update archive into the user's
// versioned data folder under a progress window and hands it to the
// installer inside it. Both requests go over TLS on a worker thread, each
// with one deadline; the main thread never waits for them: it goes on with
// the writer's events and takes each answer up when its worker tells the
// main loop. Nothing is offered unless the release key signed the offer,
// and nothing is installed unless the archive's SHA-256 is the one it
// names. The platform installs its subclass as the one instance; the base
// downloads nothing and installs nothing.
class OVAutoUpdater : public OVAbstractSingleton<OVAutoUpdater>, public OVIncrementalActionTaker
{
public:
    static constexpr const char* kRunningVersion = "9.0.9";
    static constexpr const char* kWebHost = "orvane.org";
    // The host of test archives, used under the "UPDATER" switch (which
    // still offers only a newer version).
    static constexpr const char* kFilesHost = "files.orvane.org";
    static constexpr const char* kService = "https";
    static constexpr const char* kVersionQueryPath = "/support/newest-version-available";
    static constexpr const char* kUpdaterSwitch = "UPDATER";
    static constexpr const char* kLastUpdateCheckPrefKey = "last update check";
    static constexpr const char* kUpdateFolderName = "OrvaneUpdate";
    // An automatic check offers again only after this many whole days.
    static constexpr int kDaysBetweenOffers = 10;
    // An automatic offer waits until the writer has paused this long: a key
    // meant for the script must not answer it.
    static constexpr std::chrono::milliseconds kQuietBeforeOffer{2000};
    static constexpr int kBlockSize = 1024;
    // The version query's deadline (the download's connection and header
    // have the same), and the least the download's body may take.
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{30000};
    // The download's deadline grows by a second for each this many bytes
    // announced: a slow line still finishes, a trickle does not.
    static constexpr long long kLeastBytesPerSecond = 16 * 1024;

    // The current time as TimeToIsoString writes it.
    using NowSource = std::function<std::string()>;
    // The end of a check: whether an update was offered.
    using CheckDone = std::function<void(bool offered)>;
    // The end of a download: whether the whole archive came.
    using DownloadDone = std::function<void(bool whole)>;

    // The running version is kRunningVersion unless another is given.
    explicit OVAutoUpdater(const std::string& runningVersion = kRunningVersion);
    ~OVAutoUpdater() override;

    // Splits at ".", at most three parts, each read with StringToInt (-1 for
    // a part without a number); missing parts are 0.
    static void ParseVersion(const std::string& version, int& major, int& minor, int& patch);
    // The same major number and a later (minor, patch) than the running
    // version's.
    bool IsNewer(const std::string& version) const;
    // "Orvane" and the version's three numbers in decimal, then ".cfd".
    static std::string ArchiveName(const std::string& version);

    // Asks for the newest version and returns at once; when the answer
    // comes, offers it (Yes: the first button), downloads and installs.
    // Runs only when manual or when automatic checks are on; an automatic
    // check offers at most once in kDaysBetweenOffers days. At the end done
    // learns whether an update was offered, whatever the answer; the time of
    // the offer is then stored. An automatic check puts its offer only once
    // the writer has paused for kQuietBeforeOffer. A check still waiting for
    // the server's answer, or for the writer's pause, gives way to a new one
    // without a word; while one asks or downloads, a new one is not started.
    void CheckForUpdates(const std::string& message, const std::string& yesTitle,
                         const std::string& noTitle, bool manual, CheckDone done = {});
    // Starts fetching the archive to the file under a progress window with
    // Cancel, and returns at once. done learns true only when a whole
    // archive came with status 200; otherwise (a failure, a deadline,
    // Cancel) the file was removed and a message shown.
    void Download(const OVFileSpec& archive, DownloadDone done = {});
    // The downloaded archive is the one the signed offer names; otherwise
    // it is removed and the writer told.
    bool VerifyDownload(const OVFileSpec& archive, const OVUpdateOffer& offer);

    // The last check ended with a message of its own.
    bool HasToldWriter() const { return mTold; }
    // Why the last check's version query got no answer; empty once answered.
    const std::string& GetCheckFailure() const { return mCheckFailure; }
    // A check or a download is under way.
    bool IsBusy() const;
    // The progress window's Cancel: the download stops whatever it waits for
    // (the connection, the server's identity, the header or the body), its
    // file is removed and the writer told.
    void CancelDownload();
    // The program ends: every transfer stops, a partial archive is removed,
    // the progress window goes; nothing is told and nothing is called back.
    void Abandon();

    // The length the last answer's header gave; the progress range.
    virtual int GetContentLength();
    int GetWorkCount() override;
    // Removes what an earlier update left in the data folder.
    virtual void RemoveOldUpdate();
    // Where the archive is written; the base names none.
    virtual OVDirectorySpec GetDownloadDirectory();
    // Unpacks the archive and runs the installer in it.
    virtual void Install(const OVFileSpec& archive);
    // The archive's path on the server, without its leading "/".
    virtual std::string GetUpdatePath();

    // The web host and the host of test archives, each a name with an
    // optional ":port" (the service otherwise).
    void SetHosts(const std::string& webHost, const std::string& filesHost);
    const std::string& GetWebHost() const { return mWebHost; }
    // The host the archive comes from: the second host under the switch.
    std::string GetDownloadHost() const;

    // Replaces the clock of the offers' spacing; null restores the system's.
    static void SetNowSource(NowSource source);

    // The least time the download's body may take once its header came;
    // kDefaultTimeLimit unless set.
    void SetTimeLimit(std::chrono::milliseconds limit) { mTimeLimit = limit; }
    // How long the whole version query may take, and the download's
    // connection and header; kDefaultTimeLimit unless set.
    void SetQueryTimeLimit(std::chrono::milliseconds limit) { mQueryTimeLimit = limit; }
    // Test seam: the key whose signatures count (32 raw bytes) instead of
    // the release key compiled in.
    void SetSigningKeyForTests(const std::string& publicKey) { mSigningKey = publicKey; }
    // Test seam: the hosts every updater made from now on asks; empty
    // restores the maker's.
    static void SetDefaultHostsForTests(const std::string& host);

protected:
    bool DoStep(int* done) override;
    void OnStopped(bool stopped) override;
    // A new connection to the update service; the base has none.
    virtual std::unique_ptr<OVUpdateConnection> CreateConnection();
    // Where the workers' news goes, made at the first check; the base has no
    // loop (nor workers) and takes its news up at once.
    virtual std::shared_ptr<OVUpdateMainLoop> CreateMainLoop();
    // Gives the download's progress window its Cancel button, which calls
    // CancelDownload; the updater also asks the window at each news.
    virtual void OfferCancel(OVProgressDialog& progress);
    // The running download's window; null while it is being closed.
    OVProgressDialog* GetDownloadProgress() const { return mProgress.get(); }

private:
    enum class QueryResult
    {
        kAnswered,
        kNoAnswer,
        kCertificateRefused
    };

    struct Check;

    // The version query's answer has come: the rest of the check.
    void OnQueryNews(unsigned id);
    // The offer as read from the ended query (from a whole answer only).
    QueryResult ReadOffer(OVUpdateTransfer& query, OVUpdateOffer& offer);
    void ContinueCheck(QueryResult result, const OVUpdateOffer& offer);
    // Puts the signed offer to the writer, once they pause if unasked.
    void AskOffer();
    // Stores the time of an offer and tells the check's owner.
    void EndCheck(bool offered);
    // The download's header, body or end has come, or Cancel.
    void OnDownloadNews(unsigned id);
    void AdvanceDownload();
    void EndDownload(bool whole);
    void OpenProgress();
    // Starts a GET of the path on the host ("name" or "name:port"); the
    // worker's news reaches the handler on the main loop with the id.
    std::unique_ptr<OVUpdateTransfer> StartTransfer(const std::string& host,
                                                    const std::string& path, long long maxBody,
                                                    bool download, unsigned id);
    // Runs the work on the main loop, or at once without one.
    void Deliver(std::function<void()> work);
    void Tell(const std::string& key);
    // Whole days between the stored time and now, either way; -1 when the
    // stored text is no time.
    static int DaysSinceStored(const std::string& stored);
    static std::string Now();
    // The message, with the cause under it.
    void DropDownload(const std::string& path, const std::string& message,
                      const std::string& cause = std::string());
    // Why the download under way did not come whole, in words; "" when
    // nothing more than the message can be said.
    std::string DownloadCause(bool cancelled) const;
    std::string TransferCause(const OVUpdateTransfer& transfer, const std::string& host) const;

    int mMajor = 0;
    int mMinor = 0;
    int mPatch = 0;
    std::shared_ptr<OVUpdateMainLoop> mMainLoop;
    // The check under way, and its version query while it runs.
    std::unique_ptr<Check> mCheck;
    std::unique_ptr<OVUpdateTransfer> mQuery;
    // The download under way.
    std::unique_ptr<OVUpdateTransfer> mTransfer;
    DownloadDone mDownloadDone;
    std::string mDownloadPath;
    std::unique_ptr<OVProgressDialog> mProgress;
    // News of a transfer that was replaced or ended is ignored.
    unsigned mNextId = 0;
    unsigned mQueryId = 0;
    unsigned mDownloadId = 0;
    bool mHeaderTaken = false;
    bool mCancelAsked = false;
    // The download's news is being taken up; news coming meanwhile (the
    // window lets the loop run when asked about Cancel) is taken up after.
    bool mInDownloadNews = false;
    bool mDownloadNewsAgain = false;
    bool mAbandoned = false;
    int mContentLength = 0;
    std::ofstream mFile;
    bool mWriteFailed = false;
    std::string mWebHost = kWebHost;
    std::string mFilesHost = kFilesHost;
    std::chrono::milliseconds mTimeLimit = kDefaultTimeLimit;
    std::chrono::milliseconds mQueryTimeLimit = kDefaultTimeLimit;
    std::string mSigningKey;
    // The check told the writer why it ended.
    bool mTold = false;
    std::string mCheckFailure;
};

// Help > Check for Updates…: removes an earlier update's files, then checks
// by hand; tells the writer when nothing newer is offered (and nothing else
// was told).
void CheckForUpdatesNow();
