/*
 * Defines the virtual destructor through which handlers are deleted by base pointer.
 */
#include "OVKeyHandler.h"

OVKeyHandler::~OVKeyHandler() = default;
