#pragma once

// Names of the folders and files that the program keeps inside its own
// folders, shared by the parts that use them.
inline constexpr char kNamesFolderName[] = "Names";
inline constexpr char kNameDatabaseFileName[] = "Name Database.ovdat";
inline constexpr char kMiscFolderName[] = "Misc";
inline constexpr char kTutorialFolderName[] = "Tutorial";
inline constexpr char kResourcesFolderName[] = "Resources";
inline constexpr char kUserDictionaryFileName[] = "User Dictionary.ovdct";
inline constexpr char kSpellingFolderName[] = "Spelling and Thesaurus";
inline constexpr char kProductFolderName[] = "Orvane";
inline constexpr char kCorlanFolderName[] = "Corlan";
// The templates inside the program's data folder.
inline constexpr char kTemplatesFolderName[] = "Templates";
// The per-version folder: the product name and its major version.
inline constexpr char kUserVersionFolderName[] = "Orvane 9";
