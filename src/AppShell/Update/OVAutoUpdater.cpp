#include "OVAutoUpdater.h"

#include "OVAppPrefs.h"
#include "OVDateText.h"
#include "OVDialogFactory.h"
#include "OVDirectorySpec.h"
#include "OVDocument.h"
#include "OVFeatureSwitch.h"
#include "OVFileSpec.h"
#include "OVHttpRequest.h"
#include "OVIncrementalActionRunner.h"
#include "OVNumberText.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVProgressDialog.h"
#include "OVString.h"
#include "OVUpdateConnection.h"
#include "OVUsageEvent.h"
#include "OVUsageTracker.h"
#include "OVXMLStringKey.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

OVAutoUpdater::NowSource& UpdaterNowSource()
{
    static OVAutoUpdater::NowSource source;
    return source;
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
    if (!manual && !OVAppPrefs::GetInstance().GetAutoCheckForUpdates())
        return false;

    OVHttpRequest query(mWebHost, kVersionQueryPath, std::string(), std::string(), false);
    std::string offered;
    if (query.Send())
        offered = query.GetResponse();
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

    const OVFileSpec archive(GetDownloadDirectory(), ArchiveName(offered));
    const int answer =
        OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kYesNoButtons,
                                        OVDialogType(), nullptr, yesTitle, noTitle);
    if (answer == OVDialogFactory::kYesAnswer) {
        if (manual && AnyUnsavedDocument()) {
            ShowUpdaterNotice(UpdaterText("kUpdateSaveWorkFirst"));
        } else {
            PostUsageEvent(OVUsageTracker::kSoftwareUpdateDownloaded);
            // Nothing half-fetched or refused is ever handed to the installer.
            if (Download(archive))
                Install(archive);
        }
    }
    if (OVPreferencesFactory::Instance())
        OVPreference().SetString(kLastUpdateCheckPrefKey, Now());
    return true;
}

bool OVAutoUpdater::Download(const OVFileSpec& archive)
{
    const std::string host = GetDownloadHost();
    std::string name;
    std::string service;
    SplitUpdateHost(host, name, service);
    mResponse = OVUpdateResponse();
    mWriteFailed = false;
    mStream = CreateConnection();
    if (!mStream || !mStream->Connect(name, service)) {
        mStream.reset();
        ShowUpdaterNotice(UpdaterText("kUpdateConnectFailed"));
        return false;
    }
    const std::string path = archive.GetPath();
    // A folder that could not be named leaves a bare file name: never written
    // wherever the program happens to run.
    if (std::filesystem::path(path).is_absolute())
        mFile.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!mFile.is_open() || !std::filesystem::path(path).is_absolute()) {
        mFile.close();
        mStream.reset();
        ShowUpdaterNotice(UpdaterText("kUpdateFilesFailed"));
        return false;
    }

    const std::string request = "GET /" + GetUpdatePath() + " HTTP/1.1\r\nHost: " + host +
                                "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    if (mStream->Write(request)) {
        std::string line;
        while (!mResponse.IsHeaderDone() && mStream->ReadLine(line))
            mResponse.ReadHeaderLine(line);
        mResponse.EndHeader();
        if (mResponse.HasContentLength())
            mContentLength = mResponse.GetContentLength();
    } else {
        mResponse.EndHeader();
    }

    // An error page or a broken header is not fetched at all.
    if (mResponse.IsHeaderDone() && !mResponse.IsBroken() && mResponse.GetStatus() == 200) {
        SetStopped(false);
        OVIncrementalActionRunner runner(std::string(), UpdaterText("kUpdateDownloading"), this);
        mProgress = runner.GetDialog();
        try {
            runner.Run();
        } catch (...) {
            mProgress = nullptr;
            DropDownload(path, UpdaterText("kUpdateDownloadFailed"));
            throw;
        }
        mProgress = nullptr;
    }
    const bool whole = !IsStopped() && !mWriteFailed && mResponse.IsWhole();
    SetStopped(false);
    if (!whole) {
        DropDownload(path, UpdaterText("kUpdateDownloadFailed"));
        return false;
    }
    mFile.close();
    mStream.reset();
    return true;
}

void OVAutoUpdater::DropDownload(const std::string& path, const std::string& message)
{
    mFile.close();
    mStream.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    ShowUpdaterNotice(message);
}

bool OVAutoUpdater::DoStep(int* done)
{
    if (!mFile.is_open() || !mStream)
        return false;
    if (mProgress && mProgress->IsCancelled()) {
        SetStopped(true);
        return false;
    }
    if (!mStream->IsAtEnd()) {
        char buffer[kBlockSize];
        const int count = mStream->Read(buffer, kBlockSize);
        if (count > 0) {
            std::string body;
            mResponse.ReadBody(buffer, static_cast<std::size_t>(count), body);
            mFile.write(body.data(), static_cast<std::streamsize>(body.size()));
            if (!mFile.good())
                mWriteFailed = true;
            if (done)
                *done += static_cast<int>(body.size());
        }
        if (count == kBlockSize && !mWriteFailed && !mResponse.IsBodyComplete() &&
            !mResponse.IsBroken())
            return true;
        if (count < kBlockSize && mStream->IsAtEnd())
            mResponse.EndOfData();
    }
    mFile.close();
    return false;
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

std::unique_ptr<OVUpdateConnection> OVAutoUpdater::CreateConnection()
{
    return nullptr;
}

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
                                  UpdaterText("kUpdateCancel"), true))
        ShowUpdaterNotice(UpdaterText("kUpdateMostRecent"));
}
