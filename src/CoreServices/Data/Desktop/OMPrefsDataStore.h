#pragma once

#include "OVPrefsDataStore.h"

// Keeps each object as one blob in the preference value of its key: the
// object written as one length-framed binary object, without a signature.
class OMPrefsDataStore : public OVPrefsDataStore
{
public:
    ~OMPrefsDataStore() override;

    bool Load(OVStreamObject& object, const std::string& key) override;
    void Save(OVStreamObject& object, const std::string& key) override;
};
