#pragma once

#include "OVSaveAsFormatPrompt.h"

#include <memory>

class OMFormatPromptDialog;

// The word to the writer before a document is written as a versions 5 to 7
// document: that format does not keep everything this version stores.
class OMSaveAsOVRFormatPrompt : public OVSaveAsFormatPrompt
{
public:
    OMSaveAsOVRFormatPrompt();
    ~OMSaveAsOVRFormatPrompt() override;

    void Run() override;
    bool IsSuppressed() const override;

private:
    std::unique_ptr<OMFormatPromptDialog> mWindow;
};
