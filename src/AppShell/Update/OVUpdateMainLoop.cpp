/*
 * Defines the virtual destructor through which each platform's loop is destroyed.
 */
#include "OVUpdateMainLoop.h"

OVUpdateMainLoop::~OVUpdateMainLoop() = default;
