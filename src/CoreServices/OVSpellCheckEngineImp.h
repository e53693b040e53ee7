#pragma once

#include "OVAbstractSingleton.h"

// The process-wide spelling engine behind every spell manager. The platform
// layer installs it; callers reach it through EnsureDictionariesLoaded and
// do not keep it.
class OVSpellCheckEngineImp : public OVAbstractSingleton<OVSpellCheckEngineImp>
{
public:
    OVSpellCheckEngineImp() = default;
    ~OVSpellCheckEngineImp() override;

    OVSpellCheckEngineImp(const OVSpellCheckEngineImp&) = delete;
    OVSpellCheckEngineImp& operator=(const OVSpellCheckEngineImp&) = delete;

    // Loads the dictionaries of the current languages; the base has none.
    virtual void LoadDictionaries();
    // A spelling dictionary is loaded and usable.
    virtual bool HasSpelling() = 0;

    // The installed engine, its dictionaries loaded on the first call; null
    // when no engine is installed. A load that throws passes the exception
    // on and is tried again on the next call.
    static OVSpellCheckEngineImp* EnsureDictionariesLoaded();

    bool IsSpellingAvailable() { return HasSpelling(); }

private:
    bool mDictionariesLoaded = false;
};
