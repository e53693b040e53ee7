#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class OMCorlanVersionTableViewController;
class OVCorlanVersionHistoryDialog;
class QPushButton;
class QTableView;

// The version history window on Qt: a modeless window with the versions'
// table (several rows may be selected) and the buttons View Read-Only, Set
// as Current Draft..., Edit Draft and Comment... and Compare Versions, each
// acting on the selected rows through the dialog.
class OMCorlanVersionHistoryDialogController : public QDialog
{
public:
    static constexpr const char* kObjectName = "CorlanVersionHistoryDialog";

    explicit OMCorlanVersionHistoryDialogController(OVCorlanVersionHistoryDialog& dialog);
    ~OMCorlanVersionHistoryDialogController() override;

    OMCorlanVersionTableViewController& GetTableController() const { return *mTableController; }
    QTableView* GetTableView() const { return mTable; }
    QPushButton* GetViewReadOnlyButton() const { return mViewReadOnlyButton; }
    QPushButton* GetMakeCurrentButton() const { return mMakeCurrentButton; }
    QPushButton* GetEditCommentButton() const { return mEditCommentButton; }
    QPushButton* GetCompareVersionsButton() const { return mCompareVersionsButton; }

    // The selected rows, top to bottom.
    std::vector<int> SelectedRows() const;

    void ViewReadOnly();
    void SetVersionAsCurrent();
    void EditComment();
    // Only with exactly two rows selected: the lower row first.
    void CompareVersions();

private:
    // The one selected row, -1 unless exactly one is.
    int SingleSelectedRow() const;

    OVCorlanVersionHistoryDialog& mDialog;
    std::unique_ptr<OMCorlanVersionTableViewController> mTableController;
    QTableView* mTable = nullptr;
    QPushButton* mViewReadOnlyButton = nullptr;
    QPushButton* mMakeCurrentButton = nullptr;
    QPushButton* mEditCommentButton = nullptr;
    QPushButton* mCompareVersionsButton = nullptr;
};
