/*
 * Keeps a process-wide list of format descriptions: construction adds one, destruction takes it
 * out again, and the static query searches the list.
 */
#include "StSaveAsFormatPromptShown.h"

#include <algorithm>
#include <vector>

namespace {

// Main thread only, as every save is.
std::vector<std::string>& ShownDescriptions()
{
    static std::vector<std::string> sShown;
    return sShown;
}

} // namespace

StSaveAsFormatPromptShown::StSaveAsFormatPromptShown(const std::string& description)
    : mDescription(description)
{
    ShownDescriptions().push_back(mDescription);
}

StSaveAsFormatPromptShown::~StSaveAsFormatPromptShown()
{
    std::vector<std::string>& shown = ShownDescriptions();
    // Searches from the newest mark back. With two nested marks for one description, ending the
    // inner leaves the outer in force. The base of a reverse iterator lies one element further on,
    // hence the step.
    const auto mark = std::find(shown.rbegin(), shown.rend(), mDescription);
    if (mark != shown.rend())
        shown.erase(std::next(mark).base());
}

bool StSaveAsFormatPromptShown::IsShown(const std::string& description)
{
    const std::vector<std::string>& shown = ShownDescriptions();
    return std::find(shown.begin(), shown.end(), description) != shown.end();
}
