#pragma once

#include <functional>
#include <string>

class OVStreamObject;

// Loads a report's preferences from their key; damaged data leaves what the
// reset gives (the defaults), so a report dialog always opens. Without a
// preference data store nothing is read.
void LoadReportPrefs(OVStreamObject& prefs, const std::string& key,
                     const std::function<void()>& resetToDefaults);
// Writes them under their key; a failure keeps what was stored.
void SaveReportPrefs(OVStreamObject& prefs, const std::string& key);
