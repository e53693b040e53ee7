#pragma once

#include <QDialog>

// Base of the program's dialog windows. Its text fields never offer a context
// menu, and showing it brings it forward as the active window.
class OMWindowController : public QDialog
{
public:
    explicit OMWindowController(QWidget* parent = nullptr);
    ~OMWindowController() override;

    // Shows the window; unless it already is the active window, also raises
    // and activates it. An active window is left where it stands.
    void ShowWindow();
    // Moves the window, at its natural size, to the middle of the primary
    // screen's usable area.
    void CentreOnScreen();
};
