#pragma once

#include "OVException.h"

// No voice at all is available to speak with: message "error", code 0.
class OVTextToSpeechException : public OVException
{
public:
    OVTextToSpeechException();
    ~OVTextToSpeechException() override;
};
