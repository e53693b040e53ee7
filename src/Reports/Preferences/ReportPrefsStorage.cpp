/*
 * Moves report preferences between an object and the settings store, under the section key the
 * caller passes.
 */
#include "ReportPrefsStorage.h"

#include "OVException.h"
#include "OVPreferencesFactory.h"
#include "OVPrefsDataStore.h"

void LoadReportPrefs(OVStreamObject& prefs, const std::string& key,
                     const std::function<void()>& resetToDefaults)
{
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (!store || !OVPreferencesFactory::Instance())
        return;
    // Exceptions of other types pass through to the constructor that called.
    try {
        store->Load(prefs, key);
    } catch (const OVException&) {
        // Part of a damaged value may have been read: none of it counts.
        resetToDefaults();
    }
}

void SaveReportPrefs(OVStreamObject& prefs, const std::string& key)
{
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (!store || !OVPreferencesFactory::Instance())
        return;
    // The report preferences call this from their destructors, where an escaping exception would
    // end the program.
    try {
        store->Save(prefs, key);
    } catch (...) {
    }
}
