#pragma once

#include <QDialog>

#include <array>

class OMReformatDialog;
class QPushButton;

// The Reformat window: twelve element buttons, each titled with its
// element's shortcut and name and pressed by that key, then Back, Next,
// Delete and Close.
class OMReformatDialogController : public QDialog
{
public:
    static constexpr int kElementButtons = 12;

    OMReformatDialogController(OMReformatDialog* dialog, QWidget* parent);

    // Titles, tags and keys from the script's elements; the buttons past
    // its list are disabled.
    void SetupElementsButtons();
    QPushButton* GetElementButton(int index) const;
    // The element index a button applies; -1 for none.
    static int GetTag(const QPushButton& button);

    void ElementButtonAction(const QPushButton& sender);
    void PreviousAction();
    void NextAction();
    void DeleteAction();
    void CloseAction();

private:
    OMReformatDialog* mDialog;
    QPushButton* mCloseButton = nullptr;
    QPushButton* mNextButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mBackButton = nullptr;
    QWidget* mReformatView = nullptr;
    std::array<QPushButton*, kElementButtons> mElementButtons{};
};
