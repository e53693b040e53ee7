/*
 * Keeps the spelling options and the chosen languages, and leaves the dictionary work to virtual
 * methods of the derived engine. The options go through Read and Write to the preference data
 * store, while the languages are looked up in the preferences at each request. Callers come in
 * through EnsureDictionariesLoaded, which loads on first use. A language change unloads, stores
 * the new name and loads again, in that order.
 */
#include "OVSpellCheckEngineImp.h"

#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectoryIterator.h"
#include "OVException.h"
#include "OVFileSysObj.h"
#include "OVIStream.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVPrefsDataStore.h"
#include "OVStringResource.h"

#include <algorithm>
#include <cstdint>

OVSpellCheckEngineImp::OVSpellCheckEngineImp()
    : mAutoCheck(true), mCheckRepeat(true), mCheckCap(true), mDictionariesLoaded(false)
{
    // The derived part of the engine does not exist yet here, so a virtual call made while loading
    // reaches this class's own Read.
    if (OVPrefsDataStore* store = OVPrefsDataStore::Instance()) {
        // Damaged settings leave the options on.
        try {
            store->Load(*this, kOptionsKey);
        } catch (const OVException&) {
        }
    }
}

OVSpellCheckEngineImp::~OVSpellCheckEngineImp()
{
    if (OVPrefsDataStore* store = OVPrefsDataStore::Instance()) {
        // The options are not worth a failed shut-down.
        try {
            // An exception that left a destructor would end the program.
            store->Save(*this, kOptionsKey);
        } catch (const OVException&) {
        }
    }
}

void OVSpellCheckEngineImp::LoadDictionaries() {}

void OVSpellCheckEngineImp::UnloadDictionaries() {}

void OVSpellCheckEngineImp::Read(OVIStream& stream)
{
    const std::int32_t start = stream.GetPosition();
    std::string unused;
    stream.ReadStdString(unused);
    // The flags are read into copies, so a record that breaks off halfway cannot change some
    // options and not others.
    bool checkCap = mCheckCap;
    bool checkRepeat = mCheckRepeat;
    bool autoCheck = mAutoCheck;
    stream.ReadBool(checkCap);
    stream.ReadBool(checkRepeat);
    stream.ReadBool(autoCheck);
    // A text length, its bytes and three 16-bit flags: anything shorter ran
    // out before the last flag.
    const auto expected = static_cast<std::int32_t>(4 + unused.size() + 3 * 2);
    // With an empty text the whole record takes 4 + 0 + 6 = 10 bytes. If the stream ends after the
    // second flag, the position has moved by 8 only and the copies are dropped.
    if (stream.GetPosition() - start != expected)
        return;
    mCheckCap = checkCap;
    mCheckRepeat = checkRepeat;
    mAutoCheck = autoCheck;
}

void OVSpellCheckEngineImp::Write(OVOStream& stream)
{
    stream.WriteStdString(std::string());
    // The flags carry no names in the stream, so their order must stay the one Read expects.
    stream.WriteBool(mCheckCap);
    stream.WriteBool(mCheckRepeat);
    stream.WriteBool(mAutoCheck);
}

OVSpellCheckEngineImp* OVSpellCheckEngineImp::EnsureDictionariesLoaded()
{
    OVSpellCheckEngineImp* engine = Instance();
    if (engine && !engine->mDictionariesLoaded) {
        engine->LoadDictionaries();
        // Set only after the load returns: set earlier, a load that threw would pass for a
        // finished one.
        engine->mDictionariesLoaded = true;
    }
    return engine;
}

bool OVSpellCheckEngineImp::IsLoadWaitingForRead()
{
    const OVSpellCheckEngineImp* engine = Instance();
    return engine && !engine->mDictionariesLoaded && engine->IsReadingDictionaries();
}

void OVSpellCheckEngineImp::SetIgnoredWords(const std::set<std::string>& words)
{
    ClearIgnoredWords();
    for (const std::string& word : words)
        AddIgnoredWord(word);
}

void OVSpellCheckEngineImp::PostOptionsChanged()
{
    OVNotificationCenter::Instance()->Post(kOptionsChangedNotification);
}

void OVSpellCheckEngineImp::SetAutoCheck(bool check)
{
    mAutoCheck = check;
    PostOptionsChanged();
}

void OVSpellCheckEngineImp::SetCheckCap(bool check)
{
    mCheckCap = check;
    PostOptionsChanged();
}

void OVSpellCheckEngineImp::SetCheckRepeat(bool check)
{
    mCheckRepeat = check;
    PostOptionsChanged();
}

namespace {

// The preference when it is set, else the default language.
std::string GetLanguagePreference(const std::string& key)
{
    // The default goes in first and GetString writes over it, so an unset preference or a missing
    // preferences factory leaves the default standing.
    std::string language =
        OVStringResource(OVSpellCheckEngineImp::kDefaultLanguageStringID).GetString();
    if (OVPreferencesFactory::Instance())
        OVPreference().GetString(key, language);
    return language;
}

} // namespace

std::string OVSpellCheckEngineImp::GetSpellingLanguage() const
{
    return GetLanguagePreference(kSpellingLanguagePrefKey);
}

void OVSpellCheckEngineImp::SetSpellingLanguage(const std::string& language)
{
    if (language == GetSpellingLanguage())
        return;
    // The old dictionaries go while the preference still names their language. The new name must
    // be stored before the load, which takes the current language from it.
    UnloadDictionaries();
    OVPreference().SetString(kSpellingLanguagePrefKey, language);
    LoadDictionaries();
    PostOptionsChanged();
}

std::string OVSpellCheckEngineImp::GetThesaurusLanguage()
{
    const std::string language = GetLanguagePreference(kThesaurusLanguagePrefKey);
    const std::set<std::string> installed = GetThesaurusLanguages();
    // The set is sorted, so the fallback is the first name in byte order: a preference for "C"
    // with "A" and "B" installed gives "A". With nothing installed the preferred name is returned
    // as it is.
    if (!installed.empty() && installed.count(language) == 0)
        return *installed.begin();
    return language;
}

void OVSpellCheckEngineImp::SetThesaurusLanguage(const std::string& language)
{
    // The comparison is with the language in effect, fallback included: choosing the fallback
    // language itself returns here and leaves the stored preference alone.
    if (language == GetThesaurusLanguage())
        return;
    UnloadDictionaries();
    OVPreference().SetString(kThesaurusLanguagePrefKey, language);
    LoadDictionaries();
}

std::vector<std::string> OVSpellCheckEngineImp::GetSpellingLanguages() const
{
    std::vector<std::string> languages;
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory)
        return languages;
    OVDirectory folder = factory->GetSpellingDirectory();
    if (!folder.GetDirectory().Exists())
        return languages;
    for (OVDirectoryIterator entry = folder.Begin(false); entry != folder.End(); entry.Next()) {
        const OVFileSysObj* current = entry.GetCurrent();
        // Loose files beside the language folders are not languages.
        if (current && !current->IsFile())
            languages.push_back(current->GetName());
    }
    return languages;
}
