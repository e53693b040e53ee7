#pragma once

#include "OVScriptNoteWindowFactory.h"

#include <memory>

class OMScriptNoteWindow;

// Makes the Qt windows of omitted scenes; installed at start-up.
class OMScriptNoteWindowFactory : public OVScriptNoteWindowFactory
{
public:
    ~OMScriptNoteWindowFactory() override;

    std::unique_ptr<OVEmbeddedTextWindow> CreateScriptNoteWindow() override;
    std::unique_ptr<OMScriptNoteWindow> NewMacScriptNoteWindow();

    // Installs a new factory as the one the note managers use; Remove
    // deletes it.
    static void Install();
    static void Remove();
};
