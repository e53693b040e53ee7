/*
 * Fixes the message and code 0, so a throw needs no arguments.
 */
#include "OVNotAOrvaneFileException.h"

OVNotAOrvaneFileException::OVNotAOrvaneFileException()
    : OVException("File header indicates that this is not a Orvane file.", 0)
{}
