/*
 * Turns the base dialog's operations into calls on a Qt window. The controller, made in the
 * constructor, owns the window's widgets and sends clicks back through its reference to this
 * dialog. Versions go into the table as keyed rows and are also kept in mVersions.
 */
#include "OMCorlanVersionHistoryDialog.h"

#include "OMCorlanVersionHistoryDialogController.h"
#include "OMCorlanVersionTableViewController.h"
#include "OMStringConversion.h"

#include <QPushButton>
#include <QTableView>

OMCorlanVersionHistoryDialog::OMCorlanVersionHistoryDialog()
    : mController(std::make_unique<OMCorlanVersionHistoryDialogController>(*this))
{}

// Closes the window while this dialog is still whole, because the controller holds a reference to
// it.
OMCorlanVersionHistoryDialog::~OMCorlanVersionHistoryDialog()
{
    mController->close();
}

QWidget* OMCorlanVersionHistoryDialog::GetWindow() const
{
    return mController.get();
}

// The base part runs before the window appears. Showing a window that is already visible does not
// bring it forward, so it is also raised and activated.
void OMCorlanVersionHistoryDialog::Show(const std::string& fileName)
{
    OVCorlanVersionHistoryDialog::Show(fileName);
    mController->show();
    mController->raise();
    mController->activateWindow();
}

void OMCorlanVersionHistoryDialog::SetTitle(const std::string& title)
{
    mController->setWindowTitle(StdStringToQString(title));
}

void OMCorlanVersionHistoryDialog::SetVersions(const OVCorlanVersionList& versions)
{
    // The keys must match the ones the controller passes to SetColumns. Row n shows mVersions[n],
    // so a selected row number also picks the version.
    std::vector<OMMultiColumnStringTableViewController::Row> rows;
    rows.reserve(versions.mVersions.size());
    for (const OVCorlanVersion& version : versions.mVersions)
        rows.push_back({{"Version", version.mVersion},
                        {"Draft", version.mDraftName},
                        {"Comment", version.mComment},
                        {"Saved", version.mSaveDate}});
    mController->GetTableController().SetData(rows);
    mVersions = versions;
}

int OMCorlanVersionHistoryDialog::GetSelectedCount()
{
    // Counts rows, not cells: three selected versions give 3, although each fills four columns.
    return static_cast<int>(mController->SelectedRows().size());
}

void OMCorlanVersionHistoryDialog::EnableViewReadOnly(bool enable)
{
    mController->GetViewReadOnlyButton()->setEnabled(enable);
}

void OMCorlanVersionHistoryDialog::EnableVersionList(bool enable)
{
    mController->GetTableView()->setEnabled(enable);
}

void OMCorlanVersionHistoryDialog::EnableMakeCurrent(bool enable)
{
    mController->GetMakeCurrentButton()->setEnabled(enable);
}

void OMCorlanVersionHistoryDialog::EnableEditComment(bool enable)
{
    mController->GetEditCommentButton()->setEnabled(enable);
}

void OMCorlanVersionHistoryDialog::EnableCompare(bool enable)
{
    mController->GetCompareVersionsButton()->setEnabled(enable);
}
