#include "OVFontMappingMgr.h"

#include "OVException.h"
#include "OVFontTable.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPrefsDataStore.h"
#include "OVStreamObjectVector.h"

#include <algorithm>

namespace {

// Families that scripts from other machines commonly name.
const char* const kDefaultMissingFonts[] = {"Courier New", "Courier BC", "System", "Orvane Heavy",
                                            "ZARizozadiruVivarir"};

// Like the other process-wide services the manager exists before main.
[[maybe_unused]] const bool kInstalled = [] {
    if (OVFontMappingMgr::Instance() == nullptr)
        OVFontMappingMgr::SetInstance(new OVFontMappingMgr);
    return true;
}();

} // namespace

OVFontMappingMgr::OVFontMappingMgr() : mMap(std::make_unique<std::vector<OVFontMapObject>>())
{
    SetDefaults();
}

OVFontMappingMgr::~OVFontMappingMgr() = default;

void OVFontMappingMgr::Read(OVIStream& stream)
{
    // Read into a copy: a list that breaks off halfway must not leave a
    // half-read table. An absent list keeps the table as it is.
    std::vector<OVFontMapObject> map = *mMap;
    OVStreamObjectVector<OVFontMapObject> list(&map);
    stream.ReadObject(list);
    *mMap = std::move(map);
}

void OVFontMappingMgr::Write(OVOStream& stream)
{
    OVStreamObjectVector<OVFontMapObject> list(mMap.get());
    stream.WriteObject(list);
}

std::string OVFontMappingMgr::MapFontName(const std::string& familyName)
{
    if (OVFontTable::Instance()->HasFont(familyName))
        return familyName;
    std::string substitute = familyName;
    if (FindSubstitute(substitute))
        return substitute;
    return kFallbackFontName;
}

void OVFontMappingMgr::SetDefaults()
{
    mMap->clear();
    for (const char* missing : kDefaultMissingFonts)
        mMap->emplace_back(missing, kFallbackFontName);
}

void OVFontMappingMgr::Load()
{
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (store == nullptr)
        return;
    try {
        store->Load(*this, kPreferenceKey);
    } catch (const OVException&) {
        // A damaged value must not stop the program: Read has left the
        // table untouched.
    }
}

void OVFontMappingMgr::Save()
{
    if (OVPrefsDataStore* store = OVPrefsDataStore::Instance())
        store->Save(*this, kPreferenceKey);
}

bool OVFontMappingMgr::FindSubstitute(std::string& familyName)
{
    const auto entry =
        std::find_if(mMap->begin(), mMap->end(), [&](const OVFontMapObject& candidate) {
            return candidate.GetMissingFont() == familyName;
        });
    if (entry == mMap->end())
        return false;
    if (OVFontTable::Instance()->HasFont(entry->GetReplacementFont())) {
        familyName = entry->GetReplacementFont();
        return true;
    }
    // The substitute is missing too: forget the entry, so that it is not
    // offered again and is not saved.
    mMap->erase(entry);
    return false;
}
