#pragma once

#include "OVDirectorySpec.h"
#include "OVFileSpec.h"

#include <ctime>
#include <functional>
#include <string>

class OVDocument;
class OVFileSysObj;

// A time-stamped copy of a document, in the program's XML form, written
// after each save into the backup folder, which keeps at most a set number
// of them. The settings are three preferences; the service keeps no state.

bool IsBackupActive();
void SetBackupActive(bool active);
// Never below 1: the backup just written is always kept.
int GetBackupMaxFiles();
void SetBackupMaxFiles(int count);

// "Backup" in the per-version data folder, each level made when missing.
OVDirectorySpec GetDefaultBackupFolder();
// The stored folder, else the default one; the default is made either way.
OVDirectorySpec GetBackupFolder();
void SetBackupFolder(const OVDirectorySpec& folder);

// "%Y%m%d%H%M", the base name cut after 15 characters (never inside a
// UTF-8 character), then ".ovx".
std::string MakeBackupFileName(const std::string& baseName);
// Twelve digits, then anything, then ".ovx" or ".ovr": a file a user named
// with a date survives the pruning.
bool IsBackupFileName(const std::string& name);
bool IsBackupFile(const OVFileSysObj& object);
int CountBackupFiles();
// The backup with the smallest stamp; "999999999999.ovr" in the folder when
// there is none.
OVFileSpec FindOldestBackup();
bool DeleteOldestBackup();
// Deletes the oldest backups while there are more than the maximum; a
// deletion that fails ends it.
void PruneBackups();

// A folder that does not exist is asked about.
void EnsureBackupFolder(const OVDirectorySpec& folder);
// Choose another folder (the default one when the chooser is cancelled), or
// turn backups off.
void AskForBackupFolder(const OVDirectorySpec& folder);

// Writes the backup of a document just saved under the file name. A failure
// is shown and never reaches the save.
void MakeBackup(OVDocument& document, const std::string& savedFileName);

// The clock of the stamps and of the dated copy's name; tests set their
// own, an empty one restores the system's.
void SetBackupClock(std::function<std::time_t()> clock);
std::time_t GetBackupClockTime();
