#pragma once

#include "OVDirectorySpec.h"

#include <string>

// Preference keys that several parts of the program share, with the value
// each reader assumes when the key is absent. Keys of single features live
// with those features.

// A file: the template new documents start from. No default: the reader
// keeps what it had.
extern const std::string kDefaultTemplatePrefKey;
// A folder: where document backups go; see GetDefaultBackupDirectorySpec.
extern const std::string kBackupDirectoryPrefKey;
// A bool: whether saving a document also writes a backup copy.
extern const std::string kBackupActivePrefKey;
// An int: how many backup files are kept.
extern const std::string kBackupMaximumFilesPrefKey;
// A bool: whether text views show their ruler.
extern const std::string kRulerShownPrefKey;
// A bool: whether the navigation keys move the caret the way word processors
// do; absent counts as true.
extern const std::string kNavigationKeysMimicWordPrefKey;
// A bool: whether the names of the features used are reported.
extern const std::string kUsageTrackingEnabledPrefKey;
// A bool: whether opening a document in a deprecated format stays silent.
extern const std::string kDontShowDeprecatedFileWarningPrefKey;

// Reserved: nothing reads or writes these.
extern const std::string kDocumentsFolderPrefKey;
extern const std::string kQuartzAntiAliasingPrefKey;
extern const std::string kSaveWarningShownPrefKey;
extern const std::string kTheSPrefKey;

inline constexpr bool kBackupActiveDefault = true;
inline constexpr int kBackupMaximumFilesDefault = 50;
inline constexpr bool kRulerShownDefault = true;
inline constexpr bool kNavigationKeysMimicWordDefault = true;
// Nothing about the writer's use is recorded until they tick the box.
inline constexpr bool kUsageTrackingEnabledDefault = false;
inline constexpr bool kDontShowDeprecatedFileWarningDefault = false;

// The name of the backup folder inside the per-version data folder.
inline constexpr char kBackupFolderName[] = "Backup";

// The backup folder used while kBackupDirectoryPrefKey holds none: "Backup"
// in the per-version data folder, each level created when missing. Empty
// when a level cannot be made; throws OVFileException when the platform's
// application-support folder cannot be made.
OVDirectorySpec GetDefaultBackupDirectorySpec();
