/*
 * Keeps one settings object that is filled in three layers: fixed defaults, the template found in
 * the built-in folder, then the stored value. Read and Write stream the same fields in the same
 * order, and the default template goes through OVPreference beside them. The update check and
 * navigation key settings bypass the stream: their setters write a preference at once, and only
 * the update check falls back to a field of the object.
 */
#include "OVAppPrefs.h"

#include "OVCorePreferenceKeys.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectoryIterator.h"
#include "OVException.h"
#include "OVFileSysObj.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVPrefsDataStore.h"
#include "OVSettingsKeys.h"

namespace {

// Without a preferences factory there is no store to keep keys in.
bool HasPreferences()
{
    return OVPreferencesFactory::Instance() != nullptr;
}

} // namespace

OVAppPrefs& OVAppPrefs::GetInstance()
{
    // The object is built on the first call and destroyed at exit, where its destructor saves once
    // more. Nothing the constructor runs may call GetInstance, as the object would still be under
    // construction.
    static OVAppPrefs instance;
    return instance;
}

OVAppPrefs::OVAppPrefs()
{
    // The order matters: Read leaves fields untouched when the stored value ends early, so the
    // defaults must be in place, and a stored template must come after the one found in the
    // folder.
    SetStoredDefaults();
    FindDefaultTemplate();
    Load();
}

OVAppPrefs::~OVAppPrefs()
{
    Save();
}

void OVAppPrefs::Save()
{
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (!store || !HasPreferences())
        return;
    // Every exception is caught because the destructor calls this, and one escaping from there
    // would end the program.
    try {
        store->Save(*this, kAppPrefsSectionKey);
    } catch (...) {
        // The settings of this run are lost; the stored ones stay.
    }
}

void OVAppPrefs::SetStoredDefaults()
{
    // The numbers, booleans and bytes have no initialisers in the class, so a new field of that
    // kind needs its value here. Load calls this again after a failed read.
    mInt1 = 4;
    mBool1 = true;
    mElementShortcuts = false;
    mInt2 = 5;
    mBool2 = true;
    mInt3 = 1000;
    mBlackOnWhite = true;
    mBool3 = true;
    mBool4 = false;
    mBool5 = true;
    mBool6 = false;
    mCapitalize = true;
    mMigrateDictionaries = true;
    mAutoCheckDefault = true;
    mBytes = {};
    mInt4 = 0;
    mInt5 = 0;
}

void OVAppPrefs::FindDefaultTemplate()
{
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!factory)
        return;
    try {
        OVDirectory templates = factory->GetTemplatesDirectory();
        if (!templates.GetDirectory().Exists())
            return;
        // The first match ends the search. When nothing matches, mDefaultTemplate stays empty
        // unless Load fills it.
        for (OVDirectoryIterator entry = templates.Begin(true); entry != templates.End();
             entry.Next()) {
            const OVFileSysObj* current = entry.GetCurrent();
            // A folder of the same name is passed over, and the name must match exactly.
            if (current->IsFile() && current->GetName() == kDefaultTemplateName) {
                // The directory is taken from the entry itself, since the file may lie in a folder
                // below the templates folder.
                mDefaultTemplate = OVFileSpec(current->GetDirectory(), current->GetName());
                return;
            }
        }
    } catch (const OVException&) {
        // A folder that cannot be walked holds no default template.
    }
}

void OVAppPrefs::Load()
{
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (!store)
        return;
    try {
        store->Load(*this, kAppPrefsSectionKey);
    } catch (const OVException&) {
        // Part of a damaged value may have been read: none of it counts.
        SetStoredDefaults();
    }
}

void OVAppPrefs::Read(OVIStream& stream)
{
    // Two booleans and one number have a place in the stored layout but no member. They must still
    // be read, or every field after them would be taken from the wrong bytes.
    bool ignored = true;
    std::int32_t ignoredNumber = 0;
    // The calls name no fields, so position alone tells them apart. A field added in the middle
    // would misread values already stored; one added at the end keeps its default when an older
    // value stops short.
    stream.ReadLong(mInt1);
    stream.ReadBool(mBool1);
    stream.ReadBool(mElementShortcuts);
    stream.ReadLong(mInt2);
    stream.ReadBool(mBool2);
    stream.ReadBool(ignored);
    stream.ReadLong(mInt3);
    stream.ReadBool(ignored);
    stream.ReadBool(mBlackOnWhite);
    stream.ReadBool(mBool3);
    stream.ReadBool(mBool4);
    stream.ReadObject(mConfig);
    stream.ReadLong(ignoredNumber);
    stream.ReadBool(mBool5);
    stream.ReadBool(mBool6);
    stream.ReadBool(mCapitalize);
    stream.ReadBool(mMigrateDictionaries);
    stream.ReadBool(mAutoCheckDefault);
    stream.ReadLong(mInt4);
    stream.ReadLong(mInt5);
    stream.ReadBytes(mBytes.data(), static_cast<std::int32_t>(mBytes.size()));
    // The file preference is read last, over the template that FindDefaultTemplate may have set.
    if (HasPreferences())
        OVPreference().GetFile(kDefaultTemplatePrefKey, mDefaultTemplate);
}

void OVAppPrefs::Write(OVOStream& stream)
{
    // Each call must match its counterpart in Read in type and place.
    stream.WriteLong(mInt1);
    stream.WriteBool(mBool1);
    stream.WriteBool(mElementShortcuts);
    stream.WriteLong(mInt2);
    stream.WriteBool(mBool2);
    // This constant, the next true and the 0 further down fill the places whose values Read
    // discards.
    stream.WriteBool(true);
    stream.WriteLong(mInt3);
    stream.WriteBool(true);
    stream.WriteBool(mBlackOnWhite);
    stream.WriteBool(mBool3);
    stream.WriteBool(mBool4);
    stream.WriteObject(mConfig);
    stream.WriteLong(0);
    stream.WriteBool(mBool5);
    stream.WriteBool(mBool6);
    stream.WriteBool(mCapitalize);
    stream.WriteBool(mMigrateDictionaries);
    stream.WriteBool(mAutoCheckDefault);
    stream.WriteLong(mInt4);
    stream.WriteLong(mInt5);
    stream.WriteBytes(mBytes.data(), static_cast<std::int32_t>(mBytes.size()));
    if (HasPreferences())
        OVPreference().SetFile(kDefaultTemplatePrefKey, mDefaultTemplate);
}

bool OVAppPrefs::GetAutoCheckForUpdates() const
{
    // The field is only the fallback: with mAutoCheckDefault true and false stored under the key,
    // the answer is false.
    bool value = mAutoCheckDefault;
    const OVPreference preference;
    if (preference.HasKey(kAutoCheckForUpdatesPrefKey))
        preference.GetBool(kAutoCheckForUpdatesPrefKey, value);
    return value;
}

void OVAppPrefs::SetAutoCheckForUpdates(bool value)
{
    // mAutoCheckDefault is left as it was, and the stored preference outweighs it from now on.
    OVPreference().SetBool(kAutoCheckForUpdatesPrefKey, value);
}

bool OVAppPrefs::GetNavigationKeysMimicWord()
{
    // The value starts as the default so that it is still the answer when the key is absent.
    bool value = kNavigationKeysMimicWordDefault;
    OVPreference().GetBool(kNavigationKeysMimicWordPrefKey, value);
    return value;
}

void OVAppPrefs::SetNavigationKeysMimicWord(bool value)
{
    OVPreference().SetBool(kNavigationKeysMimicWordPrefKey, value);
}
