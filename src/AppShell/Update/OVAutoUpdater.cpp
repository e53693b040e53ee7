/*
 * Asks a server for the newest version, puts a newer signed one to the writer, then downloads the
 * archive, verifies it and hands it to Install. A check goes from CheckForUpdates through the
 * query transfer, OnQueryNews, ContinueCheck and AskOffer to Download, and EndCheck closes it and
 * calls the caller's function. Workers fetch the bytes; their news is posted to the main loop with
 * an id, so that news of a replaced transfer is ignored. Dialogs can let the loop run, which is
 * why members are tested again after them. CreateConnection, CreateMainLoop and Install return
 * null or do nothing here.
 */
#include "OVAutoUpdater.h"

#include "OVAppPrefs.h"
#include "OVDateText.h"
#include "OVDialogFactory.h"
#include "OVDirectorySpec.h"
#include "OVDocument.h"
#include "OVEvent.h"
#include "OVFeatureSwitch.h"
#include "OVFileSpec.h"
#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVProgressDialog.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVTickClock.h"
#include "OVUpdateConnection.h"
#include "OVUpdateMainLoop.h"
#include "OVUpdateResponse.h"
#include "OVUpdateTransfer.h"
#include "OVUpdateVerifier.h"
#include "OVUsageEvent.h"
#include "OVUsageTracker.h"
#include "OVXMLStringKey.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// A static inside the function exists from its first use, whichever start-up code asks for it
// first.
OVAutoUpdater::NowSource& UpdaterNowSource()
{
    static OVAutoUpdater::NowSource source;
    return source;
}

std::string& UpdaterTestHost()
{
    static std::string host;
    return host;
}

std::string UpdaterText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

void ShowUpdaterNotice(const std::string& message, const std::string& cause = std::string())
{
    OVDialogFactory::ShowMessageBox(message, cause, OVDialogFactory::kOKButtons, OVDialogType());
}

// Puts the host in place of %s and the number in place of %d; a text without one of them simply
// does not show it.
std::string UpdaterCause(const char* key, const std::string& host, long long number = 0)
{
    return ReplaceAll(ReplaceAll(UpdaterText(key), "%s", host), "%d", std::to_string(number));
}

// "name:port" into the name and the port; a host without one keeps the
// service's name.
void SplitUpdateHost(const std::string& host, std::string& name, std::string& service)
{
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || colon + 1 == host.size()) {
        name = host;
        service = OVAutoUpdater::kService;
        return;
    }
    name = host.substr(0, colon);
    service = host.substr(colon + 1);
}

// A document without a platform document is passed over, even when it is dirty.
bool AnyUnsavedDocument()
{
    for (const OVDocument* document : OVDocument::GetOpenDocuments())
        if (document && document->GetPlatformDocument() && document->IsDirty())
            return true;
    return false;
}

} // namespace

OVAutoUpdater::OVAutoUpdater(const std::string& runningVersion)
{
    ParseVersion(runningVersion, mMajor, mMinor, mPatch);
    if (!UpdaterTestHost().empty())
        SetHosts(UpdaterTestHost(), UpdaterTestHost());
}

OVAutoUpdater::~OVAutoUpdater()
{
    // Must come before the members go: posted work and the workers' notices hold a bare pointer to
    // this object.
    Abandon();
}

// Missing parts count as 0 and anything after the third is ignored: "9.1.5" gives 9, 1, 5, while
// "9.1" stops at the missing second dot and gives 9, 1, 0.
void OVAutoUpdater::ParseVersion(const std::string& version, int& major, int& minor, int& patch)
{
    int parts[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int index = 0; index < 3; ++index) {
        const std::size_t dot = version.find('.', start);
        parts[index] = StringToInt(
            version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    major = parts[0];
    minor = parts[1];
    patch = parts[2];
}

// For a running 9.1.5, both 9.1.6 and 9.2.0 are newer; 9.1.5 itself and 10.0.0 are not, as the
// major number has to be the same.
bool OVAutoUpdater::IsNewer(const std::string& version) const
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    ParseVersion(version, major, minor, patch);
    // Minor and patch together: 9.0.6 is older than 9.1.5, never an update.
    if (major != mMajor)
        return false;
    return minor > mMinor || (minor == mMinor && patch > mPatch);
}

// Built from the parsed numbers alone, so no other text of the offered version gets into the
// file's path: 9.1.5 gives Orvane915.cfd.
std::string OVAutoUpdater::ArchiveName(const std::string& version)
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    ParseVersion(version, major, minor, patch);
    return "Orvane" + IntToString(major) + IntToString(minor) + IntToString(patch) + ".cfd";
}

// One check, from the request until EndCheck. It keeps the question's texts because the question
// comes only after the server's answer, and perhaps after a wait.
struct OVAutoUpdater::Check
{
    std::string mMessage;
    std::string mYesTitle;
    std::string mNoTitle;
    unsigned mId = 0;
    bool mManual = false;
    // The offer waits for the writer to pause.
    bool mWaitingForQuiet = false;
    CheckDone mDone;
    OVUpdateOffer mOffer;
};

// A running query needs no test of its own, since it lives only as long as its check.
bool OVAutoUpdater::IsBusy() const
{
    return mCheck != nullptr || mTransfer != nullptr;
}

// done is called by EndCheck, possibly before this returns, as when automatic checks are switched
// off. It is not called when the request is turned away here, nor for an older check that gives
// way to this one.
void OVAutoUpdater::CheckForUpdates(const std::string& message, const std::string& yesTitle,
                                    const std::string& noTitle, bool manual, CheckDone done)
{
    if (mAbandoned)
        return;
    if (mCheck) {
        // Its question is up or its download runs: that one goes on. One
        // still asking the server, or waiting to ask the writer, gives way.
        if (!mQuery && !mCheck->mWaitingForQuiet)
            return;
        mQuery.reset();
        mCheck.reset();
    }
    // Both belong to the latest check; CheckForUpdatesNow reads them in its done function to
    // choose a notice.
    mTold = false;
    mCheckFailure.clear();
    mCheck = std::make_unique<Check>();
    mCheck->mId = ++mNextId;
    mCheck->mMessage = message;
    mCheck->mYesTitle = yesTitle;
    mCheck->mNoTitle = noTitle;
    mCheck->mManual = manual;
    mCheck->mDone = std::move(done);
    if (!manual && !OVAppPrefs::GetInstance().GetAutoCheckForUpdates()) {
        EndCheck(false);
        return;
    }
    if (!mMainLoop)
        mMainLoop = CreateMainLoop();
    // Set before the worker starts, so that its news finds a matching id. Checks, queries and
    // downloads draw their ids from the same counter.
    const unsigned id = mQueryId = ++mNextId;
    mQuery = StartTransfer(mWebHost, kVersionQueryPath,
                           static_cast<long long>(OVUpdateOffer::kMaxSize), false, id);
    // A transfer may have ended during its start. If its notice was posted as well, the second
    // OnQueryNews finds mQuery empty and returns.
    if (mQuery->HasEnded())
        Deliver([this, id] { OnQueryNews(id); });
}

// News before the query's end is ignored: the offer is read only once the worker has finished.
void OVAutoUpdater::OnQueryNews(unsigned id)
{
    if (id != mQueryId || !mQuery || !mQuery->HasEnded())
        return;
    // The worker has ended: it is gone at once.
    const std::unique_ptr<OVUpdateTransfer> query = std::move(mQuery);
    OVUpdateOffer offer;
    const QueryResult result = ReadOffer(*query, offer);
    // mQuery is empty by now, so a CheckForUpdates made while the question is up takes this check
    // as being past its query and leaves it alone.
    ContinueCheck(result, offer);
}

// A refused certificate is told apart first and leaves mCheckFailure empty; the other failures put
// their cause there for the caller to show.
OVAutoUpdater::QueryResult OVAutoUpdater::ReadOffer(OVUpdateTransfer& query, OVUpdateOffer& offer)
{
    if (query.GetFailure() == OVUpdateTransfer::Failure::kCertificate)
        return QueryResult::kCertificateRefused;
    if (!query.IsWhole()) {
        mCheckFailure = TransferCause(query, mWebHost);
        return QueryResult::kNoAnswer;
    }
    std::string body;
    char block[1024];
    // The body is whole already, so an empty take means its end and not a pause.
    while (const std::size_t count = query.Take(block, sizeof block))
        body.append(block, count);
    offer.Read(body);
    return QueryResult::kAnswered;
}

// kNoAnswer has no branch of its own: it goes on with an offer that was never read. The version is
// tested first, then the time since the last offer, then the signature, so a bad signature is told
// only for a version that is really newer.
void OVAutoUpdater::ContinueCheck(QueryResult result, const OVUpdateOffer& offer)
{
    const bool manual = mCheck->mManual;
    if (result == QueryResult::kCertificateRefused) {
        // Whoever answered is not the maker's server: nothing it says counts.
        if (manual)
            Tell("kUpdateCouldNotCheck");
        EndCheck(false);
        return;
    }
    // Under the "UPDATER" switch too: the test host's archives are signed
    // releases as well, and an old signed offer replayed would put back
    // what a later release mended.
    const std::string offered = offer.GetVersion();
    if (!IsNewer(offered)) {
        EndCheck(false);
        return;
    }

    std::string stored;
    if (OVPreferencesFactory::Instance())
        OVPreference().GetString(kLastUpdateCheckPrefKey, stored);
    // Only automatic checks are held back, up to and including kDaysBetweenOffers days after the
    // last offer. A stored date that cannot be read gives -1 and holds nothing back.
    if (!manual && !stored.empty()) {
        const int days = DaysSinceStored(stored);
        if (days >= 0 && days <= kDaysBetweenOffers) {
            EndCheck(false);
            return;
        }
    }

    // An offer the release key did not sign is never put to the writer.
    const OVUpdateVerifier verifier(mSigningKey.empty() ? OVUpdateVerifier::GetReleaseKey()
                                                        : mSigningKey);
    if (!verifier.IsSignedOffer(offer)) {
        if (manual)
            Tell("kUpdateNotVerified");
        EndCheck(false);
        return;
    }

    // Kept in the check because AskOffer may run much later, and because the downloaded archive is
    // verified against this same offer.
    mCheck->mOffer = offer;
    AskOffer();
}

// An automatic offer puts itself off again and again until no key is down and the writer has
// paused long enough. A manual one is asked at once, as is any offer when there is no main loop to
// wait on.
void OVAutoUpdater::AskOffer()
{
    if (!mCheck || mAbandoned)
        return;
    const bool manual = mCheck->mManual;
    mCheck->mWaitingForQuiet = false;
    if (!manual && mMainLoop) {
        // Multiplied before dividing, so that parts of a second are not lost: at 60 ticks a
        // second, 1500 ms would be 90 ticks.
        const OVTicks needed =
            static_cast<OVTicks>(kQuietBeforeOffer.count()) * OVTickClock::kTicksPerSecond / 1000;
        const OVTicks quiet = OVEvent::TicksSinceLastEvent();
        if (!OVEvent::IsKeyUp() || quiet < needed) {
            // A held key means the full wait again, otherwise only the rest of it. With 90 ticks
            // needed and 60 passed at 60 a second, 30 are left and the delay is 501 ms; the extra
            // millisecond makes up for the division's rounding down.
            const OVTicks left = OVEvent::IsKeyUp() ? needed - quiet : needed;
            mCheck->mWaitingForQuiet = true;
            // The check may be replaced before the timer fires; the id keeps an old timer from
            // asking the newer check's question early.
            const unsigned id = mCheck->mId;
            mMainLoop->PostLater(
                [this, id] {
                    if (mCheck && mCheck->mId == id && mCheck->mWaitingForQuiet)
                        AskOffer();
                },
                std::chrono::milliseconds(1 + left * 1000 / OVTickClock::kTicksPerSecond));
            return;
        }
    }
    const OVFileSpec archive(GetDownloadDirectory(), ArchiveName(mCheck->mOffer.GetVersion()));
    const int answer = OVDialogFactory::ShowMessageBox(
        mCheck->mMessage, std::string(), OVDialogFactory::kYesNoButtons, OVDialogType(), nullptr,
        mCheck->mYesTitle, mCheck->mNoTitle);
    // The program ended while the question was up.
    if (mAbandoned || !mCheck)
        return;
    // A refusal counts as an offer too: EndCheck stores the time, so automatic offers pause after
    // it.
    if (answer != OVDialogFactory::kYesAnswer) {
        EndCheck(true);
        return;
    }
    // Asked before anything is fetched. Ending as offered keeps CheckForUpdatesNow from adding a
    // second notice to this one.
    if (manual && AnyUnsavedDocument()) {
        ShowUpdaterNotice(UpdaterText("kUpdateSaveWorkFirst"));
        EndCheck(true);
        return;
    }
    PostUsageEvent(OVUsageTracker::kSoftwareUpdateDownloaded);
    // The function holds its own copy of the archive's path, since it usually runs long after
    // AskOffer has returned. EndCheck comes last because the verification needs the offer kept in
    // mCheck.
    Download(archive, [this, archive](bool whole) {
        // Nothing half-fetched, refused or unsigned reaches the installer.
        if (whole && mCheck && VerifyDownload(archive, mCheck->mOffer))
            Install(archive);
        EndCheck(true);
    });
}

// A second call for the same check does nothing. The time is stored only when something was put to
// the writer.
void OVAutoUpdater::EndCheck(bool offered)
{
    if (!mCheck)
        return;
    // Taken out, and the check dropped, before the call, so that done finds no check running and
    // may start a new one.
    const CheckDone done = std::move(mCheck->mDone);
    mCheck.reset();
    if (offered && OVPreferencesFactory::Instance())
        OVPreference().SetString(kLastUpdateCheckPrefKey, Now());
    if (done)
        done(offered);
}

std::unique_ptr<OVUpdateTransfer> OVAutoUpdater::StartTransfer(const std::string& host,
                                                               const std::string& path,
                                                               long long maxBody, bool download,
                                                               unsigned id)
{
    std::string name;
    std::string service;
    // The connection gets the name and the port apart, while the Host line below keeps the text as
    // given, port included.
    SplitUpdateHost(host, name, service);
    OVUpdateTransfer::Request request;
    request.mHost = name;
    request.mService = service;
    request.mText = "GET " + path + " HTTP/1.1\r\nHost: " + host +
                    "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    // Connecting and the header have the query's time; the download's body
    // then has a time that grows with the length announced, from a floor.
    request.mHeaderDeadline = OVUpdateTransfer::Clock::now() + mQueryTimeLimit;
    request.mMaxBody = maxBody;
    if (download) {
        const std::chrono::milliseconds floor = mTimeLimit;
        // Runs once the length is known, so the time counts from then. At a least rate of 10000
        // bytes a second, 5000000 bytes would get 500 seconds, or the floor if that is longer; a
        // negative length counts as 0 and gets the floor. The floor is copied because the function
        // outlives this call.
        request.mBodyDeadline = [floor](long long length) {
            const auto proportional =
                std::chrono::milliseconds(std::max(0LL, length) * 1000 / kLeastBytesPerSecond);
            return OVUpdateTransfer::Clock::now() + std::max(floor, proportional);
        };
    }
    // The worker's news is posted once until the main loop takes it up:
    // a fast body does not flood the loop.
    std::function<void()> notice;
    if (mMainLoop) {
        auto pending = std::make_shared<std::atomic<bool>>(false);
        // The notice has its own share of the loop, so a worker can still post while the updater
        // is letting go. The updater itself is touched only by the posted work, which Abandon
        // stops by closing the loop.
        notice = [loop = mMainLoop, pending, this, id, download] {
            if (pending->exchange(true))
                return;
            loop->Post([pending, this, id, download] {
                // Cleared before the news is handled, not after: what the worker reports meanwhile
                // is then posted anew instead of being lost.
                pending->store(false);
                if (download)
                    OnDownloadNews(id);
                else
                    OnQueryNews(id);
            });
        };
    }
    auto transfer = std::make_unique<OVUpdateTransfer>(CreateConnection());
    transfer->Start(std::move(request), std::move(notice));
    return transfer;
}

// Without a main loop the work runs inside this call, so a caller must expect its transfer or
// check to be gone afterwards.
void OVAutoUpdater::Deliver(std::function<void()> work)
{
    if (mMainLoop)
        mMainLoop->Post(std::move(work));
    else
        work();
}

// A second download is refused with false and leaves the running one untouched. done may be called
// before this returns; after Abandon it is not called at all.
void OVAutoUpdater::Download(const OVFileSpec& archive, DownloadDone done)
{
    if (mAbandoned)
        return;
    if (mTransfer) {
        if (done)
            done(false);
        return;
    }
    mWriteFailed = false;
    mCancelAsked = false;
    mHeaderTaken = false;
    SetStopped(false);
    // Set before the file is opened, so that EndDownload can report a failure to open it.
    mDownloadDone = std::move(done);
    const std::string path = archive.GetPath();
    // Remembered so that a failure or Abandon can remove the partial file later.
    mDownloadPath = path;
    // A folder that could not be named leaves a bare file name: never written
    // wherever the program happens to run. Nothing is asked of the server
    // before there is a place for its answer.
    if (std::filesystem::path(path).is_absolute())
        mFile.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!mFile.is_open() || !std::filesystem::path(path).is_absolute()) {
        mFile.close();
        ShowUpdaterNotice(UpdaterText("kUpdateFilesFailed"));
        EndDownload(false);
        return;
    }
    if (!mMainLoop)
        mMainLoop = CreateMainLoop();
    const unsigned id = mDownloadId = ++mNextId;
    mTransfer = StartTransfer(GetDownloadHost(), "/" + GetUpdatePath(),
                              OVUpdateResponse::kMaxBodyLength, true, id);
    // Cancel is there from the first moment: connecting can take long too.
    OpenProgress();
    // Tested again because the download may have ended while the window was being opened.
    if (mTransfer && mTransfer->HasEnded())
        Deliver([this, id] { OnDownloadNews(id); });
}

// The window is optional: without a factory or a dialog mProgress stays empty and the download
// goes on unseen.
void OVAutoUpdater::OpenProgress()
{
    OVDialogFactory* factory = OVDialogFactory::Instance();
    if (!factory)
        return;
    mProgress = factory->CreateProgressDialog(std::string(), true, true);
    if (!mProgress)
        return;
    // The length announced last time until the header tells this one's.
    const OVProgressRange range{0, GetWorkCount()};
    const std::string message = UpdaterText("kUpdateDownloading");
    mProgress->SetMessage(message);
    mProgress->SetRange(range);
    mProgress->Start(message, range);
    OfferCancel(*mProgress);
}

// The flag makes a second Cancel do nothing, and lets AdvanceDownload treat the end as the
// writer's wish even if the body came in whole meanwhile.
void OVAutoUpdater::CancelDownload()
{
    if (!mTransfer || mCancelAsked)
        return;
    mCancelAsked = true;
    mTransfer->Cancel();
    // The news is delivered from here as well, so that the end does not depend on the stopped
    // worker reporting once more.
    const unsigned id = mDownloadId;
    Deliver([this, id] { OnDownloadNews(id); });
}

// A step can let the loop run and bring further news in the middle of AdvanceDownload. Such nested
// news is only noted, and the loop below goes round once more, so two steps never write to the
// file at the same time. It stops when the transfer is gone or another download has taken its
// place.
void OVAutoUpdater::OnDownloadNews(unsigned id)
{
    if (id != mDownloadId || !mTransfer)
        return;
    if (mInDownloadNews) {
        mDownloadNewsAgain = true;
        return;
    }
    mInDownloadNews = true;
    do {
        mDownloadNewsAgain = false;
        AdvanceDownload();
    } while (mDownloadNewsAgain && mTransfer && id == mDownloadId);
    mInDownloadNews = false;
}

// Takes the header once, then whatever part of the body is ready, then either returns to wait for
// more news or finishes the download. Needs mTransfer on entry.
void OVAutoUpdater::AdvanceDownload()
{
    if (!mHeaderTaken && mTransfer->HasHeader()) {
        mHeaderTaken = true;
        // A server that was not reached or not trusted gets a message of its own. After a Cancel
        // this is skipped, and the common end below names the cancel as the cause.
        const OVUpdateTransfer::Failure early = mTransfer->GetFailure();
        if (!mCancelAsked && (early == OVUpdateTransfer::Failure::kConnect ||
                              early == OVUpdateTransfer::Failure::kCertificate)) {
            mProgress.reset();
            // The cause is worked out as an argument, while mTransfer still exists; DropDownload
            // lets go of it.
            DropDownload(mDownloadPath, UpdaterText("kUpdateConnectFailed"), DownloadCause(false));
            EndDownload(false);
            return;
        }
        if (mTransfer->GetContentLength() >= 0)
            mContentLength = static_cast<int>(mTransfer->GetContentLength());
        if (mProgress)
            mProgress->SetRange(OVProgressRange{0, GetWorkCount()});
    }
    bool more = !mCancelAsked;
    // An error page or a broken header is not fetched at all.
    if (more && mHeaderTaken && mTransfer->GetStatus() == 200) {
        OVNotificationCenter* center = OVNotificationCenter::Instance();
        while (true) {
            int done = 0;
            // The cancel is tested after the step, because the step itself can let the loop run
            // and the writer press Cancel.
            more = Step(&done) && !mCancelAsked;
            // After every step, as a runner posts it: the window's owner
            // learns that the work goes on.
            const OVProgressMessages::OVIncrementProgressMessage increment(done, "");
            center->Post(OVNotification(&increment, nullptr));
            // A step that took nothing means the worker has no bytes ready: leave the main loop
            // free until the next news. Whoever received the notification may also have ended the
            // download.
            if (!more || done == 0 || !mTransfer)
                break;
        }
        if (!mTransfer)
            return;
    }
    if (more && !IsStopped() && !mTransfer->HasEnded())
        return;
    // An ended worker does not mean a finished file: bytes it received may still be waiting to be
    // taken.
    if (more && !IsStopped() && mTransfer->GetStatus() == 200 && !mTransfer->IsDrained())
        return;

    // Cancel stops the worker at once (the transfer goes with the file).
    const bool cancelled = IsStopped() || mCancelAsked;
    // Cleared only now that cancelled has taken its value from it.
    SetStopped(false);
    if (cancelled || !mTransfer->IsDrained())
        mTransfer->Cancel();
    // Each part rules out a different incomplete file: a cancel, a failed write such as on a full
    // disk, a body cut short, and bytes received but never taken.
    const bool whole =
        !cancelled && !mWriteFailed && mTransfer->IsWhole() && mTransfer->IsDrained();
    mProgress.reset();
    if (!whole) {
        const bool tooLarge = mTransfer->HasEnded() &&
                              mTransfer->GetFailure() == OVUpdateTransfer::Failure::kTooLarge;
        // The text for a body that is too large already gives the reason, so no cause is added.
        DropDownload(mDownloadPath,
                     UpdaterText(tooLarge ? "kUpdateTooLarge" : "kUpdateDownloadFailed"),
                     tooLarge ? std::string() : DownloadCause(cancelled));
        EndDownload(false);
        return;
    }
    // Closing writes out what is still buffered, which has to happen before the done function
    // verifies the file on disk.
    mFile.close();
    EndDownload(true);
}

// All state of the download is cleared before done is called, so that done sees it as over and may
// begin another.
void OVAutoUpdater::EndDownload(bool whole)
{
    mProgress.reset();
    mTransfer.reset();
    mDownloadId = 0;
    const DownloadDone done = std::move(mDownloadDone);
    // A moved-from std::function is not guaranteed to be empty, hence the explicit reset.
    mDownloadDone = nullptr;
    if (done)
        done(whole);
}

// Uses the same key as the offer's test, so that the offer and its archive are judged alike. An
// archive that fails is removed before the writer is told.
bool OVAutoUpdater::VerifyDownload(const OVFileSpec& archive, const OVUpdateOffer& offer)
{
    const OVUpdateVerifier verifier(mSigningKey.empty() ? OVUpdateVerifier::GetReleaseKey()
                                                        : mSigningKey);
    if (verifier.IsOfferedArchive(offer, archive.GetPath()))
        return true;
    // With an error code remove does not throw; if the file cannot be removed, the notice still
    // comes and the result is still false.
    std::error_code ignored;
    std::filesystem::remove(archive.GetPath(), ignored);
    Tell("kUpdateNotVerified");
    return false;
}

void OVAutoUpdater::Tell(const std::string& key)
{
    // Noted before the box opens; CheckForUpdatesNow then adds no notice of its own.
    mTold = true;
    ShowUpdaterNotice(UpdaterText(key.c_str()));
}

std::string OVAutoUpdater::DownloadCause(bool cancelled) const
{
    // "Could not be downloaded completely" alone would not tell the writer's
    // own Cancel from a server that is down, untrusted, silent or refusing.
    if (cancelled)
        return UpdaterText("kUpdateCauseCancelled");
    if (!mTransfer)
        return std::string();
    return TransferCause(*mTransfer, GetDownloadHost());
}

std::string OVAutoUpdater::TransferCause(const OVUpdateTransfer& transfer,
                                         const std::string& host) const
{
    switch (transfer.GetFailure()) {
    case OVUpdateTransfer::Failure::kConnect:
        return UpdaterCause("kUpdateCauseUnreachable", host);
    case OVUpdateTransfer::Failure::kCertificate:
        return UpdaterCause("kUpdateCauseUntrusted", host);
    case OVUpdateTransfer::Failure::kTimedOut:
        // A status of 0 means that no answer had begun. The limit is shown in whole seconds,
        // rounded up: 1500 ms gives (1500 + 999) / 1000 = 2, and 2000 ms also gives 2.
        return transfer.GetStatus() == 0 ? UpdaterCause("kUpdateCauseNoAnswer", host,
                                                        (mQueryTimeLimit.count() + 999) / 1000)
                                         : UpdaterCause("kUpdateCauseTooSlow", host);
    case OVUpdateTransfer::Failure::kCancelled:
        return UpdaterText("kUpdateCauseCancelled");
    // These say too little by themselves, so the status decides below: a 404 is told as a refusal
    // with its number, a broken-off 200 as incomplete.
    case OVUpdateTransfer::Failure::kAnswer:
    case OVUpdateTransfer::Failure::kTooLarge:
    case OVUpdateTransfer::Failure::kNone:
        break;
    }
    if (transfer.HasHeader() && transfer.GetStatus() != 200)
        return UpdaterCause("kUpdateCauseRefused", host, transfer.GetStatus());
    return UpdaterCause("kUpdateCauseIncomplete", host);
}

// The file is closed before it is removed, since Windows does not remove a file held open this
// way. mDownloadDone is left alone: the callers go on to EndDownload, which reports the failure.
void OVAutoUpdater::DropDownload(const std::string& path, const std::string& message,
                                 const std::string& cause)
{
    mFile.close();
    mTransfer.reset();
    mDownloadId = 0;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    mTold = true;
    ShowUpdaterNotice(message, cause);
}

// Ends everything without calling any done function. The flag comes first, so that a dialog
// returning later finds it and goes no further. A repeated call finds nothing left to stop.
void OVAutoUpdater::Abandon()
{
    mAbandoned = true;
    // Nothing posted runs any more; every worker stops and is gone.
    if (mMainLoop)
        mMainLoop->Close();
    mQuery.reset();
    // Only a download still running leaves a partial file to remove; a finished archive stays.
    if (mTransfer) {
        mTransfer.reset();
        mFile.close();
        std::error_code ignored;
        std::filesystem::remove(mDownloadPath, ignored);
    }
    mProgress.reset();
    mCheck.reset();
    mDownloadDone = nullptr;
}

// Moves at most one block into the file and adds its size to done. True means go on, even when
// nothing was ready; false means finished, stopped or failed.
bool OVAutoUpdater::DoStep(int* done)
{
    if (!mFile.is_open() || !mTransfer)
        return false;
    if (mProgress && mProgress->IsCancelled()) {
        SetStopped(true);
        return false;
    }
    // Asking the window let the loop run: the download may have gone.
    if (!mTransfer)
        return false;
    char buffer[kBlockSize];
    const std::size_t count = mTransfer->Take(buffer, kBlockSize);
    if (count > 0) {
        mFile.write(buffer, static_cast<std::streamsize>(count));
        if (!mFile.good())
            mWriteFailed = true;
        if (done)
            *done += static_cast<int>(count);
    }
    // The last block still returns true. If it has 300 bytes, this call writes them, and the next
    // one takes 0, finds the transfer drained, closes the file and returns false.
    if (mWriteFailed || (count == 0 && mTransfer->IsDrained())) {
        mFile.close();
        return false;
    }
    return true;
}

// With the file closed, a further DoStep returns false at its first test.
void OVAutoUpdater::OnStopped(bool /*stopped*/)
{
    mFile.close();
}

int OVAutoUpdater::GetContentLength()
{
    return mContentLength;
}

// An unknown or negative length becomes 0, so the progress range never ends below its start.
int OVAutoUpdater::GetWorkCount()
{
    const int length = GetContentLength();
    return length > 0 ? length : 0;
}

void OVAutoUpdater::RemoveOldUpdate() {}

OVDirectorySpec OVAutoUpdater::GetDownloadDirectory()
{
    return OVDirectorySpec();
}

void OVAutoUpdater::Install(const OVFileSpec& /*archive*/) {}

std::string OVAutoUpdater::GetUpdatePath()
{
    return "OrvaneUpdate.cfd";
}

void OVAutoUpdater::SetHosts(const std::string& webHost, const std::string& filesHost)
{
    mWebHost = webHost;
    mFilesHost = filesHost;
}

// Without the switch the archive comes from the same host as the offer. The causes shown to the
// writer name this host too.
std::string OVAutoUpdater::GetDownloadHost() const
{
    return HasFeatureSwitch(kUpdaterSwitch) ? mFilesHost : mWebHost;
}

// Holds for all updaters at once; an empty function brings back the system's clock.
void OVAutoUpdater::SetNowSource(NowSource source)
{
    UpdaterNowSource() = std::move(source);
}

// Read only by the constructor, so updaters that already exist keep their hosts.
void OVAutoUpdater::SetDefaultHostsForTests(const std::string& host)
{
    UpdaterTestHost() = host;
}

std::unique_ptr<OVUpdateConnection> OVAutoUpdater::CreateConnection()
{
    return nullptr;
}

// With no loop, Deliver runs its work at once and AskOffer does not wait for quiet. Each check or
// download asks here again until it gets one.
std::shared_ptr<OVUpdateMainLoop> OVAutoUpdater::CreateMainLoop()
{
    return nullptr;
}

void OVAutoUpdater::OfferCancel(OVProgressDialog& /*progress*/) {}

// Local time as ISO text, the form DaysSinceStored reads back; a source that is set has to give
// the same form.
std::string OVAutoUpdater::Now()
{
    if (const NowSource& source = UpdaterNowSource())
        return source();
    return TimeToIsoString(boost::posix_time::second_clock::local_time());
}

// Whole days between now and the stored time, in either direction, or -1 for text that is not an
// ISO time.
int OVAutoUpdater::DaysSinceStored(const std::string& stored)
{
    if (!IsIsoTimeText(stored))
        return -1;
    const boost::posix_time::time_duration between = IsoTextToTime(Now()) - IsoTextToTime(stored);
    const long long hours = between.hours();
    // Part days are dropped: 47 hours give 1. A stored time 50 hours ahead, as after the clock was
    // set back, gives 2 and not a negative number.
    return static_cast<int>((hours < 0 ? -hours : hours) / 24);
}

// The manual check. If an earlier check already has its question up or its download running, that
// one goes on and nothing is shown here.
void CheckForUpdatesNow()
{
    OVAutoUpdater* updater = OVAutoUpdater::Instance();
    if (!updater)
        return;
    updater->RemoveOldUpdate();
    const std::string message =
        UpdaterText("kUpdateAvailable") + "\n\n" + UpdaterText("kUpdateClickInstall");
    updater->CheckForUpdates(message, UpdaterText("kUpdateInstall"), UpdaterText("kUpdateCancel"),
                             true, [updater](bool offered) {
                                 // Stays silent if the writer has already seen the question or a
                                 // notice, so that one check does not end with two.
                                 if (offered || updater->HasToldWriter())
                                     return;
                                 // A server nobody reached says nothing of
                                 // what is newest.
                                 if (!updater->GetCheckFailure().empty())
                                     ShowUpdaterNotice(UpdaterText("kUpdateCouldNotReach"),
                                                       updater->GetCheckFailure());
                                 else
                                     ShowUpdaterNotice(UpdaterText("kUpdateMostRecent"));
                             });
}
