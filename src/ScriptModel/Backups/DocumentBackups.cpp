#include "DocumentBackups.h"

#include "OVChooseDirectoryDialog.h"
#include "OVChooseDirectoryDialogImp.h"
#include "OVCorePreferenceKeys.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryIterator.h"
#include "OVDocument.h"
#include "OVException.h"
#include "OVFileSysObj.h"
#include "OVPreference.h"
#include "OVStringResource.h"
#include "StFileReplacement.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr std::size_t kStampLength = 12;
// A backup name never exceeds 12 + 15 + 4 characters.
constexpr std::size_t kBaseNameCharacters = 31 - 16;
constexpr char kLatestStampName[] = "999999999999.ovr";

// The texts of the backup messages.
constexpr int kBackupFailedText = 121;
constexpr int kFolderMissingFormat = 122;
constexpr int kChooseFolderButton = 125;
constexpr int kTurnOffButton = 127;
constexpr int kChooseFolderPrompt = 131;

std::function<std::time_t()>& Clock()
{
    static std::function<std::time_t()> clock;
    return clock;
}

std::time_t Now()
{
    return Clock() ? Clock()() : std::time(nullptr);
}

// Set while a backup is being written, so that the save a backup makes
// does not back itself up; never stored, so a crash leaves backups on.
bool sMakingBackup = false;

std::string Text(int id)
{
    return OVStringResource(id).GetString();
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first count characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < count; ++characters) {
        ++at;
        while (at < text.size() && IsContinuationByte(text[at]))
            ++at;
    }
    return text.substr(0, at);
}

bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs the body for each backup file directly inside the backup folder.
void ForEachBackup(const std::function<void(const OVFileSysObj&)>& body)
{
    OVDirectory folder(GetBackupFolder());
    for (OVDirectoryIterator entry = folder.Begin(false); entry != folder.End(); entry.Next()) {
        if (const OVFileSysObj* object = entry.GetCurrent(); object && IsBackupFile(*object))
            body(*object);
    }
}

// Removes what backups whose process died while writing them left in the
// folder. Only the hidden new files of backup names go; the names of the
// backups change by the minute, so no later backup replaces them.
void RemoveKilledBackups(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (IsBackupFileName(StFileReplacement::GetReplacedName(name)) &&
            entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

} // namespace

bool IsBackupActive()
{
    bool active = kBackupActiveDefault;
    OVPreference().GetBool(kBackupActivePrefKey, active);
    return active;
}

void SetBackupActive(bool active)
{
    OVPreference().SetBool(kBackupActivePrefKey, active);
}

int GetBackupMaxFiles()
{
    int count = kBackupMaximumFilesDefault;
    OVPreference().GetInt(kBackupMaximumFilesPrefKey, count);
    return count < 1 ? 1 : count;
}

void SetBackupMaxFiles(int count)
{
    OVPreference().SetInt(kBackupMaximumFilesPrefKey, count);
}

OVDirectorySpec GetDefaultBackupFolder()
{
    return GetDefaultBackupDirectorySpec();
}

OVDirectorySpec GetBackupFolder()
{
    OVDirectorySpec folder = GetDefaultBackupFolder();
    OVPreference().GetDirectory(kBackupDirectoryPrefKey, folder);
    return folder;
}

void SetBackupFolder(const OVDirectorySpec& folder)
{
    OVPreference().SetDirectory(kBackupDirectoryPrefKey, folder);
}

std::string MakeBackupFileName(const std::string& baseName)
{
    const std::time_t now = Now();
    std::tm local{};
    char stamp[32] = {};
    if (localtime_r(&now, &local) == nullptr ||
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &local) != kStampLength)
        throw OVException("The backup's time could not be read.", 0);
    return stamp + FirstCharacters(baseName, kBaseNameCharacters) + ".ovx";
}

bool IsBackupFileName(const std::string& name)
{
    if (name.size() < kStampLength)
        return false;
    for (std::size_t i = 0; i < kStampLength; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return EndsWith(name, ".ovx") || EndsWith(name, ".ovr");
}

bool IsBackupFile(const OVFileSysObj& object)
{
    return object.IsFile() && IsBackupFileName(object.GetName());
}

int CountBackupFiles()
{
    int count = 0;
    ForEachBackup([&count](const OVFileSysObj&) { ++count; });
    return count;
}

OVFileSpec FindOldestBackup()
{
    const OVDirectorySpec folder = GetBackupFolder();
    std::string oldest = kLatestStampName;
    ForEachBackup([&oldest](const OVFileSysObj& object) {
        const std::string name = object.GetName();
        if (name.compare(0, kStampLength, oldest, 0, kStampLength) < 0)
            oldest = name;
    });
    return OVFileSpec(folder, oldest);
}

bool DeleteOldestBackup()
{
    const OVFileSpec oldest = FindOldestBackup();
    return OVDirectory(oldest.GetDirectory()).DeleteFile(oldest.GetName());
}

void PruneBackups()
{
    const int maximum = GetBackupMaxFiles();
    while (CountBackupFiles() > maximum && DeleteOldestBackup()) {
    }
}

void EnsureBackupFolder(const OVDirectorySpec& folder)
{
    if (!folder.Exists())
        AskForBackupFolder(folder);
}

void AskForBackupFolder(const OVDirectorySpec& folder)
{
    // The text's one placeholder takes the path; the path is never read as
    // a format.
    std::string message = Text(kFolderMissingFormat);
    if (const std::size_t at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, folder.GetPath());
    const int answer = OVDialogFactory::ShowMessageBox(
        message, std::string(), OVDialogFactory::kOKCancelButtons, kCautionDialogType, nullptr,
        Text(kChooseFolderButton), Text(kTurnOffButton));
    const OVDirectorySpec fallback = GetDefaultBackupFolder();
    if (answer == OVDialogFactory::kOKAnswer) {
        OVChooseDirectoryDialog chooser(fallback, Text(kChooseFolderPrompt));
        if (chooser.Run() == OVChooseDirectoryDialogImp::kChosen)
            SetBackupFolder(chooser.GetDirectory().GetDirectory());
        else
            SetBackupFolder(fallback);
        return;
    }
    // Turned off: backups stay off until the user turns them on again.
    SetBackupActive(false);
    SetBackupFolder(fallback);
}

void MakeBackup(OVDocument& document, const std::string& savedFileName)
{
    if (sMakingBackup || !IsBackupActive())
        return;
    sMakingBackup = true;
    try {
        EnsureBackupFolder(GetBackupFolder());
        // The user may have turned backups off when asked about the folder.
        if (IsBackupActive()) {
            const std::size_t dot = savedFileName.rfind('.');
            const std::string base =
                dot == std::string::npos ? savedFileName : savedFileName.substr(0, dot);
            const OVFileSpec target(GetBackupFolder(), MakeBackupFileName(base));
            RemoveKilledBackups(target.GetDirectory().GetPath());
            // A copy that creates its file before it writes must not leave an
            // empty file that counts, and is kept, as a backup when it fails.
            const bool existed = target.Exists();
            try {
                document.SaveToFileSpec(target);
            } catch (...) {
                std::error_code error;
                if (!existed)
                    std::filesystem::remove(target.GetPath(), error);
                throw;
            }
            PruneBackups();
        }
    } catch (...) {
        sMakingBackup = false;
        OVDialogFactory::ShowMessageBox(Text(kBackupFailedText), std::string(),
                                        OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
        return;
    }
    sMakingBackup = false;
}

void SetBackupClock(std::function<std::time_t()> clock)
{
    Clock() = std::move(clock);
}

std::time_t GetBackupClockTime()
{
    return Now();
}
