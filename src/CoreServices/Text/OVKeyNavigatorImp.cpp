/*
 * Defines the virtual destructor through which a navigator deletes its concrete implementation.
 */
#include "OVKeyNavigatorImp.h"

OVKeyNavigatorImp::~OVKeyNavigatorImp() = default;
