/*
 * Defines the text under which each setting is stored and looked up again. Changing one of these
 * strings leaves values already stored under the old text unread, and two equal strings would make
 * their owners overwrite each other. The strings are built during start-up, so initialisers of
 * global objects in other source files cannot rely on them.
 */
#include "OVSettingsKeys.h"

const std::string kAppPrefsSectionKey = "AppP";
const std::string kCharacterReportSectionKey = "ChrT";
const std::string kStatisticsReportSectionKey = "StrT";
const std::string kScriptReportSectionKey = "SprT";
const std::string kScriptNoteReportSectionKey = "SnrT";
const std::string kLocationReportSectionKey = "LorT";
const std::string kSceneReportSectionKey = "ScrT";
const std::string kCastReportSectionKey = "CarT";

const std::string kPrintSectionKey = "PrnT";
const std::string kHelpSectionKey = "HelP";
const std::string kSummarySectionKey = "SmrT";
const std::string kFormatSectionKey = "ForM";
const std::string kPersonalSectionKey = "PerS";
const std::string kFindSectionKey = "FinD";
const std::string kAuthorSectionKey = "AutH";
const std::string kDateSectionKey = "DatH";
const std::string kEmailSectionKey = "EmaL";
const std::string kRunSectionKey = "Run!";

const std::string kCorlanAutoSignInKey = "Corlan Auto Sign In";
const std::string kCorlanUsernameKey = "Corlan Username";
const std::string kCorlanPasswordKey = "Corlan Password";
