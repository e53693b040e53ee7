/*
 * Finds the folders the dictionaries live in and carries text and ignored words between the
 * program and the engine. The folder functions answer with an empty folder object when they find
 * no place, so callers must test what they get. The two text functions are a pair around the kit's
 * character set, each keeping to the kit's buffer sizes.
 */
#include "OVSpellCheckGlue.h"

#include "OVDirectoryFactory.h"
#include "OVDirectoryIterator.h"
#include "OVFileSysObj.h"
#include "OVFileType.h"
#include "OVFileTypeRegistry.h"
#include "OVGlossaAPIFactory.h"
#include "OVSpellCheckEngineImp.h"
#include "OVString.h"
#include "OVStringUtilities.h"

#include <cstddef>

namespace {

// The kit works in fixed buffers: 10,000 bytes in, 256 out, each with its
// terminating NUL.
constexpr std::size_t kMaxEngineTextLength = 9999;
constexpr std::size_t kMaxMacTextLength = 255;

} // namespace

OVDirectory GetLanguageFolder(const std::string& language)
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory)
        return OVDirectory(OVDirectorySpec());
    OVDirectory dictionaries = factory->GetSpellingDirectory();
    if (!dictionaries.GetDirectory().Exists())
        return OVDirectory(OVDirectorySpec());
    // An empty name goes straight to the fallback below.
    if (!language.empty()) {
        OVDirectory named = dictionaries.GetSubdirectory(language);
        if (named.GetDirectory().Exists())
            return named;
    }
    for (OVDirectoryIterator entry = dictionaries.Begin(true); entry != dictionaries.End();
         entry.Next()) {
        const OVFileSysObj* current = entry.GetCurrent();
        // The first folder met wins whatever its name, so the result may belong to another
        // language than the one asked for.
        if (current && !current->IsFile())
            return OVDirectory(current->GetDirectory());
    }
    return OVDirectory(OVDirectorySpec());
}

OVDirectory GetUserDictionaryFolder(const std::string& name)
{
    std::string folderName = name;
    const std::string suffix = "." + OVFileTypeRegistry::GetExtension(kFileTypeOvict);
    const std::size_t cut = folderName.rfind(suffix);
    // Everything from the last occurrence of the suffix onwards goes: with a suffix of ".xyz",
    // "English.xyz" is cut at 7 and leaves "English". A name without the suffix stays whole, and
    // one that is only the suffix becomes empty and is turned away below.
    if (cut != std::string::npos)
        folderName.erase(cut);
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    // No name would put the dictionary loose in the data folder.
    if (!factory || folderName.empty())
        return OVDirectory(OVDirectorySpec());
    return factory->GetUserVersionDirectory().CreateSubdirectory(folderName);
}

std::string ToEngineText(const std::string& text, int characterSet)
{
    if (text.empty())
        return std::string();
    // Cutting comes before the quotes and the conversion, so the limit counts Mac OS Roman bytes:
    // 12,000 go in as the first 9,999.
    std::string shortened = text.substr(0, kMaxEngineTextLength);
    StraightenQuotesInRange(shortened.data(), shortened.data() + shortened.size());
    OVGlossaAPIFactory* kit = OVGlossaAPIFactory::Instance();
    return kit ? kit->FromMacRoman(shortened, characterSet) : shortened;
}

std::string FromEngineText(const std::string& text, int characterSet)
{
    OVGlossaAPIFactory* kit = OVGlossaAPIFactory::Instance();
    std::string converted = kit ? kit->ToMacRoman(text, characterSet) : text;
    // The NUL is looked for after the conversion and before the length limit: 300 bytes with a NUL
    // at 100 give 100, without one 255.
    const std::size_t terminator = converted.find('\0');
    if (terminator != std::string::npos)
        converted.erase(terminator);
    if (converted.size() > kMaxMacTextLength)
        converted.erase(kMaxMacTextLength);
    return converted;
}

bool IgnoreWordAllCases(const std::string& word)
{
    OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    if (!engine)
        return false;
    OVString upper(word);
    upper.ToUpper();
    OVString title(upper);
    title.ToTitleCase();
    OVString lower(word);
    lower.ToLower();
    bool added = false;
    for (const std::string& form : {word, upper.mString, title.mString, lower.mString})
        added = engine->AddIgnoredWord(form) || added;
    return added;
}
