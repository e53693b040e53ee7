/*
 * Gives the preference store interface its destructor; loading and saving stay abstract.
 */
#include "OVPrefsDataStore.h"

OVPrefsDataStore::~OVPrefsDataStore() = default;
