/*
 * Looks a word up in the stored switch text, matching case and accepting it anywhere in the text.
 */
#include "OVFeatureSwitch.h"

#include "OVPreference.h"
#include "OVPreferencesFactory.h"

bool HasFeatureSwitch(const std::string& word)
{
    // An empty word would be found in every text, and OVPreference needs an installed factory.
    if (word.empty() || !OVPreferencesFactory::Instance())
        return false;
    std::string switches;
    OVPreference().GetString(kFeatureSwitchesPrefKey, switches);
    return switches.find(word) != std::string::npos;
}
