#pragma once

#include "OVSaveAsFormatPromptFactory.h"

// Gives the versions 5 to 7 document its prompt window; every other format
// the plain prompt.
class OMSaveAsFormatPromptFactory : public OVSaveAsFormatPromptFactory
{
public:
    std::unique_ptr<OVSaveAsFormatPrompt> CreatePrompt(const std::string& description) override;
};
