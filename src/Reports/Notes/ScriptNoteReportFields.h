#pragma once

#include <array>

// The fields of a script-note block as the sheet's boxes name them and the
// preferences store the excluded ones, in the order they are written.
inline constexpr std::array<const char*, 7> kScriptNoteReportFields{
    "Name", "Type", "Scene #", "Page", "Date Created", "Date Modified", "Note Text"};

// The sort pop-up's items: the script's order, then the six keys.
inline constexpr std::array<const char*, 7> kScriptNoteReportSorts{
    "Script Order", "Name", "Type", "Scene #", "Page", "Date Created", "Date Modified"};

// What a note without a type is excluded as.
inline constexpr const char* kScriptNoteReportNoType = "None";
