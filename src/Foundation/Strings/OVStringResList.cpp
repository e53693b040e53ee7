/*
 * Defines the list's virtual destructor, through which derived lists can be deleted.
 */
#include "OVStringResList.h"

OVStringResList::~OVStringResList() = default;
