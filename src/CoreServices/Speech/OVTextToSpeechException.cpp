/*
 * Supplies the exception that the speech engine throws when it cannot speak.
 */
#include "OVTextToSpeechException.h"

OVTextToSpeechException::OVTextToSpeechException() : OVException("error", 0) {}

OVTextToSpeechException::~OVTextToSpeechException() = default;
