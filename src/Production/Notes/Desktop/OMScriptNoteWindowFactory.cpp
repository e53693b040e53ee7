/*
 * Hands out OMScriptNoteWindow objects through the base factory's interface, once Install has made
 * this factory the shared instance.
 */
#include "OMScriptNoteWindowFactory.h"

#include "OMScriptNoteWindow.h"

OMScriptNoteWindowFactory::~OMScriptNoteWindowFactory() = default;

std::unique_ptr<OVEmbeddedTextWindow> OMScriptNoteWindowFactory::CreateScriptNoteWindow()
{
    return NewMacScriptNoteWindow();
}

std::unique_ptr<OMScriptNoteWindow> OMScriptNoteWindowFactory::NewMacScriptNoteWindow()
{
    return std::make_unique<OMScriptNoteWindow>();
}

void OMScriptNoteWindowFactory::Install()
{
    // The cast also gives null when nothing is installed; a repeated call keeps the existing
    // factory.
    if (!dynamic_cast<OMScriptNoteWindowFactory*>(Instance()))
        SetInstance(new OMScriptNoteWindowFactory);
}

void OMScriptNoteWindowFactory::Remove()
{
    SetInstance(nullptr);
}
