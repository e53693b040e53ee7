/*
 * Defines the virtual destructor through which every platform's connection is destroyed.
 */
#include "OVUpdateConnection.h"

OVUpdateConnection::~OVUpdateConnection() = default;
