#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPushButton;

// Help > Get Help…: the support dialog ("CustomerSupport"), run modal. It
// shows the program's version, a paragraph whose support words link to the
// maker's support pages, a link to the maker's home page, a button for the
// system-information window and Close. Links open through the application
// launcher.
class OMCustomerSupportDlgController : public QDialog
{
public:
    explicit OMCustomerSupportDlgController(QWidget* parent = nullptr);

    // Runs the dialog modally and answers its end code (0 after Close).
    static int DoCustomerSupportDlg();

    // Sets the paragraph field to the paragraph with its links, in the
    // field's font.
    void SetupCustomerSupportInfo(const std::string& paragraph);
    // The system-information window; when nothing can be read, the message
    // "kCouldNotLaunchSystemProfiler" instead, and the dialog stays open.
    void LaunchSystemProfiler();
    // Where the report comes from; tests give their own.
    void SetReportSource(std::function<std::string()> source) { mReportSource = std::move(source); }
    void CloseDlg();

    QLabel* GetVersionField() const { return mVersionField; }
    QLabel* GetParagraphField() const { return mParagraphField; }
    QLabel* GetSupportHomeField() const { return mSupportHomeField; }
    QPushButton* GetSystemInfoButton() const { return mSystemInfoButton; }
    QPushButton* GetCloseButton() const { return mCloseButton; }

private:
    QPushButton* mCloseButton;
    QPushButton* mSystemInfoButton;
    QLabel* mVersionField;
    QLabel* mParagraphField;
    QLabel* mSupportHomeLabel;
    QLabel* mSupportHomeField;
    std::function<std::string()> mReportSource;
};
