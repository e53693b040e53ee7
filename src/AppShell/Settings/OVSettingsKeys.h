#pragma once

#include <string>

// The keys of the settings kept between runs. Section keys name one value
// holding a whole settings object as its data-stream image; plain keys hold
// one value each. Every owner uses these constants.

extern const std::string kAppPrefsSectionKey;         // "AppP"
extern const std::string kCharacterReportSectionKey;  // "ChrT"
extern const std::string kStatisticsReportSectionKey; // "StrT"
extern const std::string kScriptReportSectionKey;     // "SprT"
extern const std::string kScriptNoteReportSectionKey; // "SnrT"
extern const std::string kLocationReportSectionKey;   // "LorT"
extern const std::string kSceneReportSectionKey;      // "ScrT"
extern const std::string kCastReportSectionKey;       // "CarT"

// Declared with the others, read and written by nothing.
extern const std::string kPrintSectionKey;    // "PrnT"
extern const std::string kHelpSectionKey;     // "HelP"
extern const std::string kSummarySectionKey;  // "SmrT"
extern const std::string kFormatSectionKey;   // "ForM"
extern const std::string kPersonalSectionKey; // "PerS"
extern const std::string kFindSectionKey;     // "FinD"
extern const std::string kAuthorSectionKey;   // "AutH"
extern const std::string kDateSectionKey;     // "DatH"
extern const std::string kEmailSectionKey;    // "EmaL"
extern const std::string kRunSectionKey;      // "Run!"

extern const std::string kCorlanAutoSignInKey; // bool
extern const std::string kCorlanUsernameKey;   // string
// Kept as typed; the settings file is readable by its owner only.
extern const std::string kCorlanPasswordKey; // string
