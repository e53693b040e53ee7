#include "OVExportPromptPreference.h"

#include "OVPreference.h"

std::string GetExportPromptPrefKey(const std::string& formatName)
{
    return "Show Export To " + formatName;
}

bool IsExportPromptWanted(const std::string& formatName)
{
    bool wanted = true;
    OVPreference().GetBool(GetExportPromptPrefKey(formatName), wanted);
    return wanted;
}

void SetExportPromptWanted(const std::string& formatName, bool wanted)
{
    OVPreference().SetBool(GetExportPromptPrefKey(formatName), wanted);
}
