#pragma once

#include "OVGenericRect.h"

#include <memory>

class QWidget;

// The one Format Assistant window of the process: built from the nib
// "Format Assistant" on first use, kept until exit.
class OMFormatAssistantWindow
{
public:
    static constexpr const char* kNibName = "Format Assistant";
    // The window's action that moves the assistant to the next problem.
    static constexpr const char* kNextActionName = "next:";

    // The instance; the first call builds the window.
    static OMFormatAssistantWindow& GetInstance();

    OMFormatAssistantWindow(const OMFormatAssistantWindow&) = delete;
    OMFormatAssistantWindow& operator=(const OMFormatAssistantWindow&) = delete;

    // Brings the window to the front and makes it key, then moves the
    // assistant to the next problem.
    void Show();
    bool IsVisible() const;
    // The window's frame on the screen.
    OVGenericRect<int> GetFrame() const;

    // The window; null when no builder of the nib is registered.
    QWidget* GetWindow() const { return mWindow.get(); }

    // Deletes the window (normally at exit); the next GetInstance builds it
    // again. Tests use it to leave no window behind.
    static void Destroy();

    ~OMFormatAssistantWindow();

private:
    OMFormatAssistantWindow();

    std::unique_ptr<QWidget> mWindow;
};

// GetInstance, then Show.
void ShowFormatAssistant();
