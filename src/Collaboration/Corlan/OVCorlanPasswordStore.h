#pragma once

#include <memory>
#include <string>

// Where the service's password is kept between runs: the desktop's secret
// store, never the preferences. With none installed nothing is kept, and the
// sign-in dialog asks for the password again.
class OVCorlanPasswordStore
{
public:
    virtual ~OVCorlanPasswordStore();

    // False when the store refused it.
    virtual bool Store(const std::string& userName, const std::string& password) = 0;
    // Empty when none is kept for the user or the store does not answer.
    virtual std::string Find(const std::string& userName) = 0;
    virtual void Remove(const std::string& userName) = 0;

    // The installed store, or null.
    static OVCorlanPasswordStore* Get();
    static void Install(std::unique_ptr<OVCorlanPasswordStore> store);
};
