#pragma once

#include "OMWindowController.h"

#include <functional>

class OMSPDocument;
class OVMoreContinuedDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The MORE and CONT'D window: for dialogue and for scenes, a box and a text
// for the page bottom and for the top of the next page, the automatic
// character CONT'D and continued scene numbers, and the markers' font. OK
// writes the controls into the working copy and applies it (marking the
// document changed when a setting changed); Cancel leaves the script's.
class OMMoreContinuedOptions : public OMWindowController
{
public:
    // The dialog and the document are the caller's and outlive the window.
    OMMoreContinuedOptions(OVMoreContinuedDialog& dialog, OMSPDocument* document,
                           QWidget* parent = nullptr);
    ~OMMoreContinuedOptions() override;

    // Window-modal over the parent; true when OK ended it.
    bool DoModal();
    void Ok();
    void Cancel();
    // Opens the font dialog in its classic-styles mode.
    void SetFont();

    QCheckBox* GetDialogueBottomCheck() const { return mDialogueBottomCheck; }
    QLineEdit* GetDialogueBottomText() const { return mDialogueBottomText; }
    QCheckBox* GetDialogueTopCheck() const { return mDialogueTopCheck; }
    QLineEdit* GetDialogueTopText() const { return mDialogueTopText; }
    QCheckBox* GetAutomaticContinuedsCheck() const { return mAutomaticContinuedsCheck; }
    QCheckBox* GetSceneBottomCheck() const { return mSceneBottomCheck; }
    QLineEdit* GetSceneBottomText() const { return mSceneBottomText; }
    QCheckBox* GetSceneTopCheck() const { return mSceneTopCheck; }
    QLineEdit* GetSceneTopText() const { return mSceneTopText; }
    QCheckBox* GetContinuedNumbersCheck() const { return mContinuedNumbersCheck; }
    QLabel* GetFontLabel() const { return mFontLabel; }
    QPushButton* GetFontButton() const { return mFontButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // Test seam: while set, DoModal shows the window without a modal loop
    // and hands it to the runner, which acts as the user would.
    using Runner = std::function<void(OMMoreContinuedOptions&)>;
    static void SetRunnerForTests(Runner runner);

private:
    void UpdateFontLabel();

    OVMoreContinuedDialog& mDialog;
    OMSPDocument* mDocument;
    QCheckBox* mDialogueBottomCheck;
    QLineEdit* mDialogueBottomText;
    QCheckBox* mDialogueTopCheck;
    QLineEdit* mDialogueTopText;
    QCheckBox* mAutomaticContinuedsCheck;
    QCheckBox* mSceneBottomCheck;
    QLineEdit* mSceneBottomText;
    QCheckBox* mSceneTopCheck;
    QLineEdit* mSceneTopText;
    QCheckBox* mContinuedNumbersCheck;
    QLabel* mFontLabel;
    QPushButton* mFontButton;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
