/*
 * Hands out the installed engine with its dictionaries loaded; the loaded flag belongs to the
 * engine object, so another engine installed later loads its own.
 */
#include "OVSpellCheckEngineImp.h"

OVSpellCheckEngineImp::~OVSpellCheckEngineImp() = default;

void OVSpellCheckEngineImp::LoadDictionaries() {}

OVSpellCheckEngineImp* OVSpellCheckEngineImp::EnsureDictionariesLoaded()
{
    OVSpellCheckEngineImp* engine = Instance();
    if (engine && !engine->mDictionariesLoaded) {
        engine->LoadDictionaries();
        engine->mDictionariesLoaded = true;
    }
    return engine;
}
