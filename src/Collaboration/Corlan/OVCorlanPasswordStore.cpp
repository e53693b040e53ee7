/*
 * Owns the one installed password store through a function-local static pointer.
 */
#include "OVCorlanPasswordStore.h"

namespace {

std::unique_ptr<OVCorlanPasswordStore>& InstalledStore()
{
    static std::unique_ptr<OVCorlanPasswordStore> store;
    return store;
}

} // namespace

OVCorlanPasswordStore::~OVCorlanPasswordStore() = default;

OVCorlanPasswordStore* OVCorlanPasswordStore::Get()
{
    return InstalledStore().get();
}

void OVCorlanPasswordStore::Install(std::unique_ptr<OVCorlanPasswordStore> store)
{
    // Destroys the previous store, so pointers from an earlier Get go stale.
    InstalledStore() = std::move(store);
}
