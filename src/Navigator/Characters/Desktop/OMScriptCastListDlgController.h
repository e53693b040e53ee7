#pragma once

#include "OVScriptCastListDlg.h"

#include <QDialog>

#include <memory>

class OMCastListTableViewController;
class OVScript;
class QButtonGroup;
class QPushButton;
class QTableView;

// The cast list dialog, application-modal: the script's sort order as three
// radio buttons (alphabetical, order of appearance, custom) and, for the
// custom order, a table of the script's characters reordered by dragging.
// Nothing reaches the script before OK.
class OMScriptCastListDlgController : public QDialog
{
public:
    explicit OMScriptCastListDlgController(OVScript& script, QWidget* parent = nullptr);
    ~OMScriptCastListDlgController() override;

    // Opens the dialog for the script and runs it until it closes.
    static int DoScriptCastListDlg(OVScript& script, QWidget* parent = nullptr);

    int GetSortOrder() const { return mSortOrder; }
    bool IsDocumentDirty() const { return mDocumentIsDirty; }
    void SetDocumentDirty(bool dirty) { mDocumentIsDirty = dirty; }
    OMCastListTableViewController& GetTableController() const { return *mTableController; }
    QTableView* GetCastListTable() const { return mCastListTable; }

    void accept() override;

private:
    void LoadSortPreference();
    void SortChanged(int order);
    void EnableCastListTable();
    void SaveSortPreference();

    OVScript& mScript;
    std::unique_ptr<OVScriptCastListDlg> mDialog;
    std::unique_ptr<OMCastListTableViewController> mTableController;
    QButtonGroup* mSortOrderMatrix = nullptr;
    QTableView* mCastListTable = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    int mSortOrder = 0;
    bool mDocumentIsDirty = false;
};
