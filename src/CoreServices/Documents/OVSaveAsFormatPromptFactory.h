#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVSaveAsFormatPrompt;

// Makes the prompt shown before a document is saved in a format, by the
// format's description. This one gives every description the plain prompt;
// a platform subclass gives some formats a window of their own.
class OVSaveAsFormatPromptFactory : public OVAbstractSingleton<OVSaveAsFormatPromptFactory>
{
public:
    OVSaveAsFormatPromptFactory() = default;
    ~OVSaveAsFormatPromptFactory() override;

    OVSaveAsFormatPromptFactory(const OVSaveAsFormatPromptFactory&) = delete;
    OVSaveAsFormatPromptFactory& operator=(const OVSaveAsFormatPromptFactory&) = delete;

    virtual std::unique_ptr<OVSaveAsFormatPrompt> CreatePrompt(const std::string& description);
};
