#pragma once

#include "OMSinglePanelWindow.h"

#include <memory>

class OMRTDocument;
class OMRTWindowController;
class OVRTDocument;

// The window of a rich-text document: one pane over the document's text,
// checking the spelling as the user types from the moment it is made.
class OMRTWindow : public OMSinglePanelWindow
{
public:
    // Makes its top-level widget and the pane in it, and gives the document
    // its spell manager.
    explicit OMRTWindow(OMRTDocument* document);
    // Takes the spell checker off the pane, then deletes the pane.
    ~OMRTWindow() override;

    // Black on white for a document opened from a template when the
    // application's setting says so.
    void FinishSetUp();
    OVRTDocument* GetRTDocument() const;
    OMRTWindowController* GetWindowController() const { return mController.get(); }

private:
    void InstallSpellChecking();

    // Tells the display manager when the window becomes the active one.
    std::unique_ptr<OMRTWindowController> mController;
};
