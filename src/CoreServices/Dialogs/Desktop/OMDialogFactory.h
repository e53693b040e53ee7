#pragma once

#include "OVDialogFactory.h"

#include <functional>

class QAbstractButton;
class QMessageBox;

// Makes the common dialogs as Qt windows. Message boxes are application-modal
// QMessageBoxes; the one running is the factory's current alert.
class OMDialogFactory : public OVDialogFactory
{
public:
    OMDialogFactory();
    ~OMDialogFactory() override;

    // The window shows the message and carries the title.
    std::unique_ptr<OVAskBeforeAutosaveDlgImp>
    CreateAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                  const std::string& saveButtonTitle) override;
    std::unique_ptr<OVDeprecatedFileWarningDlgImp>
    CreateDeprecatedFileWarningDialog(const std::string& message,
                                      const std::string& title) override;
    // The title and flags are not used.
    std::unique_ptr<OVProgressDialog> CreateProgressDialog(const std::string& title, bool firstFlag,
                                                           bool secondFlag) override;
    std::unique_ptr<OVProgressUpdaterImp> CreateProgressUpdater() override;
    // A bar that runs without a value; the window shows the caption only.
    std::unique_ptr<OVProgressDialog> CreateStartedProgressDialog(const std::string& caption,
                                                                  const std::string& text) override;
    std::unique_ptr<OVChooseDirectoryDialogImp>
    CreateChooseDirectoryDialog(const OVDirectorySpec& initial, const std::string& prompt) override;
    // An OMInputDialog, run and closed before the answer returns.
    OVInputDialogResult RunInputDialog(const std::string& prompt, const std::string& title,
                                       const std::string& initialText, const std::string& okTitle,
                                       const Filter& filter, bool flag) override;

    // The first button is the default and Escape presses the last one (the
    // first for kKeepOrDiscardButtons).
    // The icon is critical for kStopDialogType itself, a warning for any
    // other type.
    int RunMessageBox(const std::string& message, const std::string& informative, int buttonSet,
                      OVDialogType type, OVWindow* parent, const std::string& firstTitle,
                      const std::string& secondTitle) override;
    // The same with the last button the default.
    int RunMessageBoxSafeByDefault(const std::string& message, const std::string& informative,
                                   int buttonSet, OVDialogType type, OVWindow* parent,
                                   const std::string& firstTitle,
                                   const std::string& secondTitle) override;
    // '&' is removed from the button titles and the informative text, not
    // from the message. Escape presses a button titled "Cancel" or a lone
    // button, never another one.
    int RunMessageBoxEx(const std::string& title, const std::string& message,
                        const std::string& informative, const std::string& defaultTitle,
                        const std::string& alternateTitle, const std::string& otherTitle) override;

    // The message box now running, or null.
    QMessageBox* GetCurrentAlert() const { return mCurrentAlert; }

    // Test seam: while set, a message box is handed, fully built, to the
    // presenter instead of being run, and the button it returns counts as
    // the one pressed (null: the box was closed some other way). An empty
    // presenter restores the real run.
    using MessageBoxPresenter = std::function<QAbstractButton*(QMessageBox&)>;
    static void SetMessageBoxPresenterForTests(MessageBoxPresenter presenter);

private:
    // The box of a button set; the first button or the last is the default.
    int RunButtonSet(const std::string& message, const std::string& informative, int buttonSet,
                     OVDialogType type, const std::string& firstTitle,
                     const std::string& secondTitle, bool lastIsDefault);
    // Runs the box as the current alert and answers the button pressed.
    QAbstractButton* RunAlert(QMessageBox& box);

    QMessageBox* mCurrentAlert = nullptr;
};
