#include "OMPrefsDataStore.h"

#include "OMPreferencesStreamIMP.h"
#include "OVIStream.h"
#include "OVOStream.h"

OMPrefsDataStore::~OMPrefsDataStore() = default;

bool OMPrefsDataStore::Load(OVStreamObject& object, const std::string& key)
{
    OMPreferencesStreamIMP store(key);
    if (store.GetSize() == 0)
        return false;
    OVIStream stream(&store);
    stream.ReadObject(object);
    return true;
}

void OMPrefsDataStore::Save(OVStreamObject& object, const std::string& key)
{
    // The store writes the blob when it goes, after the stream is done.
    OMPreferencesStreamIMP store(key);
    OVOStream stream(&store);
    stream.WriteObject(object);
}
