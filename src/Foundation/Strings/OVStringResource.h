#pragma once

#include "OVStringResourceImp.h"

#include <memory>
#include <string>

// A numbered text of the bundle string tables: the number n names the key
// made of n's decimal digits. Made for one lookup and dropped; copies share
// one implementation.
class OVStringResource
{
public:
    // Asks the installed string-resource factory for the number's text.
    explicit OVStringResource(int id);

    // The text; empty when there is none, or when no factory is installed.
    std::string GetString() const;

private:
    std::shared_ptr<OVStringResourceImp> mImp;
};

// Text equality; the reversed and negated forms follow from it.
bool operator==(const OVStringResource& resource, const std::string& text);
