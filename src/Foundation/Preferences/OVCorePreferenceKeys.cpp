/*
 * Defines the shared key strings and finds the default backup folder. Values are stored under
 * these exact strings, so changing one leaves the user's earlier setting unread.
 */
#include "OVCorePreferenceKeys.h"

#include "OVDirectory.h"
#include "OVDirectoryFactory.h"

// The extern declarations in the header give these constants external linkage; const alone would
// keep each one private to this file.
const std::string kDefaultTemplatePrefKey = "Default Template";
const std::string kBackupDirectoryPrefKey = "Backup Directory";
const std::string kBackupActivePrefKey = "Backup Active";
const std::string kBackupMaximumFilesPrefKey = "Backup Maximum Files";
const std::string kRulerShownPrefKey = "Ruler Shown";
const std::string kNavigationKeysMimicWordPrefKey = "Navigation Keys Mimic Word Processors";
const std::string kUsageTrackingEnabledPrefKey = "Usage Tracking Enabled";
const std::string kDontShowDeprecatedFileWarningPrefKey = "Dont Show Deprecated File Warning";

const std::string kDocumentsFolderPrefKey = "Documents Folder";
const std::string kQuartzAntiAliasingPrefKey = "Quartz AntiAliasing";
const std::string kSaveWarningShownPrefKey = "Save Warning Shown";
const std::string kTheSPrefKey = "TheS";

OVDirectorySpec GetDefaultBackupDirectorySpec()
{
    return OVDirectoryFactory::Instance()
        ->GetUserVersionDirectory()
        .CreateSubdirectory(kBackupFolderName)
        .GetDirectory();
}
