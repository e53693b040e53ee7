/*
 * Adds a reported flag, fixed at construction, to an exception with code 0.
 */
#include "OVSaveFailedException.h"

OVSaveFailedException::OVSaveFailedException(const std::string& message, bool reported)
    : OVException(message, 0), mReported(reported)
{}

OVSaveFailedException::~OVSaveFailedException() = default;
