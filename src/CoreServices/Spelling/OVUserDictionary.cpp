#include "OVUserDictionary.h"

OVUserDictionary::~OVUserDictionary() = default;
