/*
 * Takes a cue apart at two different parentheses, the last for the extension and the first for the
 * name: "ANNA (V.O.) (CONT'D)" gives the extension "(CONT'D)" and the name "ANNA".
 */
#include "CharacterCue.h"

#include "OVStringUtilities.h"

namespace {

const std::string kTrimSet("\t\r ");

} // namespace

std::string GetCharacterExtension(const std::string& cue)
{
    const std::size_t open = cue.rfind('(');
    if (open == std::string::npos)
        return std::string();
    std::string extension = cue.substr(open);
    TrimLeftChars(extension, kTrimSet);
    TrimRightChars(extension, kTrimSet);
    return extension;
}

std::string StripCharacterExtension(const std::string& cue)
{
    std::string name = cue;
    TrimLeftChars(name, kTrimSet);
    const std::size_t open = name.find('(');
    if (open != std::string::npos)
        name.erase(open);
    TrimRightChars(name, kTrimSet);
    return name;
}
