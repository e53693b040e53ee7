#pragma once

#include "OVImportFormatPromptFactory.h"

// Gives the versions 5 to 7 document its prompt window; every other format
// the plain prompt.
class OMImportFormatPromptFactory : public OVImportFormatPromptFactory
{
public:
    std::unique_ptr<OVImportOvrFormatPrompt> CreatePrompt(const std::string& description) override;
};
