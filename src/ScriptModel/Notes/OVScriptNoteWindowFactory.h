#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVEmbeddedTextWindow;

// Makes the window in which the note manager edits an omitted scene's
// text. The platform half of the production features installs it at
// start-up; without one no such window opens.
class OVScriptNoteWindowFactory : public OVAbstractSingleton<OVScriptNoteWindowFactory>
{
public:
    virtual ~OVScriptNoteWindowFactory();

    virtual std::unique_ptr<OVEmbeddedTextWindow> CreateScriptNoteWindow() = 0;
};
