#include "OVTextToSpeechEngineImp.h"

#include "OVMacRoman.h"

OVTextToSpeechEngineImp::~OVTextToSpeechEngineImp() = default;

std::string OVTextToSpeechEngineImp::PrepareText(const std::string& text) const
{
    // Case goes through the Mac OS Roman table, never the process locale, so
    // accented letters behave the same everywhere.
    std::string prepared = OVMacRoman::ToLower(text);
    bool sentenceStarted = false;
    for (char& c : prepared) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '!' || c == '.' || c == '?') {
            sentenceStarted = false;
        } else if (!sentenceStarted && OVMacRoman::IsAlpha(byte)) {
            c = static_cast<char>(OVMacRoman::ToUpper(byte));
            sentenceStarted = true;
        }
    }
    return prepared;
}
