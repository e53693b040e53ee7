#pragma once

#include <string>

// The switches that turn development features on, named together in the text
// preference "FuS" (for instance "UPDATER"); nothing is on while it is absent.
inline constexpr const char* kFeatureSwitchesPrefKey = "FuS";

// Whether the stored switches hold the word; false without a store.
bool HasFeatureSwitch(const std::string& word);
