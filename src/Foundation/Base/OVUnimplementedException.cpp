/*
 * Passes the message on with code 0; null becomes an empty text.
 */
#include "OVUnimplementedException.h"

OVUnimplementedException::OVUnimplementedException(const char* message)
    : OVException(message ? message : "", 0)
{}
