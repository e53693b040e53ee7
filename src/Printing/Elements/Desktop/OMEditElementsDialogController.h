#pragma once

#include "OMWindowController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class OMElementsDialog;
class OMInchStepper;
class OVSPDocument;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The Elements window over a script document: the element table, the name
// field, New and Delete, the template pop-up, the Font, Paragraph and
// Behavior tabs, OK and Cancel. It checks what the user types and hands
// each change to the logic, which works on a copy of the script's elements;
// OK gives the copy to the document, Cancel drops it.
class OMEditElementsDialogController : public OMWindowController
{
public:
    // The document is the caller's and must outlive the window.
    explicit OMEditElementsDialogController(OVSPDocument& document, QWidget* parent = nullptr);
    ~OMEditElementsDialogController() override;

    // Runs the window over the document, modal; true when OK ended it.
    static bool DoElementsDialog(OVSPDocument& document, QWidget* parent = nullptr);
    bool Run();
    void Ok();
    void Cancel();

    // The view operations, as the logic asks for them.
    void Beep();
    void PopulateElementsList();
    void EnableElementName(bool enable);
    void FocusElementName();
    void EnableDeleteButton(bool enable);
    void SetElementName(const std::string& name);
    std::string GetElementName() const;
    void SelectElement(int index);
    int GetSelectedElement() const;
    void LoadPaginatePopup();
    void LoadElementPopup();
    void EnablePaginateAsPopup(bool enable);
    void SetPaginateAs(const std::string& name);
    void SetShortcut(const std::string& shortcut);
    void SetNextElement(const std::string& name);
    void SetStartNewPage(bool newPage);
    void SetFont(const std::string& description);
    void SetLeftIndent(const std::string& text);
    void SetLeftIndentStepper(double inches);
    void SetRightIndent(const std::string& text);
    void SetRightIndentStepper(double inches);
    void SetSpaceBefore(int lines);
    void SetAlignment(int code);
    void SetSpacing(int index);

    OMElementsDialog& GetDialog() const { return *mElementsDialog; }
    QListWidget* GetElementView() const { return mElementView; }
    QLineEdit* GetElementEditField() const { return mElementEditField; }
    QPushButton* GetNewButton() const { return mNewButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QComboBox* GetApplyTemplatePopUp() const { return mApplyTemplatePopUp; }
    QTabWidget* GetTabView() const { return mTabView; }
    QCheckBox* GetStartNewPageCheckbox() const { return mStartNewPageCheckbox; }
    QComboBox* GetPaginatePopUp() const { return mPaginatePopUp; }
    QLineEdit* GetShortcutKey() const { return mShortcutKey; }
    QComboBox* GetNextElementPopUp() const { return mNextElementPopUp; }
    QPushButton* GetSetFontButton() const { return mSetFont; }
    QPushButton* GetApplyFontToAllButton() const { return mApplyFontToAll; }
    QLabel* GetFontDescription() const { return mFontDescription; }
    QComboBox* GetAlignmentPopup() const { return mAlignmentPopup; }
    QComboBox* GetSpacingPopup() const { return mSpacingPopup; }
    QComboBox* GetSpaceBeforeCombo() const { return mSpaceBeforeCombo; }
    OMInchStepper* GetLeftStepper() const { return mLeftStepper; }
    OMInchStepper* GetRightStepper() const { return mRightStepper; }
    QLabel* GetLeftIndentField() const { return mLeftIndentField; }
    QLabel* GetRightIndentField() const { return mRightIndentField; }
    // The template files of the pop-up, in its order from its second item.
    const std::vector<std::string>& GetTemplateFiles() const { return mTemplateFiles; }

    // Test seams. While a runner is set, Run shows the window without a
    // modal loop and hands it to the runner, which acts as the user would.
    // The open panel answers a path, or nothing for Cancel.
    using Runner = std::function<void(OMEditElementsDialogController&)>;
    static void SetRunnerForTests(Runner runner);
    using OpenPanel = std::function<std::string()>;
    static void SetOpenPanelForTests(OpenPanel panel);

private:
    void BuildWindow();
    void FillTemplatePopup();
    void OnTemplatePopup(int index);
    void OnApplyOther();
    // After a template: the new list, shown from the selected row.
    void ShowAppliedTemplate();
    void SpaceBeforeTextChanged(const QString& text);
    void ShortcutTextChanged(const QString& text);
    void ElementNameEdited();
    std::string LimitToOneCharacter(const std::string& text);
    std::string SelectedShortcut() const;
    void LeftIndentStepped();
    void RightIndentStepped();
    void TabChosen(int index);

    OVSPDocument& mDocument;
    std::unique_ptr<OMElementsDialog> mElementsDialog;
    std::vector<std::string> mTemplateFiles;
    std::string mLastShortCharEntered;
    std::string mLastLegitSpaceBeforeValueEntered;
    // Set while the window changes its own widgets, which then report
    // nothing to the logic.
    bool mUpdating = false;

    QListWidget* mElementView;
    QLineEdit* mElementEditField;
    QPushButton* mNewButton;
    QPushButton* mDeleteButton;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
    QComboBox* mApplyTemplatePopUp;
    QTabWidget* mTabView;
    QCheckBox* mStartNewPageCheckbox;
    QComboBox* mPaginatePopUp;
    QLineEdit* mShortcutKey;
    QComboBox* mNextElementPopUp;
    QPushButton* mSetFont;
    QPushButton* mApplyFontToAll;
    QLabel* mFontDescription;
    QComboBox* mAlignmentPopup;
    QComboBox* mSpacingPopup;
    QComboBox* mSpaceBeforeCombo;
    OMInchStepper* mLeftStepper;
    OMInchStepper* mRightStepper;
    QLabel* mLeftIndentField;
    QLabel* mRightIndentField;
};
