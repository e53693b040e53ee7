#pragma once

#include "OVImportOvrFormatPrompt.h"

#include <memory>

class OMFormatPromptDialog;

// The window before a versions 5 to 7 document is opened: saving will make a
// file of the current format, and how to stay compatible.
class OMImportOvrFormatPrompt : public OVImportOvrFormatPrompt
{
public:
    OMImportOvrFormatPrompt();
    ~OMImportOvrFormatPrompt() override;

    // Shows the message for the document name set.
    void Run() override;
    bool IsSuppressed() const override;

private:
    std::unique_ptr<OMFormatPromptDialog> mWindow;
};
