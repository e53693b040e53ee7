#pragma once

class QDialog;
class QWidget;

// The sheets a window holds: its shown window-modal dialogs, and theirs.
// The other windows stay live under a sheet, so a Quit or Close from one of
// them can take the window away while its sheet is up. Such a road answers
// the window's sheets Cancel first, as the writer would, and must not take
// the window while a cancelled sheet's own event loop is still on the stack
// under it (the window would free the running sheet).
class OMWindowSheets
{
public:
    // Cancels the window's sheets, the innermost first.
    static void CancelSheetsOf(QWidget* window);
    // Whether a sheet still runs its own event loop.
    static bool AnySheetRunning();
    // Whether one of them is still shown: it would not be cancelled.
    static bool AnyRunningSheetShown();

    // Held while a dialog runs its own event loop.
    class Running
    {
    public:
        explicit Running(QDialog& dialog);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        QDialog& mDialog;
    };
};
