#pragma once

#include <array>

// The values the preferences' pop-ups offer, in their order: the auto-save
// intervals in minutes (the only ones the autosave manager takes) and the
// numbers of recent documents.
inline constexpr std::array<int, 6> kAutosaveMinuteChoices = {3, 5, 10, 15, 30, 60};
inline constexpr std::array<int, 6> kRecentItemChoices = {1, 5, 10, 15, 30, 60};
// The backup count the dialog accepts.
inline constexpr int kMinimumBackupCount = 1;
inline constexpr int kMaximumBackupCount = 100;
