#include "OVAutoUpdater.h"

#include "OVAppPrefs.h"
#include "OVDateText.h"
#include "OVDialogFactory.h"
#include "OVDirectorySpec.h"
#include "OVDocument.h"
#include "OVFeatureSwitch.h"
#include "OVFileSpec.h"
#include "OVIncrementalActionRunner.h"
#include "OVNumberText.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVProgressDialog.h"
#include "OVString.h"
#include "OVUpdateConnection.h"
#include "OVUpdateResponse.h"
#include "OVUpdateTransfer.h"
#include "OVUpdateVerifier.h"
#include "OVUsageEvent.h"
#include "OVUsageTracker.h"
#include "OVXMLStringKey.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// How long the main thread waits at a time before it lets its windows draw.
constexpr std::chrono::milliseconds kUpdateWaitSlice{50};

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

void ShowUpdaterNotice(const std::string& message)
{
    OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kOKButtons,
                                    OVDialogType());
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

OVAutoUpdater::~OVAutoUpdater() = default;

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

std::string OVAutoUpdater::ArchiveName(const std::string& version)
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    ParseVersion(version, major, minor, patch);
    return "Orvane" + IntToString(major) + IntToString(minor) + IntToString(patch) + ".cfd";
}

bool OVAutoUpdater::CheckForUpdates(const std::string& message, const std::string& yesTitle,
                                    const std::string& noTitle, bool manual)
{
    mTold = false;
    if (!manual && !OVAppPrefs::GetInstance().GetAutoCheckForUpdates())
        return false;

    OVUpdateOffer offer;
    if (QueryOffer(offer) == QueryResult::kCertificateRefused) {
        // Whoever answered is not the maker's server: nothing it says counts.
        if (manual)
            Tell("kUpdateCouldNotCheck");
        return false;
    }
    const std::string offered = offer.GetVersion();
    if (!HasFeatureSwitch(kUpdaterSwitch) && !IsNewer(offered))
        return false;

    std::string stored;
    if (OVPreferencesFactory::Instance())
        OVPreference().GetString(kLastUpdateCheckPrefKey, stored);
    if (!manual && !stored.empty()) {
        const int days = DaysSinceStored(stored);
        if (days >= 0 && days <= kDaysBetweenOffers)
            return false;
    }

    // An offer the release key did not sign is never put to the writer.
    const OVUpdateVerifier verifier(mSigningKey.empty() ? OVUpdateVerifier::GetReleaseKey()
                                                        : mSigningKey);
    if (!verifier.IsSignedOffer(offer)) {
        if (manual)
            Tell("kUpdateNotVerified");
        return false;
    }

    const OVFileSpec archive(GetDownloadDirectory(), ArchiveName(offered));
    const int answer =
        OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kYesNoButtons,
                                        OVDialogType(), nullptr, yesTitle, noTitle);
    if (answer == OVDialogFactory::kYesAnswer) {
        if (manual && AnyUnsavedDocument()) {
            ShowUpdaterNotice(UpdaterText("kUpdateSaveWorkFirst"));
        } else {
            PostUsageEvent(OVUsageTracker::kSoftwareUpdateDownloaded);
            // Nothing half-fetched, refused or unsigned reaches the installer.
            if (Download(archive) && VerifyDownload(archive, offer))
                Install(archive);
        }
    }
    if (OVPreferencesFactory::Instance())
        OVPreference().SetString(kLastUpdateCheckPrefKey, Now());
    return true;
}

OVAutoUpdater::QueryResult OVAutoUpdater::QueryOffer(OVUpdateOffer& offer)
{
    std::unique_ptr<OVUpdateTransfer> query = StartTransfer(
        mWebHost, kVersionQueryPath, static_cast<long long>(OVUpdateOffer::kMaxSize), false);
    while (!query->WaitForEnd(kUpdateWaitSlice))
        KeepResponsive();
    if (query->GetFailure() == OVUpdateTransfer::Failure::kCertificate)
        return QueryResult::kCertificateRefused;
    if (!query->IsWhole())
        return QueryResult::kNoAnswer;
    std::string body;
    char block[1024];
    while (const std::size_t count = query->Take(block, sizeof block, kUpdateWaitSlice))
        body.append(block, count);
    offer.Read(body);
    return QueryResult::kAnswered;
}

std::unique_ptr<OVUpdateTransfer> OVAutoUpdater::StartTransfer(const std::string& host,
                                                               const std::string& path,
                                                               long long maxBody, bool download)
{
    std::string name;
    std::string service;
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
        request.mBodyDeadline = [floor](long long length) {
            const auto proportional =
                std::chrono::milliseconds(std::max(0LL, length) * 1000 / kLeastBytesPerSecond);
            return OVUpdateTransfer::Clock::now() + std::max(floor, proportional);
        };
    }
    auto transfer = std::make_unique<OVUpdateTransfer>(CreateConnection());
    transfer->Start(std::move(request));
    return transfer;
}

bool OVAutoUpdater::Download(const OVFileSpec& archive)
{
    mWriteFailed = false;
    const std::string path = archive.GetPath();
    // A folder that could not be named leaves a bare file name: never written
    // wherever the program happens to run. Nothing is asked of the server
    // before there is a place for its answer.
    if (std::filesystem::path(path).is_absolute())
        mFile.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!mFile.is_open() || !std::filesystem::path(path).is_absolute()) {
        mFile.close();
        ShowUpdaterNotice(UpdaterText("kUpdateFilesFailed"));
        return false;
    }
    mTransfer = StartTransfer(GetDownloadHost(), "/" + GetUpdatePath(),
                              OVUpdateResponse::kMaxBodyLength, true);
    while (!mTransfer->WaitForHeader(kUpdateWaitSlice))
        KeepResponsive();
    const OVUpdateTransfer::Failure early = mTransfer->GetFailure();
    if (early == OVUpdateTransfer::Failure::kConnect ||
        early == OVUpdateTransfer::Failure::kCertificate) {
        DropDownload(path, UpdaterText("kUpdateConnectFailed"));
        return false;
    }
    if (mTransfer->GetContentLength() >= 0)
        mContentLength = static_cast<int>(mTransfer->GetContentLength());

    // An error page or a broken header is not fetched at all.
    if (mTransfer->GetStatus() == 200 && early == OVUpdateTransfer::Failure::kNone) {
        SetStopped(false);
        OVIncrementalActionRunner runner(std::string(), UpdaterText("kUpdateDownloading"), this);
        mProgress = runner.GetDialog();
        if (mProgress)
            OfferCancel(*mProgress);
        try {
            runner.Run();
        } catch (...) {
            mProgress = nullptr;
            DropDownload(path, UpdaterText("kUpdateDownloadFailed"));
            throw;
        }
        mProgress = nullptr;
    }
    // Cancel stops the worker at once (the transfer goes with the file).
    const bool cancelled = IsStopped();
    SetStopped(false);
    if (cancelled || !mTransfer->IsDrained())
        mTransfer->Cancel();
    while (!mTransfer->WaitForEnd(kUpdateWaitSlice))
        KeepResponsive();
    const bool whole =
        !cancelled && !mWriteFailed && mTransfer->IsWhole() && mTransfer->IsDrained();
    if (!whole) {
        const bool tooLarge = mTransfer->GetFailure() == OVUpdateTransfer::Failure::kTooLarge;
        DropDownload(path, UpdaterText(tooLarge ? "kUpdateTooLarge" : "kUpdateDownloadFailed"));
        return false;
    }
    mFile.close();
    mTransfer.reset();
    return true;
}

bool OVAutoUpdater::VerifyDownload(const OVFileSpec& archive, const OVUpdateOffer& offer)
{
    const OVUpdateVerifier verifier(mSigningKey.empty() ? OVUpdateVerifier::GetReleaseKey()
                                                        : mSigningKey);
    if (verifier.IsOfferedArchive(offer, archive.GetPath()))
        return true;
    std::error_code ignored;
    std::filesystem::remove(archive.GetPath(), ignored);
    Tell("kUpdateNotVerified");
    return false;
}

void OVAutoUpdater::Tell(const std::string& key)
{
    mTold = true;
    ShowUpdaterNotice(UpdaterText(key.c_str()));
}

void OVAutoUpdater::DropDownload(const std::string& path, const std::string& message)
{
    mFile.close();
    mTransfer.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    mTold = true;
    ShowUpdaterNotice(message);
}

bool OVAutoUpdater::DoStep(int* done)
{
    if (!mFile.is_open() || !mTransfer)
        return false;
    if (mProgress && mProgress->IsCancelled()) {
        SetStopped(true);
        return false;
    }
    char buffer[kBlockSize];
    const std::size_t count = mTransfer->Take(buffer, kBlockSize, kUpdateWaitSlice);
    if (count > 0) {
        mFile.write(buffer, static_cast<std::streamsize>(count));
        if (!mFile.good())
            mWriteFailed = true;
        if (done)
            *done += static_cast<int>(count);
    }
    if (mWriteFailed || (count == 0 && mTransfer->IsDrained())) {
        mFile.close();
        return false;
    }
    return true;
}

void OVAutoUpdater::OnStopped(bool /*stopped*/)
{
    mFile.close();
}

int OVAutoUpdater::GetContentLength()
{
    return mContentLength;
}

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

std::string OVAutoUpdater::GetDownloadHost() const
{
    return HasFeatureSwitch(kUpdaterSwitch) ? mFilesHost : mWebHost;
}

void OVAutoUpdater::SetNowSource(NowSource source)
{
    UpdaterNowSource() = std::move(source);
}

void OVAutoUpdater::SetDefaultHostsForTests(const std::string& host)
{
    UpdaterTestHost() = host;
}

std::unique_ptr<OVUpdateConnection> OVAutoUpdater::CreateConnection()
{
    return nullptr;
}

void OVAutoUpdater::KeepResponsive() {}

void OVAutoUpdater::OfferCancel(OVProgressDialog& /*progress*/) {}

std::string OVAutoUpdater::Now()
{
    if (const NowSource& source = UpdaterNowSource())
        return source();
    return TimeToIsoString(boost::posix_time::second_clock::local_time());
}

int OVAutoUpdater::DaysSinceStored(const std::string& stored)
{
    if (!IsIsoTimeText(stored))
        return -1;
    const boost::posix_time::time_duration between = IsoTextToTime(Now()) - IsoTextToTime(stored);
    const long long hours = between.hours();
    return static_cast<int>((hours < 0 ? -hours : hours) / 24);
}

void CheckForUpdatesNow()
{
    OVAutoUpdater* updater = OVAutoUpdater::Instance();
    if (!updater)
        return;
    updater->RemoveOldUpdate();
    const std::string message =
        UpdaterText("kUpdateAvailable") + "\n\n" + UpdaterText("kUpdateClickInstall");
    if (!updater->CheckForUpdates(message, UpdaterText("kUpdateInstall"),
                                  UpdaterText("kUpdateCancel"), true) &&
        !updater->HasToldWriter())
        ShowUpdaterNotice(UpdaterText("kUpdateMostRecent"));
}
