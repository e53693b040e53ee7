#pragma once

#include "OMSinglePanelWindow.h"

#include <memory>

class OMWindowActivationWatcher;

class OMSPDocument;

// The window a script shows its title page in: one pane over the script
// document's title-page text. Closing it lets the document forget it, so
// the next Title Page command makes a new one.
class OMTitlePageWindow : public OMSinglePanelWindow
{
public:
    explicit OMTitlePageWindow(OMSPDocument& document);
    // Deletes the pane, then the window's widget.
    ~OMTitlePageWindow() override;

    // Brings the window to the front, shown.
    void Show() override;

private:
    // Owns the window's widget; tells the document once the user closed it.
    std::unique_ptr<QWidget> mController;
    // Belongs to the widget; goes first.
    OMWindowActivationWatcher* mActivation = nullptr;
};
