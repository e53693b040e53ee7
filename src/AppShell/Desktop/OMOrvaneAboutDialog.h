#pragma once

#include <memory>

class OMWindowController;
class QLabel;

// The About window: the program's name and its version, "9.0.9 Build 200".
// One window serves the whole process; it is made on first use and centred
// on the screen when first shown.
class OMOrvaneAboutDialog
{
public:
    ~OMOrvaneAboutDialog();

    OMOrvaneAboutDialog(const OMOrvaneAboutDialog&) = delete;
    OMOrvaneAboutDialog& operator=(const OMOrvaneAboutDialog&) = delete;

    // The one About window, made when first asked.
    static OMOrvaneAboutDialog& Shared();
    // The window made so far, or null.
    static OMOrvaneAboutDialog* Existing();
    // Deletes the window (before the application goes).
    static void Destroy();

    // Shows the window and brings it forward.
    void ShowWindow();

    OMWindowController* GetWindow() const { return mWindow.get(); }
    QLabel* GetVersionField() const { return mVersionField; }

private:
    OMOrvaneAboutDialog();

    std::unique_ptr<OMWindowController> mWindow;
    QLabel* mVersionField = nullptr;
    bool mCentred = false;
};
