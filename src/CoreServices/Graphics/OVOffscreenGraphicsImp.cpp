/*
 * Gives the abstract context holder's virtual destructor its out-of-line definition.
 */
#include "OVOffscreenGraphicsImp.h"

OVOffscreenGraphicsImp::~OVOffscreenGraphicsImp() = default;
