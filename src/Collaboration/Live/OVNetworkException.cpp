/*
 * Hands message and code to OVException, a null message becoming "".
 */
#include "OVNetworkException.h"

OVNetworkException::OVNetworkException(const char* message, int code)
    : OVException(message ? message : "", code)
{}
