#pragma once

#include "OMRevisionObjectItem.h"
#include "OMWindowController.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class OMRevisionTableController;
class OMRevisionsSheet;
class OVRevisionObject;
class OVRevisionsDialog;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// The revisions window: the list of sets with the selected set's editor
// (name, mark, full revision, page colour, text style and colour), New,
// Delete and Next Set, the mark position, revision mode, how sets and page
// colours show, OK and Cancel. Its widgets carry the names tests and the
// program find them by ("revisionNumberTable", "okButton", ...).
class OMRevisionDialogController : public OMWindowController
{
public:
    // The mark position's stepper, in inches.
    static constexpr double kMarkPositionMinimum = 0.0;
    static constexpr double kMarkPositionMaximum = 10.0;
    static constexpr double kMarkPositionStep = 0.125;

    OMRevisionDialogController(OMRevisionsSheet& sheet, QWidget* parent);
    // Lets the sheet go when the window goes first (its document closed).
    ~OMRevisionDialogController() override;

    // The sheet has gone; the window no longer reaches it.
    void DetachSheet() { mSheet = nullptr; }

    // Loads everything from the working copy.
    void Initialize();
    void RegenerateList();
    // The active set's name; Next Set only when a later set exists.
    void UpdateActiveRevision();
    // The selected set in the editor; cleared without a selection.
    void UpdateEditor();

    // The buttons' and controls' actions.
    void AddRevision();
    void DeleteSelectedRevision();
    // The editor into the selected set.
    void ChangeRevision();
    void GotoNextRevision();
    void RevisionSetSelected(int row);
    void SetStepperValue();
    void AcceptChanges();
    void Cancel();
    // The colour well took the colour: it shows it, and the set takes it.
    void ChooseTextColor(const QColor& color);

    // The selected row, -1 without one.
    int SelectedRow() const;
    QColor GetTextColor() const { return mTextColor; }
    int GetRevisionsShown() const { return mRevisionsShown; }
    const std::vector<OMRevisionObjectItem>& GetItems() const { return mRevisionNumberList; }

    // "%1.3f" and the inch mark.
    static QString FormatInches(double inches);
    // The stepper's inches as points, truncated toward zero.
    static std::int32_t InchesToPoints(double inches);

protected:
    void reject() override;

private:
    OVRevisionsDialog& Dialog() const;
    OVRevisionObject* SelectedRevision() const;
    void NameTextDidChange();
    void MarkTextDidChange();
    void ShowTextColor(const QColor& color);
    void SetShowAllBoxes(bool on);
    void CloseSheet(bool accepted);
    void BuildWindow();

    OMRevisionsSheet* mSheet;
    std::vector<OMRevisionObjectItem> mRevisionNumberList;
    std::unique_ptr<OMRevisionTableController> mTableController;
    int mRevisionsShown = 0;
    QColor mTextColor;
    // While the controls are being filled in, their changes are not edits.
    bool mLoading = false;

    QLineEdit* mRevisionSetField;
    QLineEdit* mMarkLocationField;
    QDoubleSpinBox* mMarkLocationStepper;
    QLineEdit* mEditRevSetField;
    QLineEdit* mRevisionMarkField;
    QPushButton* mNextSetButton;
    QCheckBox* mRevisionModeCheck;
    QCheckBox* mShowPageColorCheck;
    QCheckBox* mAllRevisionTextCheck;
    QCheckBox* mAllRevisionMarkCheck;
    QCheckBox* mUnderlineCheck;
    QCheckBox* mDottedCheck;
    QCheckBox* mWordCheck;
    QCheckBox* mStrikeCheck;
    QCheckBox* mBoldCheck;
    QPushButton* mNewButton;
    QPushButton* mDeleteButton;
    QPushButton* mCancelButton;
    QPushButton* mOKButton;
    QComboBox* mPageColorPopUp;
    QButtonGroup* mPageStyleMatrix;
    QButtonGroup* mRevisionSetMatrix;
    QTableView* mRevisionNumberTable;
    QPushButton* mColorPicker;
};
