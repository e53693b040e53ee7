/*
 * Defines the factory's virtual destructor, with OVPreferenceImp complete here.
 */
#include "OVPreferencesFactory.h"

#include "OVPreferenceImp.h"

OVPreferencesFactory::~OVPreferencesFactory() = default;
