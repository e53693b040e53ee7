#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;

// The window of an older-format prompt: a text, the check box "Do not show
// this message again" and OK. It is application-modal and informs only.
class OMFormatPromptDialog : public QDialog
{
public:
    // The text is Mac OS Roman; its carriage returns break lines.
    explicit OMFormatPromptDialog(const std::string& text);
    ~OMFormatPromptDialog() override;

    void SetText(const std::string& text);
    QString GetText() const;

    // Shows the window until OK.
    void RunModal();
    // Whether the check box is ticked.
    bool IsSuppressMessageChecked() const;

    // A test's runner stands in for the writer at every prompt window.
    using Runner = std::function<void(OMFormatPromptDialog&)>;
    static void SetRunnerForTests(Runner runner);

private:
    QLabel* mText;
    QCheckBox* mSuppressMessageCheck;
};
