/*
 * Defines the virtual destructor, through which implementations can be deleted.
 */
#include "OVQuireGraphicsImp.h"

OVQuireGraphicsImp::~OVQuireGraphicsImp() = default;
