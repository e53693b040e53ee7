#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVStreamObject;

// Keeps whole stream objects in the preference store, one object per key, as
// one binary blob. The platform layer installs the one instance.
class OVPrefsDataStore : public OVAbstractSingleton<OVPrefsDataStore>
{
public:
    ~OVPrefsDataStore() override;

    // Reads the object stored under the key into the object; answers false,
    // and leaves the object as it was, when nothing is stored there.
    virtual bool Load(OVStreamObject& object, const std::string& key) = 0;
    // Stores the object under the key, replacing what was there. Writing an
    // object is not a const operation, hence the plain reference.
    virtual void Save(OVStreamObject& object, const std::string& key) = 0;
};
