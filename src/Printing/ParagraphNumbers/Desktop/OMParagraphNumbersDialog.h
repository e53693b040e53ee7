#pragma once

#include "OMWindowController.h"
#include "OVSceneNumberMgr.h"

#include <functional>

class OMInchStepper;
class OVSPDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The paragraph (scene) numbers dialog of a script: numbers the paragraphs
// of one element or removes their numbers, and sets where and in which font
// the numbers are drawn. The drawing settings live in the script text's
// scene-number manager: OK stores them (and marks the document when they
// changed), the font changes at once, Cancel gives every setting back.
class OMParagraphNumbersDialog : public OMWindowController
{
public:
    // The document is the caller's and must outlive the dialog.
    explicit OMParagraphNumbersDialog(OVSPDocument& document, QWidget* parent = nullptr);
    ~OMParagraphNumbersDialog() override;

    // Runs the dialog over the document, modal; true when OK ended it.
    static bool ShowParagraphNumbersDialog(OVSPDocument& document, QWidget* parent = nullptr);
    bool DoModal();
    void Ok();
    void Cancel();
    // Escape and the window's close box cancel too: every setting back.
    void reject() override;

    QTabWidget* GetTabView() const { return mMultiPanelView; }
    QCheckBox* GetRenumberCheck() const { return mRenumberCheck; }
    QCheckBox* GetRemoveNumberCheck() const { return mRemoveNumberCheck; }
    QComboBox* GetElementsPopup() const { return mElementsPopup; }
    QLineEdit* GetStartingNumberText() const { return mStartingNumberText; }
    QCheckBox* GetCurrentSceneCheck() const { return mCurrentSceneCheck; }
    QCheckBox* GetExistingNumberCheck() const { return mExistingNumberCheck; }
    QCheckBox* GetLeftDrawCheck() const { return mLeftDrawCheck; }
    QCheckBox* GetRightDrawCheck() const { return mRightDrawCheck; }
    QLabel* GetLeftOptionLabel() const { return mLeftOptionLabel; }
    QLabel* GetRightOptionLabel() const { return mRightOptionLabel; }
    OMInchStepper* GetLeftOptionStepper() const { return mLeftOptionStepper; }
    OMInchStepper* GetRightOptionStepper() const { return mRightOptionStepper; }
    QLabel* GetFontTypeLabel() const { return mFontTypeLabel; }
    QPushButton* GetFontSettingButton() const { return mFontSettingButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

    // Test seam: while set, DoModal shows the dialog without a modal loop
    // and hands it to the runner, which acts as the user would.
    using Runner = std::function<void(OMParagraphNumbersDialog&)>;
    static void SetRunnerForTests(Runner runner);

private:
    OVSceneNumberMgr& GetSceneNumberMgr() const;
    void InitPanel();
    void UpdatePanel();
    void InitOptionStepper();
    void BuildElementsPopup();
    void UpdateFontDescCaption();
    void EnableOrDisableNumberFields();
    void UpdateRenumberPanel();
    void UpdateRemovePanel();
    void ShowFontSetting();
    void SavePanel();
    void RenumberScenes();
    void DeleteSceneNumbers();

    OVSPDocument& mDocument;
    // The manager's settings when the dialog opened, for Cancel.
    OVSceneNumberMgr mSavedSettings;

    QTabWidget* mMultiPanelView;
    QCheckBox* mRenumberCheck;
    QCheckBox* mRemoveNumberCheck;
    QComboBox* mElementsPopup;
    QLineEdit* mStartingNumberText;
    QCheckBox* mCurrentSceneCheck;
    QCheckBox* mExistingNumberCheck;
    QCheckBox* mLeftDrawCheck;
    QCheckBox* mRightDrawCheck;
    QLabel* mLeftOptionLabel;
    OMInchStepper* mLeftOptionStepper;
    QLabel* mRightOptionLabel;
    OMInchStepper* mRightOptionStepper;
    QLabel* mFontTypeLabel;
    QPushButton* mFontSettingButton;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
