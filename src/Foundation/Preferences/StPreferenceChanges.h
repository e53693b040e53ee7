#pragma once

#include "OVPreferenceImp.h"
#include "OVPreferencesFactory.h"

#include <memory>

// While it lives, the preference writes of this thread (through any
// OVPreference) are held and reach the disk together, in one replacement of
// the store, when it goes: several values cost one durable write, and a
// crash leaves either all of them or none. The thread's reads see the held
// values at once; other threads and processes see them when written. Holds
// nest; the outermost one writes. Without an installed preferences factory
// it does nothing.
class StPreferenceChanges
{
public:
    StPreferenceChanges()
    {
        if (OVPreferencesFactory* factory = OVPreferencesFactory::Instance())
            mStore = factory->CreatePreference();
        if (mStore)
            mStore->BeginChanges();
    }
    ~StPreferenceChanges()
    {
        if (mStore)
            mStore->EndChanges();
    }
    StPreferenceChanges(const StPreferenceChanges&) = delete;
    StPreferenceChanges& operator=(const StPreferenceChanges&) = delete;

private:
    std::unique_ptr<OVPreferenceImp> mStore;
};
