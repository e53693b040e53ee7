#pragma once

#include <QDialog>

#include <string>

class OVScript;
class QComboBox;
class QPushButton;

// The modal window that asks for one character of a script: its cast in
// byte order in a pop-up, the first chosen; with no cast only Cancel ends
// it. The name is taken only by OK.
class OMCharacterPicker : public QDialog
{
public:
    explicit OMCharacterPicker(OVScript& script, QWidget* parent = nullptr);

    // True when OK ended the window.
    bool Run();
    // The name OK took; empty before OK.
    std::string GetStringValue() const { return mCharacterSelected; }

    QComboBox* GetCastListPopUp() const { return mCastList; }
    QPushButton* GetOKButton() const { return mOK; }
    QPushButton* GetCancelButton() const { return mCancel; }

private:
    void Fill(OVScript& script);

    QComboBox* mCastList = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
    std::string mCharacterSelected;
};
