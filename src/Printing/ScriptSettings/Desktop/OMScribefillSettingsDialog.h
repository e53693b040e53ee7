#pragma once

#include "OMWindowController.h"
#include "OVScribefillDialog.h"

#include <QColor>

#include <functional>
#include <string>
#include <vector>

class OMScribefillListTable;
class OVSPDocument;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The Scribefill settings of a script: the "Lists" tab edits the six lists
// in place (new, rename, delete, drag, alphabetize, rebuild from the
// script) and the two separators; the "Options" tab sets the Scribefill
// manager's options, written to the preferences at OK and whenever the
// "Lists" tab is chosen. Each row keeps its entry's index: a rename or a
// deletion reaches that entry, and deletions and a dragged order reach the
// list when it is synchronised (at OK, a change of list and Alphabetize).
// OK stores the separators and marks the document changed when a list or a
// separator changed; Cancel gives the six lists back as they were.
class OMScribefillSettingsDialog : public OMWindowController, public OVScribefillDialog
{
public:
    // The document is the caller's and must outlive the dialog.
    explicit OMScribefillSettingsDialog(OVSPDocument& document, QWidget* parent = nullptr);
    ~OMScribefillSettingsDialog() override;

    // The dialog open now, null when none is.
    static OMScribefillSettingsDialog* GetCurrent();

    // Runs the dialog over the document, window-modal over the parent;
    // true when OK ended it.
    static bool ShowScribefillSettings(OVSPDocument& document, QWidget* parent = nullptr);
    bool DoModal();
    void Ok();
    void Cancel();
    // Escape and the window's close box cancel too.
    void reject() override;

    QTabWidget* GetMultiPanelView() const { return mMultiPanelView; }
    QComboBox* GetListPopUp() const { return mListPopUp; }
    OMScribefillListTable* GetListTable() const { return mListTable; }
    QLineEdit* GetEditText() const { return mEditText; }
    QPushButton* GetNewButton() const { return mNewButton; }
    QPushButton* GetRebuildButton() const { return mRebuildButton; }
    QPushButton* GetAlphabetizeButton() const { return mAlphabetizeButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QGroupBox* GetSeparatorContainer() const { return mSeparatorContainer; }
    QLineEdit* GetEditSeparatorText() const { return mEditSeparatorText; }
    QCheckBox* GetScribefillCharCheck() const { return mScribefillCharCheck; }
    QCheckBox* GetScribefillSlugCheck() const { return mScribefillSlugCheck; }
    QCheckBox* GetScribefillTransCheck() const { return mScribefillTransCheck; }
    QCheckBox* GetGuessCharacterCheck() const { return mGuessCharacterCheck; }
    QCheckBox* GetTabToCharacterExtCheck() const { return mTabToCharacterExtCheck; }
    QCheckBox* GetAlphabetizeCheck() const { return mAlphabetizeCheck; }
    QCheckBox* GetAutoPositionWindowCheck() const { return mAutoPositionWindowCheck; }
    QCheckBox* GetUseScribefillWindowCheck() const { return mUseScribefillWindowCheck; }
    QPushButton* GetColorPicker() const { return mColorPicker; }
    QColor GetPickedColor() const { return mPickedColor; }
    // The rows on show, and the entry each one stands for.
    std::vector<std::string> GetRowTexts() const;
    std::vector<int> GetRowEntries() const;

    // Moves a row as a drop in the table does.
    void MoveRow(int source, int destination);

    // Test seams. While a runner is set, DoModal shows the dialog without a
    // modal loop and hands it to the runner, which acts as the user would.
    // The colour panel answer: true with the picked colour.
    using Runner = std::function<void(OMScribefillSettingsDialog&)>;
    static void SetRunnerForTests(Runner runner);
    using ColorPanel = std::function<bool(const QColor& current, QColor& picked)>;
    static void SetColorPanelForTests(ColorPanel panel);

private:
    struct Row
    {
        std::string mText;
        int mEntry;
    };

    void BuildPopUp();
    void BuildTable();
    void ReloadTable(int selected);
    void DataToControl();
    void EditTextToCell();
    void EditSeparatorTextValue();
    void DoNewButton();
    void DoDelete();
    void DoAlphabetizeButton();
    void DoRebuildButton();
    void SynchronizeCurrentArray();
    void InitScribefillOption();
    void SaveScribefillOption();
    void PickColor();
    void ShowPickedColor();
    int SelectedRow() const;

    OVSPDocument& mDocument;
    std::vector<Row> mRows;
    bool mListShown = false;
    QColor mPickedColor;

    QTabWidget* mMultiPanelView;
    QComboBox* mListPopUp;
    OMScribefillListTable* mListTable;
    QLineEdit* mEditText;
    QPushButton* mNewButton;
    QPushButton* mRebuildButton;
    QPushButton* mAlphabetizeButton;
    QPushButton* mDeleteButton;
    QGroupBox* mSeparatorContainer;
    QLineEdit* mEditSeparatorText;
    QCheckBox* mScribefillCharCheck;
    QCheckBox* mScribefillSlugCheck;
    QCheckBox* mScribefillTransCheck;
    QCheckBox* mGuessCharacterCheck;
    QCheckBox* mTabToCharacterExtCheck;
    QCheckBox* mAlphabetizeCheck;
    QCheckBox* mAutoPositionWindowCheck;
    QCheckBox* mUseScribefillWindowCheck;
    QPushButton* mColorPicker;
    QLabel* mColorPickerLabel;
    QPushButton* mOkButton;
    QPushButton* mCancelButton;
};
