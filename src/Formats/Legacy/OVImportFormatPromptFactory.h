#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVImportOvrFormatPrompt;

// Makes the prompt shown before a file of a format is opened, by the
// format's description. This one gives every description the plain prompt;
// a platform subclass gives the versions 5 to 7 document its window.
class OVImportFormatPromptFactory : public OVAbstractSingleton<OVImportFormatPromptFactory>
{
public:
    OVImportFormatPromptFactory() = default;
    ~OVImportFormatPromptFactory() override;

    OVImportFormatPromptFactory(const OVImportFormatPromptFactory&) = delete;
    OVImportFormatPromptFactory& operator=(const OVImportFormatPromptFactory&) = delete;

    virtual std::unique_ptr<OVImportOvrFormatPrompt> CreatePrompt(const std::string& description);
};
