#pragma once

#include "OMWindowController.h"

#include <functional>
#include <string>

class Filter;
class OMFilteredTextField;
class QLabel;
class QLineEdit;
class QPushButton;

// The one-line input dialog: a prompt over a field, OK and Cancel. A number
// filter gets a field that keeps digits only; OK asks the filter, which may
// refuse the value and keep the dialog open.
class OMInputDialog : public OMWindowController
{
public:
    // The filter is the caller's and must outlive the dialog.
    explicit OMInputDialog(const Filter& filter);
    ~OMInputDialog() override;

    void SetTitle(const std::string& title);
    // Shown as it stands: an '&' is not a mnemonic here.
    void SetPrompt(const std::string& prompt);
    // Into the field that is shown.
    void SetStringValue(const std::string& text);
    void SetDefaultButtonTitle(const std::string& title);
    // The text of the field that is shown.
    std::string GetStringValue() const;

    // Runs the dialog application-modally; true when it ended with OK.
    bool Run();
    // OK: ends the run when the filter accepts the field's text.
    void Ok();
    // Cancel: ends the run.
    void Cancel();

    QLabel* GetPromptField() const { return mPromptField; }
    QLineEdit* GetTextField() const { return mTextField; }
    OMFilteredTextField* GetNumberField() const { return mNumberField; }
    QPushButton* GetDefaultButton() const { return mDefaultButton; }

    // Test seam: while set, Run shows the dialog without a modal loop and
    // hands it to the runner, which acts as the user would; the dialog's
    // state when the runner returns is the answer. Empty restores the real
    // run.
    using Runner = std::function<void(OMInputDialog&)>;
    static void SetRunnerForTests(Runner runner);

private:
    // The field the filter asks for.
    QLineEdit* GetShownField() const;

    const Filter& mFilter;
    QLabel* mPromptField;
    QLineEdit* mTextField;
    OMFilteredTextField* mNumberField;
    QPushButton* mDefaultButton;
};
