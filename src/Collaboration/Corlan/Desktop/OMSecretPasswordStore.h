#pragma once

#include "OVCorlanPasswordStore.h"

#include <string>

// The service's password in the desktop's secret store (the Secret Service,
// through libsecret), one item per user name. Where no store answers (no
// session bus, no keyring running), nothing is kept and nothing is found, so
// the sign-in dialog asks again. Each call waits for the store, as a keyring
// that is locked asks the writer to unlock it.
class OMSecretPasswordStore : public OVCorlanPasswordStore
{
public:
    bool Store(const std::string& userName, const std::string& password) override;
    std::string Find(const std::string& userName) override;
    void Remove(const std::string& userName) override;
};
