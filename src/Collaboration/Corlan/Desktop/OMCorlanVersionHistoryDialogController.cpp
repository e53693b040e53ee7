/*
 * Builds the version history window and turns clicks on its buttons into calls on the dialog. Each
 * click reads the table's selection afresh, reduces it to row numbers and passes those on.
 * Selection changes take another path: the table controller tells the dialog directly, which is
 * why it is given both the table and the dialog. The destructor cuts those two links again before
 * the widgets go.
 */
#include "OMCorlanVersionHistoryDialogController.h"

#include "OMCorlanVersionTableViewController.h"
#include "OMStringConversion.h"
#include "OVCorlanVersionHistoryDialog.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string HistoryString(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

QString HistoryText(const char* key)
{
    return StdStringToQString(HistoryString(key));
}

// The window becomes the button's parent and deletes it. The object name lets the button be found
// whatever its translated text is.
QPushButton* AddButton(QWidget& window, QHBoxLayout& row, const char* key, const char* name)
{
    auto* button = new QPushButton(HistoryText(key), &window);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the table could
    // then press one of them.
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

} // namespace

OMCorlanVersionHistoryDialogController::OMCorlanVersionHistoryDialogController(
    OVCorlanVersionHistoryDialog& dialog)
    : mDialog(dialog), mTableController(std::make_unique<OMCorlanVersionTableViewController>())
{
    setObjectName(kObjectName);
    setWindowModality(Qt::NonModal);
    // A window of its own beside the documents, not a dialog on one of them.
    setWindowFlag(Qt::Window);

    mTable = new QTableView(this);
    mTable->setObjectName("versionTable");
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Comparing needs two rows, so more than one may be selected, also rows that are not adjacent.
    mTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting by a header click would break the match between a row's number and its version's
    // place in the list.
    mTable->setSortingEnabled(false);
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setStretchLastSection(true);
    // The first list holds the keys that rows are filled by, the second the headings shown. They
    // pair up by position, so a new column needs an entry in both, and its key in the rows the
    // dialog builds.
    mTableController->SetColumns(
        {"Version", "Draft", "Comment", "Saved"},
        {HistoryString("kCorlanVersionColumn"), HistoryString("kCorlanDraftColumn"),
         HistoryString("kCorlanCommentColumn"), HistoryString("kCorlanSavedColumn")});
    mTableController->SetTableView(mTable);
    mTableController->SetDialog(&mDialog);

    auto* buttons = new QHBoxLayout;
    mViewReadOnlyButton =
        AddButton(*this, *buttons, "kCorlanViewReadOnlyButton", "viewReadOnlyButton");
    mMakeCurrentButton =
        AddButton(*this, *buttons, "kCorlanSetAsCurrentButton", "makeCurrentButton");
    mEditCommentButton =
        AddButton(*this, *buttons, "kCorlanEditCommentButton", "editCommentButton");
    // The stretch takes the spare width and so sets Compare Versions apart at the far end.
    buttons->addStretch(1);
    mCompareVersionsButton =
        AddButton(*this, *buttons, "kCorlanCompareButton", "compareVersionsButton");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTable, 1);
    layout->addLayout(buttons);
    resize(640, 360);

    connect(mViewReadOnlyButton, &QPushButton::clicked, this, [this] { ViewReadOnly(); });
    connect(mMakeCurrentButton, &QPushButton::clicked, this, [this] { SetVersionAsCurrent(); });
    connect(mEditCommentButton, &QPushButton::clicked, this, [this] { EditComment(); });
    connect(mCompareVersionsButton, &QPushButton::clicked, this, [this] { CompareVersions(); });

    // As the window loads: nothing is selected yet.
    mViewReadOnlyButton->setEnabled(false);
    mMakeCurrentButton->setEnabled(false);
    // Centres the window on the part of the screen not taken by panels. With 1920 by 1080 free
    // from (0, 0), the centre (959, 539) less the window's own (319, 179) puts its corner at (640,
    // 360).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

OMCorlanVersionHistoryDialogController::~OMCorlanVersionHistoryDialogController()
{
    // The dialog is unlinked first, so a selection change caused by detaching the table no longer
    // reaches it. Both must happen here, as the table controller is destroyed before QDialog
    // deletes the table.
    mTableController->SetDialog(nullptr);
    mTableController->SetTableView(nullptr);
}

std::vector<int> OMCorlanVersionHistoryDialogController::SelectedRows() const
{
    std::vector<int> rows;
    // A table without a model has no selection model, and the result is then empty.
    if (const QItemSelectionModel* selection = mTable->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows.push_back(index.row());
    // Qt does not promise the selected rows in table order, and CompareVersions relies on it.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int OMCorlanVersionHistoryDialogController::SingleSelectedRow() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.size() == 1 ? rows.front() : -1;
}

void OMCorlanVersionHistoryDialogController::ViewReadOnly()
{
    // The row is passed on unchecked, so the dialog gets -1 when no row or several rows are
    // selected. The next two methods do the same.
    mDialog.ViewReadOnly(SingleSelectedRow());
}

void OMCorlanVersionHistoryDialogController::SetVersionAsCurrent()
{
    mDialog.SetVersionAsCurrent(SingleSelectedRow());
}

void OMCorlanVersionHistoryDialogController::EditComment()
{
    mDialog.EditComment(SingleSelectedRow());
}

void OMCorlanVersionHistoryDialogController::CompareVersions()
{
    // The rows come sorted, so clicking row 4 and then row 1 still gives {1, 4} and the call
    // CompareVersions(4, 1). With any other number of rows nothing happens.
    const std::vector<int> rows = SelectedRows();
    if (rows.size() == 2)
        mDialog.CompareVersions(rows[1], rows[0]);
}
