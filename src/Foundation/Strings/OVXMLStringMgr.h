#pragma once

#include "OVAbstractSingleton.h"
#include "OVXMLStringKey.h"

#include <string>

// Answers the texts of the bundle string tables. The platform installs the
// one manager at start-up; its tables never change afterwards, so lookups
// need no lock.
class OVXMLStringMgr : public OVAbstractSingleton<OVXMLStringMgr>
{
public:
    ~OVXMLStringMgr() override;

    // The text of the key; empty when no table has a non-empty text for it.
    virtual std::string GetString(const OVXMLStringKey& key) const = 0;
};
